// The main menu, the help menu with its topic files, and the closing credits.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/menu.h"

#include "frame/picture_file.h"
#include "frame/config.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "frame/window.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/guide.h"
#include "saves/saves.h"
#include "sound/sound.h"
#include "world/kinds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// A button of the main menu: the library's, with a caption of two lines when it holds a '\n'
// (a slot's name and when it was saved).
int menuButtonProc(int msg, DIALOG* d, int c) {
  const char* caption = static_cast<const char*>(d->dp);
  const char* cut = caption ? std::strchr(caption, '\n') : nullptr;
  if (msg != MSG_DRAW || !cut) return d_button_proc(msg, d, c);
  // The frame as the library draws it, then the two lines in its colours.
  d->dp = const_cast<char*>("");
  const int ret = d_button_proc(msg, d, c);
  d->dp = const_cast<char*>(caption);
  const int g = (d->flags & D_SELECTED) ? 1 : 0;
  const int ink = (d->flags & D_SELECTED) ? d->bg : (d->flags & D_DISABLED) ? gui_mg_color : d->fg;
  const std::string first(caption, cut);
  const int lh = text_height(font);
  const int top = d->y + d->h / 2 - lh - 1 + g;
  BITMAP* b = gui_get_screen();
  textout_centre_ex(b, font, first.c_str(), d->x + d->w / 2 + g, top, ink, -1);
  textout_centre_ex(b, font, cut + 1, d->x + d->w / 2 + g, top + lh + 2, ink, -1);
  return ret;
}

}  // namespace

// clang-format off
DIALOG menudlg[] = {
  // proc            x    y    w    h    fg bg        key flags   d1 d2 dp       dp2      dp3
  {d_bitmap_proc,    40,  40,  720, 528, 0, 0,        0,  0,      0, 0, nullptr, nullptr, nullptr},
  {d_button_proc,    320, 72,  160, 56,  0, 0xFFFF00, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {menuButtonProc,   320, 152, 160, 40,  0, 0xFFBE00, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {menuButtonProc,   320, 208, 160, 40,  0, 0xFF7D00, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {menuButtonProc,   296, 264, 200, 40,  0, 0xFF4000, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {menuButtonProc,   296, 320, 200, 40,  0, 0xFF0000, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {d_button_proc,    360, 408, 88,  24,  0, 0xFF0040, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {d_button_proc,    360, 480, 88,  24,  0, 0xFF0040, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {d_button_proc,    100, 480, 80,  20,  0, 0xFF0040, 0,  D_EXIT, 0, 0, (void*)"Deutsch", nullptr, nullptr},
  {d_button_proc,    100, 520, 80,  20,  0, 0xFF0040, 0,  D_EXIT, 0, 0, (void*)"English", nullptr, nullptr},
  // Added in the free right column: a new game, and the autosave; the sound page in the left.
  {menuButtonProc,   620, 152, 130, 40,  0, 0x80D0FF, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {menuButtonProc,   620, 208, 130, 48,  0, 0xB0F080, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {d_button_proc,    100, 408, 80,  24,  0, 0xFF0040, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0,        0,  0,      0, 0, nullptr, nullptr, nullptr},
};

DIALOG helpdlg[] = {
  // proc            x    y    w    h    fg bg key flags   d1 d2 dp                        dp2      dp3
  {d_bitmap_proc,    0,   0,   500, 500, 0, 0, 0,  0,      0, 0, nullptr,                  nullptr, nullptr},
  {d_text_proc,      10,  10,  0,   0,   0, 0, 0,  0,      0, 0, nullptr,                  nullptr, nullptr},
  {d_list_proc,      10,  50,  200, 100, 0, 0, 0,  0,      0, 0, (void*)listbox_getter,    nullptr, nullptr},
  {d_textbox_proc,   10,  200, 250, 200, 0, 0, 0,  0,      0, 0, nullptr,                  nullptr, nullptr},
  {d_button_proc,    10,  450, 120, 40,  0, 0, 0,  D_EXIT, 0, 0, nullptr,                  nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,      0, 0, nullptr,                  nullptr, nullptr},
};

namespace {
// What a slider moved: the volume it sets, and its number's text.
int onSlider(void* volume, int value);
char effectsText[8], musicText[8], ambienceText[8];
}  // namespace

DIALOG sounddlg[] = {
  // proc            x    y    w    h    fg bg key flags   d1   d2 dp            dp2                dp3
  {d_box_proc,       0,   0,   420, 300, 0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_text_proc,      20,  16,  0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_text_proc,      20,  72,  0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_slider_proc,    160, 68,  180, 16,  0, 0, 0,  0,      100, 0, nullptr,      (void*)onSlider,   nullptr},
  {d_text_proc,      356, 72,  0,   0,   0, 0, 0,  0,      0,   0, effectsText,  nullptr,           nullptr},
  {d_text_proc,      20,  112, 0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_slider_proc,    160, 108, 180, 16,  0, 0, 0,  0,      100, 0, nullptr,      (void*)onSlider,   nullptr},
  {d_text_proc,      356, 112, 0,   0,   0, 0, 0,  0,      0,   0, musicText,    nullptr,           nullptr},
  {d_text_proc,      20,  152, 0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_slider_proc,    160, 148, 180, 16,  0, 0, 0,  0,      100, 0, nullptr,      (void*)onSlider,   nullptr},
  {d_text_proc,      356, 152, 0,   0,   0, 0, 0,  0,      0,   0, ambienceText, nullptr,           nullptr},
  {d_check_proc,     20,  188, 300, 16,  0, 0, 0,  0,      1,   0, nullptr,      nullptr,           nullptr},
  {d_text_proc,      20,  222, 0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
  {d_button_proc,    150, 252, 120, 32,  0, 0, 0,  D_EXIT, 0,   0, nullptr,      nullptr,           nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,      0,   0, nullptr,      nullptr,           nullptr},
};
// clang-format on
static_assert(sizeof(sounddlg) / sizeof(sounddlg[0]) == SOUND_ENTRIES + 1, "sounddlg: its entries and the end");
static_assert(sizeof(menudlg) / sizeof(menudlg[0]) == MENU_ENTRIES + 1, "menudlg: its entries and the end");
static_assert(sizeof(helpdlg) / sizeof(helpdlg[0]) == HELP_ENTRIES + 1, "helpdlg: its entries and the end");

namespace {

struct HelpTopic {
  int kind;  // the building the topic explains, -1 for the others
  const char* german;
  const char* english;
  const char* germanFile;
  const char* englishFile;
};

// Names and files are Latin-1, like every text of the game.
constexpr HelpTopic TOPICS[] = {
    {KIND_LUMBERJACKSHUT, "Holzf\xE4" "llerh\xFC" "tte", "Lumberjack's Hut", "hilfe\\Holzf\xE4" "ller.txt", "hilfe\\Lumberjackshut.txt"},
    {KIND_ERZMINE, "Erzmine", "Ore mine", "hilfe\\Erzmine.txt", "hilfe\\Oremine.txt"},
    {KIND_FARM, "Farm", "Farm", "hilfe\\Farm.txt", "hilfe\\FarmENG.txt"},
    {KIND_HAUS, "Haus", "House", "hilfe\\Haus.txt", "hilfe\\HausENG.txt"},
    {KIND_MARKTHAUS, "Markthaus", "Market building", "hilfe\\Markthaus.txt", "hilfe\\MarkthausENG.txt"},
    {KIND_GOLDMINE, "Goldmine", "Gold mine", "hilfe\\Goldmine.txt", "hilfe\\GoldmineENG.txt"},
    {-1, "Wirtschaft", "Economy", "hilfe\\Wirtschaft.txt", "hilfe\\WirtschaftENG.txt"},
    {-1, "Einwohner", "Inhabitants", "hilfe\\Einwohner.txt", "hilfe\\EinwohnerENG.txt"},
    {-1, " ", " ", nullptr, nullptr},
    {-1, " ", " ", nullptr, nullptr},
    {-1, "Disclaimer", "Disclaimer", "hilfe\\Disclaimer.cvg.dat.rar", "hilfe\\Disclaimer.cvg.dat.rar"},
};
static_assert(sizeof(TOPICS) / sizeof(TOPICS[0]) == HELP_TOPICS, "one row per entry of the help list");

// The topic the kinds table gives a building explains that building.
constexpr bool buildingTopicsInPlace() {
  for (const KindRow& r : KINDS)
    if (r.helpTopic >= 0 && (r.helpTopic >= HELP_TOPICS || TOPICS[r.helpTopic].kind != r.kind)) return false;
  for (int t = 0; t < HELP_TOPICS; t++)
    if (TOPICS[t].kind >= 0 && KINDS[TOPICS[t].kind].helpTopic != t) return false;
  return true;
}
static_assert(buildingTopicsInPlace(), "each building's help topic where the kinds table says");

// Labels written on the main menu's background beside the buttons.
const struct {
  const char* num;
  int x, y;
} MENU_LABELS[8] = {
    {"10010", 160, 112}, {"10020", 450, 112}, {"10030", 160, 170}, {"10040", 450, 170},
    {"10050", 170, 230}, {"10060", 470, 230}, {"10070", 170, 280}, {"10080", 470, 280},
};

const int HELP_PICTURE_SIZE = 500;
const int HELP_INK[3] = {0, 0, 0};
const int HELP_PAPER[3] = {220, 250, 220};

int helpLanguage = 0;

int colourOf(int rgb) { return makecol((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// The dialog procedures draw captions, list and text box in the global font; the game's small
// comic font covers Latin-1, the library's own font does not.
class MenuFont {
 public:
  explicit MenuFont(Texte* texte) : old(font) {
    if (FONT* f = texte->GetFont(1)) font = f;
  }
  ~MenuFont() { font = old; }
  MenuFont(const MenuFont&) = delete;
  MenuFont& operator=(const MenuFont&) = delete;

 private:
  FONT* old;
};

BITMAP* plainHelpPage() {
  BITMAP* page = create_bitmap(HELP_PICTURE_SIZE, HELP_PICTURE_SIZE);
  if (!page) return nullptr;
  clear_to_color(page, makecol(HELP_PAPER[0], HELP_PAPER[1], HELP_PAPER[2]));
  rect(page, 0, 0, page->w - 1, page->h - 1, makecol(HELP_INK[0], HELP_INK[1], HELP_INK[2]));
  return page;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Files

const char* helpFile(int topic, int language) {
  if (topic < 0 || topic >= HELP_TOPICS) return nullptr;
  return language == 1 ? TOPICS[topic].germanFile : TOPICS[topic].englishFile;
}

void readHelpText(const char* file, char text[HELP_TEXT_SIZE]) {
  text[0] = 0;
  const std::string path = resolvePath(file);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  int n = 0;
  int c;
  while (n < HELP_TEXT_SIZE - 1 && (c = std::fgetc(f)) != EOF && c != '#') {
    // A file written on Windows ends its lines with CR LF; the text box breaks at LF alone.
    if (c != '\r') text[n++] = static_cast<char>(c);
  }
  text[n] = 0;
  std::fclose(f);
}

int readCredits(const char* file, char lines[CREDITS_LINES][CREDITS_LINE_SIZE]) {
  for (int i = 0; i < CREDITS_LINES; i++) lines[i][0] = 0;
  const std::string path = resolvePath(file);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int kept = 0;
  std::string line;
  bool more = true;
  while (more && kept < CREDITS_LINES) {
    line.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') line += static_cast<char>(c);
    more = (c != EOF);
    if (!more && line.empty()) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 2, "//") == 0) continue;
    std::snprintf(lines[kept], CREDITS_LINE_SIZE, "%s", line.c_str());
    kept++;
  }
  std::fclose(f);
  return kept;
}

void setHelpLanguage(int language) { helpLanguage = language; }

int helpTopicOf(int entry) {
  if (entry < 0) return -1;
  // The blank topics are not offered: an entry that shows nothing and does nothing misleads.
  for (int t = 0; t < HELP_TOPICS; t++) {
    if (!TOPICS[t].germanFile) continue;
    if (entry-- == 0) return t;
  }
  return -1;
}

char* listbox_getter(int index, int* list_size) {
  if (index < 0) {
    if (list_size) *list_size = HELP_LIST_ENTRIES;
    return nullptr;
  }
  const int topic = helpTopicOf(index);
  if (topic < 0) return nullptr;
  // The dialog manager only reads the names.
  if (helpLanguage == 1) return const_cast<char*>(TOPICS[topic].german);
  if (helpLanguage == 2) return const_cast<char*>(TOPICS[topic].english);
  return nullptr;
}

std::string languageFirst(const std::string& text, int language) {
  // The line "--" alone parts the German text from the English one.
  size_t cut = text.rfind("\n--\n");
  size_t after = cut == std::string::npos ? 0 : cut + 4;
  if (cut == std::string::npos && text.compare(0, 3, "--\n") == 0) cut = 0, after = 3;
  if (cut == std::string::npos) return text;
  std::string german = text.substr(0, cut), english = text.substr(after);
  for (std::string* part : {&german, &english})
    while (!part->empty() && part->back() == '\n') part->pop_back();
  return (language == 1 ? german + "\n\n" + english : english + "\n\n" + german) + "\n";
}

BITMAP* loadHelpPicture() {
  BITMAP* picture = loadPictureFile(resolvePath("data//help.tga"));
  if (!picture) picture = plainHelpPage();
  return picture;
}

bool creditsWhole() {
  push_config_state();
  useSettingsText();
  const int whole = get_config_int("abspann", "ganz", 0);
  pop_config_state();
  return whole != 0;
}

int creditsLastTop(int kept, bool whole) { return whole ? CREDITS_LAST_TOP : std::min(kept, CREDITS_LAST_TOP + 1) - 1; }

bool creditsTitleWanted() {
  push_config_state();
  useSettingsText();
  const int doit = get_config_int("abspann", "doit", 0);
  pop_config_state();
  return doit != 0;
}

// ---------------------------------------------------------------------------------------------
// Main menu

std::string slotCaption(const SlotInfo& slot, int language) {
  if (slot.empty) return language == 1 ? "(leer)" : "(empty)";
  std::string name = slot.name;
  name.erase(name.find_last_not_of(' ') + 1);
  char when[40] = "";
  std::tm local{};
  if (localtime_r(&slot.saved, &local))
    std::strftime(when, sizeof when, language == 1 ? "%d.%m.%Y %H:%M" : "%Y-%m-%d %H:%M", &local);
  return name + "\n" + when;
}

int mainMenu(Texte* texte) {
  const int language = texte->GetLanguage();
  const SlotInfo slot1 = slotInfo(SAVE_SLOT_1);
  const SlotInfo slot2 = slotInfo(SAVE_SLOT_2);
  const SlotInfo autosave = slotInfo(AUTOSAVE_FILE);
  const std::string caption1 = slotCaption(slot1, language);
  const std::string caption2 = slotCaption(slot2, language);

  // Under X11 a "video" bitmap may be the visible screen itself, which the dialog would draw
  // over; the background needs a bitmap of its own.
  BITMAP* background = create_offscreen_bitmap(SCREEN_W, SCREEN_H);
  if (!background) fatalError("Unable to create the menu background");
  clear_to_color(background, makecol(0, 200, 0));

  texte->Set_font(2);
  texte->Set_search_dir("menu");
  for (const auto& label : MENU_LABELS) texte->Show_text(label.num, label.x, label.y, background);
  char* play = texte->GetString("10090");
  char* quit = texte->GetString("10100");
  char* help = texte->GetString("10110");
  char* fresh = texte->GetString("10251");
  char* resume = texte->GetString("10250");
  char* autosaveWord = texte->GetString("10252");
  std::string resumeCaption = resume;
  if (!autosave.empty) {
    // The column is narrow: the day and the time are enough for a file of the last session.
    char when[40] = "";
    std::tm local{};
    if (localtime_r(&autosave.saved, &local)) std::strftime(when, sizeof when, language == 1 ? "%d.%m. %H:%M" : "%m-%d %H:%M", &local);
    resumeCaption += "\n" + std::string(autosaveWord) + " " + when;
  }
  char* sound = texte->GetString("10340");
  menudlg[MENU_BACKGROUND].dp = background;
  menudlg[MENU_PLAY].dp = play;
  menudlg[MENU_LOAD1].dp = const_cast<char*>(caption1.c_str());
  menudlg[MENU_LOAD2].dp = const_cast<char*>(caption2.c_str());
  menudlg[MENU_SAVE1].dp = const_cast<char*>(caption1.c_str());
  menudlg[MENU_SAVE2].dp = const_cast<char*>(caption2.c_str());
  menudlg[MENU_QUIT].dp = quit;
  menudlg[MENU_HELP].dp = help;
  menudlg[MENU_SOUND].dp = sound;
  menudlg[MENU_NEW].dp = fresh;
  menudlg[MENU_CONTINUE].dp = const_cast<char*>(resumeCaption.c_str());
  // An empty slot cannot be loaded; Continue is there only while there is an autosave.
  const struct {
    int entry;
    int flag;
    bool on;
  } states[] = {{MENU_LOAD1, D_DISABLED, slot1.empty}, {MENU_LOAD2, D_DISABLED, slot2.empty},
                {MENU_CONTINUE, D_HIDDEN, autosave.empty}};
  for (const auto& st : states) {
    menudlg[st.entry].flags &= ~(D_DISABLED | D_HIDDEN);
    if (st.on) menudlg[st.entry].flags |= st.flag;
  }
  texte->Set_font(1);
  texte->Reset_search_dir();

  // The table keeps its colours as 0xRRGGBB; for the run they become colours of the screen's
  // depth (the same values at 32 bits, not at 16), and the table gets its own back afterwards.
  int rgb[MENU_ENTRIES];
  for (int i = 0; i < MENU_ENTRIES; i++) {
    rgb[i] = menudlg[i].bg;
    menudlg[i].bg = colourOf(rgb[i]);
  }

  int result;
  {
    MenuFont menuFont(texte);
    centre_dialog(menudlg);
    result = doDialog(menudlg, -1);
  }

  for (int i = 0; i < MENU_ENTRIES; i++) menudlg[i].bg = rgb[i];
  for (int i = MENU_BACKGROUND; i < MENU_ENTRIES; i++) {
    if (i != MENU_GERMAN && i != MENU_ENGLISH) menudlg[i].dp = nullptr;
  }
  delete[] play;
  delete[] quit;
  delete[] help;
  delete[] fresh;
  delete[] resume;
  delete[] autosaveWord;
  delete[] sound;
  destroy_bitmap(background);
  if (result > 0) playEffect(Effect::Click);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Help menu

int helpMenu(Texte* texte) {
  char text[HELP_TEXT_SIZE] = "";

  texte->Set_search_dir("menu");
  BITMAP* picture = loadHelpPicture();
  char* title = texte->GetString("10120");
  char* firstText = texte->GetString("10120");
  char* close = texte->GetString("10130");
  texte->Reset_search_dir();
  helpdlg[HELP_PICTURE].dp = picture;
  helpdlg[HELP_TITLE].dp = title;
  helpdlg[HELP_TEXT].dp = firstText;
  helpdlg[HELP_CLOSE].dp = close;
  // Every opening starts at the first topic, scrolled to the top.
  helpdlg[HELP_LIST].d1 = 0;
  helpdlg[HELP_LIST].d2 = 0;
  helpdlg[HELP_TEXT].d2 = 0;

  centre_dialog(helpdlg);
  const int oldFg = gui_fg_color;
  const int oldBg = gui_bg_color;
  gui_fg_color = makecol(HELP_INK[0], HELP_INK[1], HELP_INK[2]);
  gui_bg_color = makecol(HELP_PAPER[0], HELP_PAPER[1], HELP_PAPER[2]);
  set_dialog_color(helpdlg, gui_fg_color, gui_bg_color);
  // German files for language 1 and English ones for any other, so the list names match.
  const int language = texte->GetLanguage() == 1 ? 1 : 2;
  setHelpLanguage(language);

  int result;
  {
    MenuFont menuFont(texte);
    int shown = -1;
    result = doDialog(helpdlg, -1, [&] {
      // The file is read when the selection changes; the blank topics keep the text shown.
      const int topic = helpTopicOf(helpdlg[HELP_LIST].d1);
      if (topic == shown) return;
      shown = topic;
      if (const char* file = helpFile(topic, language)) {
        readHelpText(file, text);
        // A text in both languages (the disclaimer) shows the chosen one first.
        const std::string ordered = languageFirst(text, language);
        std::snprintf(text, HELP_TEXT_SIZE, "%s", ordered.c_str());
        helpdlg[HELP_TEXT].dp = text;
        helpdlg[HELP_TEXT].d2 = 0;
        helpdlg[HELP_TEXT].flags |= D_DIRTY;
      }
    });
  }

  gui_fg_color = oldFg;
  gui_bg_color = oldBg;
  for (int i = 0; i < HELP_ENTRIES; i++) {
    if (i != HELP_LIST) helpdlg[i].dp = nullptr;
  }
  if (picture) destroy_bitmap(picture);
  delete[] title;
  delete[] firstText;
  delete[] close;
  if (result >= 0) playEffect(Effect::Click);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Sound page

namespace {

// Each slider: the volume it moves and the text of its number.
struct SoundSlider {
  int slider, value;
  int Volumes::*field;
  char* text;
};
const SoundSlider SLIDERS[] = {
    {SOUND_EFFECTS, SOUND_EFFECTS_VALUE, &Volumes::effects, effectsText},
    {SOUND_MUSIC, SOUND_MUSIC_VALUE, &Volumes::music, musicText},
    {SOUND_AMBIENCE, SOUND_AMBIENCE_VALUE, &Volumes::ambience, ambienceText},
};

int onSlider(void* which, int value) {
  const SoundSlider& s = *static_cast<const SoundSlider*>(which);
  Volumes v = soundVolumes();
  v.*s.field = value;
  setSoundVolumes(v);  // heard at once: the music follows the slider
  std::snprintf(s.text, 8, "%d", value);
  sounddlg[s.value].flags |= D_DIRTY;
  if (s.field == &Volumes::effects) playEffect(Effect::Click);
  return D_O_K;
}

}  // namespace

int soundPage(Texte* texte) {
  const Volumes before = soundVolumes();
  texte->Set_search_dir("menu");
  char* words[] = {texte->GetString("10341"), texte->GetString("10342"), texte->GetString("10343"),
                   texte->GetString("10344"), texte->GetString("10345"), texte->GetString("10347"),
                   texte->GetString("10346")};
  texte->Reset_search_dir();
  const int captioned[] = {SOUND_TITLE, SOUND_EFFECTS_LABEL, SOUND_MUSIC_LABEL, SOUND_AMBIENCE_LABEL,
                           SOUND_MUTE, SOUND_NOTE, SOUND_BACK};
  for (size_t i = 0; i < sizeof captioned / sizeof captioned[0]; i++) sounddlg[captioned[i]].dp = words[i];
  // Where no device plays, the page says so: the volumes are kept for when one does.
  if (soundOpen()) sounddlg[SOUND_NOTE].flags |= D_HIDDEN;
  else sounddlg[SOUND_NOTE].flags &= ~D_HIDDEN;
  for (const SoundSlider& s : SLIDERS) {
    sounddlg[s.slider].d2 = before.*s.field;
    sounddlg[s.slider].dp3 = const_cast<SoundSlider*>(&s);
    std::snprintf(s.text, 8, "%d", before.*s.field);
  }
  if (before.muted) sounddlg[SOUND_MUTE].flags |= D_SELECTED;
  else sounddlg[SOUND_MUTE].flags &= ~D_SELECTED;

  centre_dialog(sounddlg);
  const int oldFg = gui_fg_color;
  const int oldBg = gui_bg_color;
  gui_fg_color = makecol(HELP_INK[0], HELP_INK[1], HELP_INK[2]);
  gui_bg_color = makecol(HELP_PAPER[0], HELP_PAPER[1], HELP_PAPER[2]);
  set_dialog_color(sounddlg, gui_fg_color, gui_bg_color);
  int result;
  {
    MenuFont menuFont(texte);
    result = doDialog(sounddlg, -1, [] {
      soundStep();  // a fade that ended stops its voice
      const bool muted = (sounddlg[SOUND_MUTE].flags & D_SELECTED) != 0;
      if (muted == soundVolumes().muted) return;
      toggleMute();
      playEffect(Effect::Click);
    });
  }
  gui_fg_color = oldFg;
  gui_bg_color = oldBg;
  for (int i : captioned) sounddlg[i].dp = nullptr;
  for (char* w : words) delete[] w;
  if (result >= 0) playEffect(Effect::Click);

  std::string reason;
  if (!(soundVolumes() == before) && !keepSoundVolumes(&reason)) {
    std::fprintf(stderr, "vantorra: the sound settings are not kept: %s\n", reason.c_str());
    texte->Set_search_dir("menu");
    char* title = texte->GetString("10348");
    texte->Reset_search_dir();
    showMessage(title, resolvePath(GAME_INI).c_str(), reason.c_str());
    delete[] title;
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Credits

void creditsScrollStep(BITMAP* bmp, FONT* f, const char lines[CREDITS_LINES][CREDITS_LINE_SIZE], int* top,
                       int* offset) {
  clear_to_color(bmp, makecol(0, 0, 0));
  const int white = makecol(255, 255, 255);
  for (int j = 0; j < CREDITS_VISIBLE; j++) {
    const int i = *top + j;
    if (i < 0 || i >= CREDITS_LINES) continue;
    // Printed as they are: a '%' in the file is a character, not a format.
    textout_ex(bmp, f, lines[i], 10, *offset - 25 + 25 * j, white, -1);
  }
  if (*offset < 0) {
    *top += 1;
    *offset = 25;
  }
  *offset -= 3;
}

void drawCreditsTitle(BITMAP* bmp, FONT* f, int counter) {
  clear_to_color(bmp, makecol(0, 0, 0));
  const char* phrase = nullptr;
  int red = 0;
  if (counter > 0 && counter <= 249) {
    phrase = "Vantorra";
    red = counter;
  } else if (counter > 255 && counter <= 504) {
    phrase = "Ein Spiel von Orlwick";
    red = counter - 256;
  } else if (counter > 511 && counter <= 759) {
    phrase = "Vantorra";
    red = counter - 512;
  }
  if (phrase) textout_centre_ex(bmp, f, phrase, bmp->w / 2, bmp->h / 2 - text_height(f) / 2, makecol(red, 0, 0), -1);
  textout_ex(bmp, f, "Version 1.6", 10, 10, makecol(255, 255, 255), -1);
}

void drawCreditsNotes(BITMAP* bmp, FONT* f, const std::string& skip, const std::string kept[2]) {
  const int black = makecol(0, 0, 0);
  if (!kept[0].empty() || !kept[1].empty()) {
    rectfill(bmp, 0, 0, bmp->w - 1, 2 * CREDITS_NOTE_LINE + 8, black);
    for (int i = 0; i < 2; i++)
      textout_centre_ex(bmp, f, kept[i].c_str(), bmp->w / 2, 6 + CREDITS_NOTE_LINE * i, makecol(150, 230, 150), -1);
  }
  const int y = bmp->h - CREDITS_NOTE_LINE - 6;
  rectfill(bmp, 0, y - 4, bmp->w - 1, bmp->h - 1, black);
  textout_centre_ex(bmp, f, skip.c_str(), bmp->w / 2, y, makecol(170, 170, 170), -1);
}

int creditsMenu(Texte* texte, bool kept) {
  setTimerSpeed(1);  // the credits scroll at their own pace, whatever the game's speed was
  std::unique_ptr<char[][CREDITS_LINE_SIZE]> lines(new char[CREDITS_LINES][CREDITS_LINE_SIZE]);
  const int lastTop = creditsLastTop(readCredits("data\\credits.txt", lines.get()), creditsWhole());
  FONT* f = texte->GetFont(1);
  if (!f) f = font;
  // What the player may do, and what became of the game, over the scroll.
  texte->Reset_search_dir();
  TextCache words(texte);
  const std::string skipLine = words("00720");
  const std::string keptLines[2] = {kept ? words("00721") : "", kept ? words("00722") : ""};
  auto overlay = [&] {
    drawCreditsNotes(screenbuffer, f, skipLine, keptLines);
  };

  int top = 0;
  int offset = 0;
  timerCounter = 0;
  // A click or Space ends the credits at once, title sequence and all; Escape keeps its old
  // part: the scroll at any time, the title sequence only in its last phrase. The window's close
  // button ends them too.
  SkipPress skip;
  auto skipped = [&] { return skip.Pressed(mouse_b, keyHeld(KEY_SPACE)) || closeRequested(); };
  while (top <= lastTop && !keyHeld(KEY_ESC)) {
    if (skipped()) return 0;
    bool drew = false;
    // A backlog of steps must not carry the window past the stored lines.
    while (timerCounter.load() > 0 && top <= lastTop) {
      creditsScrollStep(screenbuffer, f, lines.get(), &top, &offset);
      timerCounter -= 1;
      drew = true;
    }
    if (drew) {
      overlay();
      show();
    } else {
      waitForTick();
    }
  }

  if (!creditsTitleWanted()) return 0;

  timerCounter = 0;
  int counter = 0;
  while (counter < CREDITS_TITLE_STEPS) {
    bool drew = false;
    while (timerCounter.load() > 0 && counter < CREDITS_TITLE_STEPS) {
      drawCreditsTitle(screenbuffer, f, counter);
      counter += 1;
      timerCounter -= 1;
      drew = true;
    }
    if (drew) {
      overlay();
      show();
    } else {
      waitForTick();
    }
    // Esc may cut the sequence short only during the last phrase.
    if (counter > 510 && keyHeld(KEY_ESC)) break;
    if (skipped()) break;
  }
  return 0;
}

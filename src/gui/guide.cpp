// What helps a new player find their way: the key list (F1), the start hint, the reminder of F1
// in the top bar, tooltips over the build tools and the levers, and the wheel on the levers.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/guide.h"

#include "frame/config.h"
#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/interface_clock.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/gui.h"
#include "gui/key_rows.h"
#include "gui/new_game.h"
#include "population/einwohner.h"
#include "island/island.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

const char* const KEYS_TITLE = "00590";
const char* const KEYS_CLOSE = "00591";
const char* const KEYS_CORNER = "00592";  // "F1: keys" in the top bar
const char* const KEYS_OPPONENT = "00726";  // "Opponent:" before its name

// The start hint's lines, the first one its title.
const char* const HINT_LINES[] = {"00650", "00651", "00652", "00653", "00654",
                                  "00655", "00656", "00657", "00658", "00659"};

// A tool's last tooltip line: what the building needs, or how the tool is used.
const char* toolNeeds(int t) {
  if (t == TOOL_DEMOLISH) return "00674";
  const int kind = kindOfTool(t);
  if (hasRole(kind, KindRole::Road)) return "00673";
  if (hasRole(kind, KindRole::House)) return "00671";
  if (hasRole(kind, KindRole::Market)) return "00672";
  return "00670";  // the producers
}

// The levers: the rectangle of their line (text and arrows), their up button, name text and the
// two lines on what raising them does.
const struct {
  int x0, y0, x1, y1;
  int up;
  const char* name;
  const char* raise[2];
} LEVERS[] = {
    {188, 47, 384, 68, GDLG_PRICE_UP, "00080", {"00680", "00681"}},
    {388, 2, 612, 19, GDLG_WAGE_UP, "00090", {"00682", "00683"}},
    {388, 20, 612, 35, GDLG_RENT_UP, "00100", {"00684", "00685"}},
    {388, 36, 612, 51, GDLG_TAX_UP, "00110", {"00686", "00687"}},
};
const int LEVER_COUNT = 4;
const char* const WHEEL_LINE = "00688";
const int LEVER_TARGET = 100;  // hover targets from here on are levers

const int64_t TOOLTIP_DELAY = 500;  // milliseconds of the interface's clock
const char* const HINT_SECTION = "hinweise";
const char* const HINT_KEY = "start";

int ink() { return makecol(30, 20, 10); }
int paper() { return makecol(245, 235, 205); }

// A framed box of paper on `dest`.
void box(BITMAP* dest, int x0, int y0, int x1, int y1) {
  rectfill(dest, x0, y0, x1, y1, paper());
  rect(dest, x0, y0, x1, y1, makecol(90, 60, 30));
  rect(dest, x0 + 1, y0 + 1, x1 - 1, y1 - 1, makecol(200, 160, 90));
}

}  // namespace

bool startHintDismissed() {
  std::string text;
  if (!readWholeFile(resolvePath(GAME_INI), &text)) return false;
  for (const SettingsEntry& e : entriesOf(text))
    if (strcasecmp(e.section.c_str(), HINT_SECTION) == 0 && strcasecmp(e.key.c_str(), HINT_KEY) == 0)
      return std::atoi(e.value.c_str()) != 0;
  return false;
}

bool rememberStartHintDismissed(std::string* error) {
  return writeSettings(HINT_SECTION, {{HINT_KEY, "1"}}, error);
}

bool SkipPress::Pressed(int mouseButtons, bool space) {
  const bool down = (mouseButtons & 1) != 0 || space;
  // A button or key still down from the click that chose Quit is not a new press.
  const bool pressed = down && released;
  if (!down) released = true;
  return pressed;
}

// ---------------------------------------------------------------------------------------------

void Gui::Toggle_keys() { keys_on = !keys_on; }

void Gui::Open_start_hint() { hint_on = true; }

bool Gui::Close_overlay() {
  if (keys_on) {
    keys_on = false;
    return true;
  }
  if (!hint_on) return false;
  hint_on = false;
  std::string why;
  if (!rememberStartHintDismissed(&why))
    std::fprintf(stderr, "vantorra: %s: the start hint may show again: %s\n", GAME_INI, why.c_str());
  return true;
}

int Gui::Hover_target() const {
  const int mx = mouseX();
  const int my = mouseY();
  if (gameDLG[GDLG_BUILD].flags & D_SELECTED)
    for (int t = 0; t < TOOL_COUNT; t++) {
      const DIALOG& d = subGameDLG[t];
      if (mx >= d.x && mx < d.x + d.w && my >= d.y && my < d.y + d.h) return t;
    }
  for (int k = 0; k < LEVER_COUNT; k++)
    if (mx >= LEVERS[k].x0 && mx <= LEVERS[k].x1 && my >= LEVERS[k].y0 && my <= LEVERS[k].y1) return LEVER_TARGET + k;
  return -1;
}

void Gui::Follow_pointer() {
  const int target = Hover_target();
  if (target != hover) {
    hover = target;
    hover_since = interfaceMillis();
  }
}

void Gui::Wheel_on_levers() {
  const int z = mouse_z;
  const int turned = z - wheel_before;
  wheel_before = z;
  const int target = Hover_target();
  if (turned == 0 || target < LEVER_TARGET) return;
  // Each notch is one press of the lever's arrow.
  const int up = LEVERS[target - LEVER_TARGET].up;
  for (int n = 0; n < std::abs(turned); n++) Move_lever(turned > 0 ? up - GDLG_PRICE_UP : up + 1 - GDLG_PRICE_UP);
  if (turned != 0) playEffect(Effect::Click, mouseX());
}

std::vector<std::string> Gui::Tool_tooltip(int t) {
  TextCache& w = *words;
  std::vector<std::string> lines;
  texte->Reset_search_dir();
  if (t == TOOL_DEMOLISH) {
    lines.push_back(w("00380"));
  } else {
    const int kind = kindOfTool(t);
    lines.push_back(w(kindRow(kind).toolText[0]));
    if (const int* cost = insel->Get_kosten().of(kind)) {
      static const char* const goods[4] = {"00460", "00461", "00462", "00463"};
      std::string costs;
      for (int g = 0; g < 4; g++) {
        // Wood and ore always, food and gold when the building takes any.
        if (g >= 2 && cost[g] == 0) continue;
        costs += (costs.empty() ? "" : "  ") + w(goods[g]) + " " + std::to_string(cost[g]);
      }
      lines.push_back(costs);
    }
    if (const char* makes = kindRow(kind).toolText[1]) lines.push_back(w(makes));
  }
  lines.push_back(w(toolNeeds(t)));
  return lines;
}

std::vector<std::string> Gui::Lever_tooltip(int k) {
  TextCache& w = *words;
  char value[32];
  switch (k) {
    case 0: std::snprintf(value, sizeof value, "%.1f", insel->Give_einwohner()->Get_preis_nahrung()); break;
    case 1: std::snprintf(value, sizeof value, "%d", insel->Get_einkommen()); break;
    case 2: std::snprintf(value, sizeof value, "%d", insel->Get_miete()); break;
    default: std::snprintf(value, sizeof value, "%d", insel->Get_grundsteuer()); break;
  }
  return {w(LEVERS[k].name) + " " + value, w(LEVERS[k].raise[0]), w(LEVERS[k].raise[1]), w(WHEEL_LINE)};
}

bool Gui::Tooltip_shown() const {
  return hover >= 0 && !Overlay_open() && interfaceMillis() - hover_since >= TOOLTIP_DELAY;
}

std::vector<std::string> Gui::Tooltip_lines() {
  if (!Tooltip_shown()) return {};
  return hover >= LEVER_TARGET ? Lever_tooltip(hover - LEVER_TARGET) : Tool_tooltip(hover);
}

void Gui::Draw_tooltip() {
  const std::vector<std::string> lines = Tooltip_lines();
  if (lines.empty()) return;
  FONT* f = texte->GetFont(1) ? texte->GetFont(1) : font;
  int w = 0;
  for (const std::string& l : lines) w = std::max(w, text_length(f, l.c_str()));
  const int h = 15 * static_cast<int>(lines.size());
  // Below and right of the pointer, kept on the screen.
  const int x = std::min(mouseX() + 14, screenbuffer->w - w - 12);
  const int y = std::min(mouseY() + 18, screenbuffer->h - h - 10);
  box(screenbuffer, x - 5, y - 4, x + w + 5, y + h + 3);
  for (size_t i = 0; i < lines.size(); i++)
    textout_ex(screenbuffer, f, lines[i].c_str(), x, y + 15 * static_cast<int>(i), ink(), -1);
}

int keyListStep(int lines) {
  // Title and closing line take 80 pixels of the box, which starts 20 below the top bar.
  const int room = GAME_H - 5 - (VIEW_TOP + 20) - 80;
  return lines > 0 ? std::min(22, room / lines) : 22;
}

void Gui::Draw_keys() {
  TextCache& w = *words;
  FONT* large = texte->GetFont(2) ? texte->GetFont(2) : font;
  FONT* small = texte->GetFont(1) ? texte->GetFont(1) : font;
  const std::vector<KeyLine> lines = keyListLines();
  const int rows = static_cast<int>(lines.size());
  const int x0 = VIEW_LEFT + 40, y0 = VIEW_TOP + 20, x1 = VIEW_LEFT + VIEW_W - 40;
  const int step = keyListStep(rows);
  const int y1 = y0 + 50 + step * rows + 30;
  box(screenbuffer, x0, y0, x1, y1);
  // The opponent playing, in the last line's left corner (the list has no room below): a long
  // script name is cut before the closing hint in the middle.
  const int room = (x1 - x0) / 2 - 110;
  std::string against = w(KEYS_OPPONENT) + " " + opponentTitle(w, opponent);
  if (text_length(small, against.c_str()) > room) {
    while (!against.empty() && text_length(small, (against + "...").c_str()) > room) against.pop_back();
    against += "...";
  }
  textout_ex(screenbuffer, small, against.c_str(), x0 + 20, y1 - 25, ink(), -1);
  textout_centre_ex(screenbuffer, large, w(KEYS_TITLE).c_str(), (x0 + x1) / 2, y0 + 10, ink(), -1);
  for (int r = 0; r < rows; r++) {
    const int y = y0 + 50 + step * r;
    textout_ex(screenbuffer, small, w(lines[r].keyText).c_str(), x0 + 20, y, makecol(120, 40, 10), -1);
    textout_ex(screenbuffer, small, w(lines[r].actionText).c_str(), x0 + 200, y, ink(), -1);
  }
  textout_centre_ex(screenbuffer, small, w(KEYS_CLOSE).c_str(), (x0 + x1) / 2, y1 - 25, makecol(120, 40, 10), -1);
}

void Gui::Draw_start_hint() {
  TextCache& w = *words;
  FONT* large = texte->GetFont(2) ? texte->GetFont(2) : font;
  FONT* small = texte->GetFont(1) ? texte->GetFont(1) : font;
  const int lines = sizeof HINT_LINES / sizeof HINT_LINES[0];
  const int x0 = VIEW_LEFT + 150, y0 = VIEW_TOP + 60, x1 = VIEW_LEFT + VIEW_W - 150;
  const int y1 = y0 + 45 + 20 * (lines - 1) + 10;
  box(screenbuffer, x0, y0, x1, y1);
  textout_centre_ex(screenbuffer, large, w(HINT_LINES[0]).c_str(), (x0 + x1) / 2, y0 + 10, ink(), -1);
  for (int i = 1; i < lines; i++) {
    // The last two lines say how to go on, set apart by their colour.
    const int colour = i >= lines - 2 ? makecol(120, 40, 10) : ink();
    textout_ex(screenbuffer, small, w(HINT_LINES[i]).c_str(), x0 + 20, y0 + 45 + 20 * (i - 1), colour, -1);
  }
}

void Gui::Draw_keys_corner() {
  // For the first five game minutes (after a load, the first five again).
  if (clockCounter.load() >= 3000) return;
  FONT* f = texte->GetFont(1) ? texte->GetFont(1) : font;
  textout_ex(screenbuffer, f, (*words)(KEYS_CORNER).c_str(), 622, 48, makecol(120, 40, 10), -1);
}

void Gui::Draw_guide() {
  if (drawing_panels) Draw_keys_corner();
  if (hint_on) Draw_start_hint();
  if (keys_on) Draw_keys();
  Draw_tooltip();
}

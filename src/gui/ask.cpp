// The question before an unsaved game is left, and the game's message panel, both drawn as the
// game's own paper panels.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ask.h"

#include "frame/util.h"
#include "frame/window.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/menu.h"
#include "saves/saves.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// clang-format off
DIALOG askDlg[] = {
  // proc            x    y    w    h    fg bg key flags   d1 d2 dp       dp2      dp3
  {panelProc,        0,   0,   440, 200, 0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   14,  440, 24,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   50,  440, 20,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  20,  84,  190, 44,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  230, 84,  190, 44,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  20,  142, 190, 40,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  230, 142, 190, 40,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
};

// The message panel is laid out from (0, 0) at 300 x 150; notice() widens the panel and its three
// text entries to the width the lines need, recentres the OK button in that width and then centres
// the whole panel.
DIALOG noticeDlg[] = {
  {panelProc,        0,   0,   300, 150, 0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   14,  300, 24,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   48,  300, 20,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelTextProc,    0,   70,  300, 20,  0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
  {panelButtonProc,  100, 102, 100, 32,  0, 0, 0,  D_EXIT, 0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,      0, 0, nullptr, nullptr, nullptr},
};
// clang-format on
static_assert(sizeof(askDlg) / sizeof(askDlg[0]) == ASK_ENTRIES + 1, "askDlg: its entries and the end");
// These keep each array in step with its index enum in ask.h, so an entry added to one without the
// other fails to compile.
static_assert(sizeof(noticeDlg) / sizeof(noticeDlg[0]) == NOTICE_ENTRIES + 1, "noticeDlg: its entries and the end");

namespace {

// makecol packs for the colour depth current when it is called, so these colours are made at each
// draw rather than kept.
int ink() { return makecol(30, 20, 10); }
int rust() { return makecol(120, 40, 10); }

// A text of section "menu" in the current language.
std::string menuWord(Texte* texte, const char* num) {
  // The section is switched only around this one lookup, and a fresh TextCache is used because a
  // cache keyed by number alone could hand back a word read from another section.
  texte->Set_search_dir("menu");
  TextCache words(texte);
  const std::string s = words(num);
  texte->Reset_search_dir();
  return s;
}

// Moves a dialog laid out from (0, 0) to the middle of the back buffer (the game's 800 x 600,
// whatever the window's scale).
void centre(DIALOG* dialog, int w, int h) {
  // The offset goes from entry 0's current place, so a second call on a dialog that is already
  // centred gives 0; for example the 440-wide question at x = 0 moves by 800 / 2 - 220 - 0 = 180.
  // When the window is scaled or the screen size is not known, the game's 800 x 600 is used.
  const int dx = (SCREEN_W > 0 && windowScale <= 1 ? SCREEN_W : 800) / 2 - w / 2 - dialog[0].x;
  const int dy = (SCREEN_H > 0 && windowScale <= 1 ? SCREEN_H : 600) / 2 - h / 2 - dialog[0].y;
  // The loop stops at the terminating entry with a null proc, and every entry moves by the same
  // offset, so the layout is kept.
  for (DIALOG* d = dialog; d->proc; d++) {
    d->x += dx;
    d->y += dy;
  }
}

// The dialog procedures draw their captions in the global font; the game's comic font for the run.
class PanelFont {
 public:
  // The global font is swapped for the small comic font only when both Texte and that font exist;
  // the destructor puts the old font back, so the swap lasts only for the scope around doDialog.
  explicit PanelFont(Texte* texte) : old(font) {
    if (FONT* f = texte ? texte->GetFont(1) : nullptr) font = f;
  }
  ~PanelFont() { font = old; }
  PanelFont(const PanelFont&) = delete;
  PanelFont& operator=(const PanelFont&) = delete;

 private:
  FONT* old;
};

// A line no wider than `width` pixels in `f`: cut with "..." when longer.
std::string fitted(const std::string& line, FONT* f, int width) {
  // Characters are dropped one at a time until the text plus "..." fits; when even "..." alone is
  // too wide, the result is "..." by itself.
  if (text_length(f, line.c_str()) <= width) return line;
  std::string s = line;
  while (!s.empty() && text_length(f, (s + "...").c_str()) > width) s.pop_back();
  return s + "...";
}

}  // namespace

void drawPanel(BITMAP* dest, int x0, int y0, int x1, int y1) {
  rectfill(dest, x0, y0, x1, y1, makecol(245, 235, 205));
  rect(dest, x0, y0, x1, y1, makecol(90, 60, 30));
  rect(dest, x0 + 1, y0 + 1, x1 - 1, y1 - 1, makecol(200, 160, 90));
}

int panelProc(int msg, DIALOG* d, int c) {
  (void)c;
  // The procedure only draws; every other message returns D_O_K, so the panel takes no input.
  if (msg == MSG_DRAW) drawPanel(gui_get_screen(), d->x, d->y, d->x + d->w - 1, d->y + d->h - 1);
  return D_O_K;
}

int panelTextProc(int msg, DIALOG* d, int c) {
  (void)c;
  if (msg == MSG_DRAW && d->dp) {
    // An fg of 0 means the ink colour, which is why notice() sets fg for the third line and puts
    // it back to 0 afterwards.
    FONT* f = d->dp2 ? static_cast<FONT*>(d->dp2) : font;
    textout_centre_ex(gui_get_screen(), f, static_cast<const char*>(d->dp), d->x + d->w / 2, d->y, d->fg ? d->fg : ink(),
                      -1);
  }
  return D_O_K;
}

int panelButtonProc(int msg, DIALOG* d, int c) {
  // Every message except drawing goes to d_button_proc, so clicks, keys and closing through D_EXIT
  // work as they do for the library's own button.
  if (msg != MSG_DRAW) return d_button_proc(msg, d, c);
  BITMAP* b = gui_get_screen();
  const bool down = (d->flags & D_SELECTED) != 0;
  const bool focus = (d->flags & D_GOTFOCUS) != 0;
  rectfill(b, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, down ? makecol(200, 170, 120) : makecol(232, 214, 170));
  rect(b, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, makecol(90, 60, 30));
  // The button Enter would press wears a second frame.
  if (focus) rect(b, d->x + 2, d->y + 2, d->x + d->w - 3, d->y + d->h - 3, rust());
  const std::string caption = d->dp ? static_cast<const char*>(d->dp) : "";
  // The caption is split at its first '\n': the first part is drawn in ink, the rest in rust, and
  // the two lines are centred as a pair with a 2-pixel gap. With lh 10 and h 44, top = y + (44 -
  // 22) / 2 = y + 11.
  const size_t cut = caption.find('\n');
  const int lh = text_height(font);
  if (cut == std::string::npos) {
    textout_centre_ex(b, font, fitted(caption, font, d->w - 8).c_str(), d->x + d->w / 2, d->y + (d->h - lh) / 2, ink(),
                      -1);
  } else {
    const int top = d->y + (d->h - 2 * lh - 2) / 2;
    textout_centre_ex(b, font, fitted(caption.substr(0, cut), font, d->w - 8).c_str(), d->x + d->w / 2, top, ink(), -1);
    textout_centre_ex(b, font, fitted(caption.substr(cut + 1), font, d->w - 8).c_str(), d->x + d->w / 2, top + lh + 2,
                      rust(), -1);
  }
  return D_O_K;
}

// The Cancel button and -1 (from Escape or the close button) both map to Cancel.
SaveFirst saveFirstAnswer(int closedBy) {
  switch (closedBy) {
    case ASK_SLOT1: return SaveFirst::Slot1;
    case ASK_SLOT2: return SaveFirst::Slot2;
    case ASK_DISCARD: return SaveFirst::Discard;
    default: return SaveFirst::Cancel;  // Cancel, Escape, the close button
  }
}

SaveFirst askSaveFirst(Texte* texte, const char* action) {
  const int language = texte->GetLanguage();
  const std::string title = menuWord(texte, "10240");
  const std::string line = menuWord(texte, action);
  // Each slot button shows the menu word on its first line and that slot's description on its
  // second line.
  const std::string slot1 = menuWord(texte, "10020") + "\n" + slotCaption(slotInfo(SAVE_SLOT_1), language);
  const std::string slot2 = menuWord(texte, "10040") + "\n" + slotCaption(slotInfo(SAVE_SLOT_2), language);
  const std::string discard = menuWord(texte, "10246");
  const std::string cancel = menuWord(texte, "10170");
  // The dp fields point into these local strings, so the strings must outlive doDialog; after the
  // dialog they are set back to nullptr, so the global array keeps no pointer to freed text.
  askDlg[ASK_TITLE].dp = const_cast<char*>(title.c_str());
  askDlg[ASK_TITLE].dp2 = texte->GetFont(2);
  askDlg[ASK_LINE].dp = const_cast<char*>(line.c_str());
  askDlg[ASK_LINE].dp2 = texte->GetFont(1);
  askDlg[ASK_SLOT1].dp = const_cast<char*>(slot1.c_str());
  askDlg[ASK_SLOT2].dp = const_cast<char*>(slot2.c_str());
  askDlg[ASK_DISCARD].dp = const_cast<char*>(discard.c_str());
  askDlg[ASK_CANCEL].dp = const_cast<char*>(cancel.c_str());
  // Flags left over from an earlier run would otherwise draw a button as pressed or focused.
  for (int i = 0; i < ASK_ENTRIES; i++) askDlg[i].flags &= ~(D_SELECTED | D_GOTFOCUS | D_GOTMOUSE);
  centre(askDlg, askDlg[ASK_PANEL].w, askDlg[ASK_PANEL].h);
  int closedBy;
  {
    PanelFont panelFont(texte);
    // The first slot button starts with the focus; the returned index is the entry that closed the
    // dialog.
    closedBy = doDialog(askDlg, ASK_SLOT1);
  }
  for (int i = 0; i < ASK_ENTRIES; i++) askDlg[i].dp = askDlg[i].dp2 = nullptr;
  return saveFirstAnswer(closedBy);
}

void notice(Texte* texte, const std::string& line1, const std::string& line2, const std::string& line3) {
  // Without a window the three lines go to standard error instead, on one line.
  if (!haveDisplay()) {
    std::fprintf(stderr, "vantorra: %s %s %s\n", line1.c_str(), line2.c_str(), line3.c_str());
    return;
  }
  FONT* large = texte && texte->GetFont(2) ? texte->GetFont(2) : font;
  FONT* small = texte && texte->GetFont(1) ? texte->GetFont(1) : font;
  // As wide as the longest line needs, within the game's width.
  int w = 300;
  // For example, a title 400 pixels wide in the large font gives 440; the width never drops below
  // 300 and is capped at 760.
  w = std::max(w, text_length(large, line1.c_str()) + 40);
  for (const std::string* l : {&line2, &line3}) w = std::max(w, text_length(small, l->c_str()) + 40);
  w = std::min(w, 760);
  const std::string lines[3] = {fitted(line1, large, w - 20), fitted(line2, small, w - 20), fitted(line3, small, w - 20)};
  const std::string ok = texte ? menuWord(texte, "10180") : "OK";
  for (int i = 0; i < NOTICE_ENTRIES; i++) {
    noticeDlg[i].x = noticeDlg[i].x - noticeDlg[NOTICE_PANEL].x;
    noticeDlg[i].y = noticeDlg[i].y - noticeDlg[NOTICE_PANEL].y;
    noticeDlg[i].flags &= ~(D_SELECTED | D_GOTFOCUS | D_GOTMOUSE);
  }
  // The panel and the three text entries take the new width, so the centred texts stay in the
  // middle.
  for (int i = NOTICE_PANEL; i <= NOTICE_LINE3; i++) noticeDlg[i].w = w;
  noticeDlg[NOTICE_OK].x = (w - noticeDlg[NOTICE_OK].w) / 2;
  noticeDlg[NOTICE_LINE1].dp = const_cast<char*>(lines[0].c_str());
  noticeDlg[NOTICE_LINE1].dp2 = large;
  noticeDlg[NOTICE_LINE2].dp = const_cast<char*>(lines[1].c_str());
  noticeDlg[NOTICE_LINE2].dp2 = small;
  noticeDlg[NOTICE_LINE3].dp = const_cast<char*>(lines[2].c_str());
  noticeDlg[NOTICE_LINE3].dp2 = small;
  // The third line is drawn in rust; because the array is global, its fg is reset to 0 once the
  // dialog is done.
  noticeDlg[NOTICE_LINE3].fg = rust();
  noticeDlg[NOTICE_OK].dp = const_cast<char*>(ok.c_str());
  centre(noticeDlg, w, noticeDlg[NOTICE_PANEL].h);
  {
    PanelFont panelFont(texte);
    doDialog(noticeDlg, NOTICE_OK);
  }
  // The dp and dp2 fields pointed at local strings and fonts, so they are cleared before these go
  // out of scope.
  for (int i = 0; i < NOTICE_ENTRIES; i++) noticeDlg[i].dp = noticeDlg[i].dp2 = nullptr;
  noticeDlg[NOTICE_LINE3].fg = 0;
}

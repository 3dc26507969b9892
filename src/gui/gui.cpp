// The in-game interface: the two dialogs, the lever and tool buttons, markers, costs, status bar and boxes.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/gui.h"

#include "frame/config.h"
#include "frame/interface_clock.h"
#include "frame/paths.h"
#include "frame/util.h"
#include "island/camera.h"
#include "gfx/png.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/minimap.h"
#include "gui/new_game.h"
#include "gui/pointer_scroll.h"
#include "gui/statistics.h"
#include "island/island.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// clang-format off
DIALOG gameDLG[] = {
  // proc            x    y    w    h    fg bg key flags d1 d2 dp       dp2      dp3
  {d_bitmap_proc,    0,   0,   800, 70,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {d_bitmap_proc,    0,   70,  200, 600, 0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgBitmapProc,    5,   3,   32,  32,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgBitmapProc,    5,   35,  32,  32,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgBitmapProc,    105, 3,   32,  32,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgBitmapProc,    105, 35,  32,  32,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    190, 52,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    190, 60,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 5,   7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 13,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 21,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 29,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 37,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    390, 45,  7,   7,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    20,  71,  160, 40,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgButtonProc,    20,  556, 160, 40,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
};

DIALOG subGameDLG[] = {
  {DlgIconProc,      4,   235, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      68,  235, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      132, 235, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      4,   299, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      68,  299, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      132, 299, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      4,   363, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {DlgIconProc,      132, 491, 64,  64,  0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
  {nullptr,          0,   0,   0,   0,   0, 0, 0,  0,    0, 0, nullptr, nullptr, nullptr},
};
// clang-format on
static_assert(sizeof(gameDLG) / sizeof(gameDLG[0]) == GDLG_COUNT + 1, "gameDLG: its entries and the end");
static_assert(sizeof(subGameDLG) / sizeof(subGameDLG[0]) == TOOL_COUNT + 1, "subGameDLG: the tools and the end");

namespace {

// Pictures of gameDLG 0 to 13, in index order.
const char* const BAR_PICTURES[] = {
    "data//Leiste.bmp",     "data//Baumenu.bmp",    "data//Holz.bmp",       "data//Eisenerz.bmp",
    "data//Nahrung.bmp",    "data//Gold.bmp",       "data//inc_button.bmp", "data//dec_button.bmp",
    "data//inc_button.bmp", "data//dec_button.bmp", "data//inc_button.bmp", "data//dec_button.bmp",
    "data//inc_button.bmp", "data//dec_button.bmp",
};

static_assert(sizeof(BAR_PICTURES) / sizeof(BAR_PICTURES[0]) == GDLG_BUILD, "a picture for each entry before the buttons");

// Tooltip texts of the goods icons gameDLG 2 to 5.
const char* const TOOLTIPS[] = {"00390", "00400", "00410", "00420"};
const int GOODS_ICONS = GDLG_GOLD - GDLG_WOOD + 1;
static_assert(sizeof(TOOLTIPS) / sizeof(TOOLTIPS[0]) == GOODS_ICONS, "a tooltip for each goods icon");

// The axe's picture key and its description line; the build tools' are in the kinds table.
const char* const DEMOLISH_PICTURE = "button_ABREISSEN_";
const char* const DEMOLISH_TEXT = "00380";

const char* toolPicture(int t) { return t == TOOL_DEMOLISH ? DEMOLISH_PICTURE : kindRow(kindOfTool(t)).toolPicture; }
// The description panel's lines of a tool; the second is nullptr for the road and the axe.
const char* toolText(int t, int line) {
  if (t == TOOL_DEMOLISH) return line == 0 ? DEMOLISH_TEXT : nullptr;
  return kindRow(kindOfTool(t)).toolText[line];
}

bool selected(const DIALOG& d) { return (d.flags & D_SELECTED) != 0; }
void deselect(DIALOG& d) { d.flags &= ~D_SELECTED; }

bool mouse_inside(const DIALOG* d) {
  const int mx = gui_mouse_x();
  const int my = gui_mouse_y();
  return mx >= d->x && mx < d->x + d->w && my >= d->y && my < d->y + d->h;
}

void draw_picture(DIALOG* d) {
  if (d->dp) masked_blit(static_cast<BITMAP*>(d->dp), gui_get_screen(), 0, 0, d->x, d->y, d->w, d->h);
}

// The press latch: a button down outside the object arms it, no button down clears it. A set
// latch makes the object ignore the press until the mouse has been released.
void update_latch(DIALOG* d) {
  if (gui_mouse_b()) {
    if (!mouse_inside(d)) d->flags |= D_INTERNAL;
  } else {
    d->flags &= ~D_INTERNAL;
  }
}

// Whether a press now changes the object's state: inside an unselected one, or (through the
// swap) inside a selected one, which it then releases.
bool press_toggles(DIALOG* d) {
  const bool state1 = (d->flags & D_SELECTED) != 0;
  const bool swap = (d->flags & D_EXIT) ? false : state1;
  bool state2 = mouse_inside(d);
  if (swap) state2 = !state2;
  return state1 != state2;
}

// A press reaches an object as MSG_CLICK, or as MSG_DCLICK when it follows the last one on the
// same object within the library's double-click time: both are one press each, so that two
// quick clicks on a lever move it twice. A click is only taken while the button is still down.
bool is_press(int msg) { return msg == MSG_CLICK || msg == MSG_DCLICK; }
bool press_counts(int msg, DIALOG* d) {
  if (d->flags & D_INTERNAL) return false;
  return msg == MSG_DCLICK || gui_mouse_b();
}
void after_press(DIALOG* d) {
  broadcast_dialog_message(MSG_IDLE, 0);
  if (gui_mouse_b()) d->flags |= D_INTERNAL;
}

void release_bitmap(DIALOG& d) {
  if (d.dp) destroy_bitmap(static_cast<BITMAP*>(d.dp));
  d.dp = nullptr;
}

// A red cross with a dark edge, centred on (cx, cy): a click there would be refused.
void cross(BITMAP* b, int cx, int cy) {
  const int r = 6;
  const int colours[2] = {makecol(70, 0, 0), makecol(240, 30, 30)};
  for (int layer = 0; layer < 2; layer++) {
    const int thickness = layer == 0 ? 2 : 1;
    for (int o = -thickness; o <= thickness; o++) {
      line(b, cx - r + o, cy - r, cx + r + o, cy + r, colours[layer]);
      line(b, cx + r + o, cy - r, cx - r + o, cy + r, colours[layer]);
    }
  }
}

// The centre of the marked field's diamond in the map view.
void fieldCentre(int fx, int fy, int cam_x, int cam_y, int* x, int* y) {
  *x = fieldPixelX(fx, fy) - cam_x + 32;
  *y = fieldPixelY(fx, fy) - cam_y + 16;
}

}  // namespace

std::string elideStart(const std::string& text, int width, const std::function<int(const std::string&)>& measure) {
  if (measure(text) <= width) return text;
  // The shortest cut that fits: every character dropped from the start makes it narrower.
  for (size_t cut = 1; cut < text.size(); cut++) {
    const std::string shorter = "..." + text.substr(cut);
    if (measure(shorter) <= width) return shorter;
  }
  return "...";
}

int DlgBitmapProc(int msg, DIALOG* d, int c) {
  int ret = D_O_K;
  switch (msg) {
    case MSG_DRAW: draw_picture(d); break;
    // The flag tells whether the pointer is over the icon; set and cleared rather than toggled
    // so it cannot fall out of step with the pointer.
    case MSG_GOTMOUSE: d->flags |= D_SELECTED; break;
    case MSG_LOSTMOUSE: d->flags &= ~D_SELECTED; break;
    default: ret = d_bitmap_proc(msg, d, c); break;
  }
  d->flags |= D_DIRTY;
  return ret;
}

int DlgButtonProc(int msg, DIALOG* d, int c) {
  int ret = D_O_K;
  if (msg == MSG_DRAW) {
    draw_picture(d);
  } else if (is_press(msg)) {
    if (press_counts(msg, d)) {
      if (press_toggles(d)) {
        d->flags ^= D_SELECTED;
        object_message(d, MSG_DRAW, 0);
        playEffect(Effect::Click, mouseX());
      }
      after_press(d);
    }
    if ((d->flags & D_SELECTED) && (d->flags & D_EXIT)) {
      d->flags &= ~D_SELECTED;
      ret = D_CLOSE;
    }
  } else if (msg == MSG_WANTFOCUS || msg == MSG_KEY) {
    // The buttons are for the mouse only. Taking the keyboard focus would let the scrolling arrow
    // keys walk it over the buttons, and Space or Enter would then press whichever one it
    // reached, the main-menu button included.
  } else {
    ret = d_icon_proc(msg, d, c);
  }
  update_latch(d);
  d->flags |= D_DIRTY;
  return ret;
}

int DlgIconProc(int msg, DIALOG* d, int c) {
  if (!is_press(msg)) return DlgButtonProc(msg, d, c);
  if (press_counts(msg, d)) {
    if (press_toggles(d)) {
      // Radio behaviour: the pressed tool becomes the only one, or none when it was the one.
      const bool what = (d->flags & D_SELECTED) != 0;
      for (int t = 0; t < TOOL_COUNT; t++) deselect(subGameDLG[t]);
      if (!what) d->flags |= D_SELECTED;
      object_message(d, MSG_DRAW, 0);
      playEffect(Effect::Click, mouseX());
    }
    after_press(d);
  }
  update_latch(d);
  d->flags |= D_DIRTY;
  return D_O_K;
}

// ---------------------------------------------------------------------------------------------

Gui::Gui(Texte* texte_, Insel* insel_, Camera* camera_)
    : texte(texte_), camera(camera_), insel(insel_), dlg_player(nullptr), sub_dlg_player(nullptr),
      minimap(nullptr), statistics(nullptr), words(nullptr), warnings(nullptr), pointer_scroll(nullptr) {
  // The dialog tables are global: a new game starts with every button up.
  for (int i = 0; i < GDLG_COUNT; i++) {
    gameDLG[i].flags = 0;
    gameDLG[i].dp = nullptr;
    gameDLG[i].dp2 = nullptr;
  }
  for (int t = 0; t < TOOL_COUNT; t++) {
    subGameDLG[t].flags = 0;
    subGameDLG[t].dp = nullptr;
  }

  for (int i = 0; i < GDLG_BUILD; i++) gameDLG[i].dp = load_video_bitmap(BAR_PICTURES[i]);
  Fetch_tooltips();
  Load_big_buttons();
  for (int t = 0; t < TOOL_COUNT; t++) subGameDLG[t].dp = load_video_bitmap(pictureFile(toolPicture(t)));

  dlg_player = init_dialog(gameDLG, -1);
  sub_dlg_player = init_dialog(subGameDLG, -1);

  minimap = new Minimap(insel);
  statistics = new Statistics;
  words = new TextCache(texte);
  warnings = new Warnings;
  warnings->Read_settings();
  pointer_scroll = new PointerScroll(rangedSetting("fenster", "scrolltempo"));
  wheel_before = mouse_z;
  // The gold account only watches the economy: keeping it changes no result.
  insel->Keep_ledger();
  nowhere = create_bitmap(1, 1);
  camera->Draw_into_back_buffer(true);
  // The status figures belong to the top bar, drawn with it when they change.
  insel->Set_status_with_fields(false);
}

Gui::~Gui() {
  if (sub_dlg_player) shutdown_dialog(sub_dlg_player);
  if (dlg_player) shutdown_dialog(dlg_player);
  sub_dlg_player = nullptr;
  dlg_player = nullptr;
  for (int i = 0; i < GDLG_COUNT; i++) {
    release_bitmap(gameDLG[i]);
    gameDLG[i].flags = 0;
  }
  Release_tooltips();
  for (int t = 0; t < TOOL_COUNT; t++) {
    release_bitmap(subGameDLG[t]);
    subGameDLG[t].flags = 0;
  }
  delete minimap;
  delete statistics;
  delete words;
  delete warnings;
  delete pointer_scroll;
  if (nowhere) destroy_bitmap(nowhere);
  camera->Draw_into_back_buffer(false);
  insel->Set_status_with_fields(true);
}

void Gui::Fetch_tooltips() {
  for (int k = 0; k < GOODS_ICONS; k++) gameDLG[GDLG_WOOD + k].dp2 = texte->GetString(TOOLTIPS[k]);
}

void Gui::Release_tooltips() {
  for (int k = 0; k < GOODS_ICONS; k++) {
    delete[] static_cast<char*>(gameDLG[GDLG_WOOD + k].dp2);
    gameDLG[GDLG_WOOD + k].dp2 = nullptr;
  }
}

// The build and main-menu buttons carry their caption in the picture. It is centred, so a
// caption of any length in either language sits in the middle of the button.
void Gui::Load_big_buttons() {
  static const char* const keys[2] = {"button_BAUEN_", "button_HAUPTMENU_"};
  static const char* const captions[2] = {"10140", "10150"};
  texte->Set_search_dir("menu");
  for (int k = 0; k < 2; k++) {
    DIALOG& d = gameDLG[GDLG_BUILD + k];
    release_bitmap(d);
    BITMAP* bmp = load_video_bitmap(pictureFile(keys[k]));
    texte->Show_text_centred(captions[k], bmp);
    d.dp = bmp;
  }
  texte->Reset_search_dir();
}

void Gui::RestartGameDLG() {
  wheel_before = mouse_z;  // the wheel turned in the menus moves no lever
  Load_big_buttons();
  Release_tooltips();
  Fetch_tooltips();
  words->Forget();
  panel_key.clear();  // other captions and texts
}

bool Gui::Field_under_mouse(int* fx, int* fy, int* seen_x, int* seen_y) {
  // One reading of the pointer for the test and the picks: the mouse moves on its own thread.
  const int mx = mouseX();
  const int my = mouseY();
  const int cx = camera->Get_x();
  const int cy = camera->Get_y();
  if (!View_point_on_island(mx, my, cx, cy)) return false;
  const int px = cx + mx - VIEW_LEFT;
  const int py = cy + my - VIEW_TOP;
  if (fx && fy) {
    *fx = insel->find_iso_x_position(px, py);
    *fy = insel->find_iso_y_position(px, py);
  }
  if (seen_x && seen_y) insel->Pick_seen(px, py, seen_x, seen_y);
  return true;
}

void Gui::DoGameDLG(int* menu) {
  // The dialog manager takes the input here and draws nowhere: the frame draws the panels when
  // what they show has changed (Draw_panels).
  BITMAP* const real_screen = screen;
  screen = nowhere ? nowhere : screenbuffer;

  DoButtonProc();
  if (selected(gameDLG[GDLG_MAIN_MENU])) {
    *menu = 1;
    deselect(gameDLG[GDLG_MAIN_MENU]);
  }
  gameDLG[GDLG_TOP_BAR].flags |= D_DIRTY;
  gameDLG[GDLG_SIDE_PANEL].flags |= D_DIRTY;
  update_dialog(dlg_player);
  if (selected(gameDLG[GDLG_BUILD])) {
    update_dialog(sub_dlg_player);
  } else {
    // A closed build menu has no chosen tool.
    for (int t = 0; t < TOOL_COUNT; t++) deselect(subGameDLG[t]);
  }

  screen = real_screen;
}

void Gui::Move_lever(int k) {
  static const struct {
    void (Insel::*lever)(int);
    int step;
  } levers[] = {
      {&Insel::inc_dec_preis_nahrung, 1}, {&Insel::inc_dec_preis_nahrung, -1},
      {&Insel::inc_dec_einkommen, 1},     {&Insel::inc_dec_einkommen, -1},
      {&Insel::inc_dec_miete, 1},         {&Insel::inc_dec_miete, -1},
      {&Insel::inc_dec_grundsteuer, 1},   {&Insel::inc_dec_grundsteuer, -1},
  };
  static_assert(sizeof(levers) / sizeof(levers[0]) == GDLG_TAX_DOWN - GDLG_PRICE_UP + 1, "a lever for each button");
  if (k < 0 || k > GDLG_TAX_DOWN - GDLG_PRICE_UP) return;
  (insel->*levers[k].lever)(levers[k].step);
  acts++;
}

void Gui::DoButtonProc() {
  for (int k = 0; k < GDLG_TAX_DOWN - GDLG_PRICE_UP + 1; k++) {
    DIALOG& d = gameDLG[GDLG_PRICE_UP + k];
    if (!selected(d)) continue;
    Move_lever(k);
    deselect(d);
  }
  Follow_pointer();
  Wheel_on_levers();
  Follow_right_button();

  const bool left = (mouse_b & 1) != 0;
  const bool newly_pressed = left && !left_before;
  left_before = left;
  if (!left) press_taken = false;
  if (!left || press_taken) return;
  const int mx = mouseX();
  const int my = mouseY();
  if (Overlay_open()) {
    // An overlay covers the map: a click on the map closes it, and that press builds nothing,
    // not even while it is held on.
    if (newly_pressed && mx >= VIEW_LEFT && my >= VIEW_TOP) {
      Close_overlay();
      press_taken = true;
    }
    return;
  }
  if (minimap_on && minimap->Contains(mx, my)) {
    // The view's centre goes to the point of the map; the limits then keep it on the island.
    int ix, iy;
    minimap->Island_point(mx, my, &ix, &iy);
    camera->Set_position(ix - VIEW_W / 2, iy - VIEW_H / 2);
    return;
  }
  if (graphs_on) return;  // the graphs cover the map: nothing is built behind them
  int fx = -1, fy = -1, seen_x = -1, seen_y = -1;
  const bool axe = selected(subGameDLG[TOOL_DEMOLISH]);
  if (!Field_under_mouse(&fx, &fy, axe ? &seen_x : nullptr, axe ? &seen_y : nullptr)) {
    if (newly_pressed && mx >= VIEW_LEFT && my >= VIEW_TOP) {
      for (int t = 0; t < TOOL_COUNT; t++) {
        if (!selected(subGameDLG[t])) continue;
        Refusal a;
        a.reason = REFUSAL_OFF_ISLAND;
        Show_refusal(a, t == TOOL_DEMOLISH);
      }
    }
    return;
  }
  Lager* lager = insel->give_lager();
  for (int t = 0; t < TOOL_COUNT; t++) {
    DIALOG& d = subGameDLG[t];
    if (!selected(d)) continue;
    const Refusal a = t == TOOL_DEMOLISH ? insel->Check_demolition(seen_x, seen_y, 1)
                                         : insel->Check_build(kindOfTool(t), fx, fy, lager, 1);
    // A press says why it did nothing; while the button is held (roads, the axe, a kept tool)
    // only a shortage is worth a word, not every taken field the pointer passes.
    if (a.reason != REFUSAL_NONE && (newly_pressed || a.reason == REFUSAL_SHORT)) Show_refusal(a, t == TOOL_DEMOLISH);
    // The axe takes down what the player sees under the pointer, a roof included.
    if (t == TOOL_DEMOLISH)
      insel->Destroy_feld(seen_x, seen_y, 1, lager);
    else
      insel->build(kindOfTool(t), fx, fy, lager, 1);
    if (a.reason == REFUSAL_NONE) {
      minimap->Mark_stale();
      acts++;
      playEffect(t == TOOL_DEMOLISH                        ? Effect::Demolish
                 : hasRole(kindOfTool(t), KindRole::Road) ? Effect::Road
                                                          : Effect::Build,
                 mx);
    }
    // One building per click; road and demolish go on while the button is held, and so does a
    // building tool used with Shift.
    if (t != TOOL_DEMOLISH && !hasRole(kindOfTool(t), KindRole::Road) && !shiftHeld()) deselect(d);
  }
}

void Gui::DoGraphicStuff() {
  if (minimap_on) minimap->Update(clockCounter.load());
  drawing_panels = Panels_due();
  if (drawing_panels) Draw_panels();
  Draw_Statusleiste();
  if (drawing_panels) insel->Draw_status();
  camera->Draw_on_karte();
  Draw_Markierungen();
  camera->Draw();
  Draw_extras();
  Show_information();
  if (screenshot_wanted) Write_screenshot();
}

void Gui::Draw_Markierungen() {
  const bool over = insel->check_coordinates(camera->Get_x(), camera->Get_y()) != 0;
  bool building = false;
  for (int t = 0; t < TOOL_DEMOLISH; t++) building = building || selected(subGameDLG[t]);
  if (building && over) camera->Draw_Markierungen(1);
  if (selected(subGameDLG[TOOL_DEMOLISH]) && over) camera->Draw_Markierungen(2);
  for (int t = 0; t < TOOL_DEMOLISH; t++)
    if (selected(subGameDLG[t]) && drawing_panels) insel->Draw_Kosten(kindOfTool(t));

  // A red cross on the marker where a click would be refused.
  if (!over || graphs_on) return;
  for (int t = 0; t < TOOL_COUNT; t++) {
    if (!selected(subGameDLG[t])) continue;
    int fx = -1, fy = -1;
    // The axe goes by what the player sees under the pointer, the building tools by the diamond.
    const bool axe = t == TOOL_DEMOLISH;
    if (!Field_under_mouse(axe ? nullptr : &fx, axe ? nullptr : &fy, axe ? &fx : nullptr, axe ? &fy : nullptr) ||
        fx < 0 || fy < 0)
      return;
    const Refusal a = t == TOOL_DEMOLISH ? insel->Check_demolition(fx, fy, 1)
                                            : insel->Check_build(kindOfTool(t), fx, fy, insel->give_lager(), 1);
    if (a.reason == REFUSAL_NONE) return;
    int x, y;
    fieldCentre(fx, fy, camera->Get_x(), camera->Get_y(), &x, &y);
    cross(camera->Get_karte(), x, y);
    return;
  }
}

void Gui::Draw_Statusleiste() {
  if (!message[0].empty() || !message[1].empty()) {
    if (!message_shown) {
      message_shown = true;
      message_until = interfaceMillis() + message_for.count();
    }
    if (interfaceMillis() < message_until) {
      if (!drawing_panels) return;
      FONT* f = texte->GetFont(1) ? texte->GetFont(1) : font;
      const int colour = message_error ? makecol(190, 20, 20) : makecol(20, 100, 30);
      for (int k = 0; k < 2; k++) {
        // A line wider than the panel (a long name) ends at its right edge, on paper of its own.
        const int w = text_length(f, message[k].c_str());
        int x = PANEL_LEFT;
        if (x + w > PANEL_RIGHT) {
          x = std::max(2, PANEL_RIGHT - w);
          rectfill(screenbuffer, x - 3, 9 + 15 * k, 799, 9 + 15 * k + text_height(f), makecol(245, 235, 205));
        }
        textout_ex(screenbuffer, f, message[k].c_str(), x, 10 + 15 * k, colour, -1);
      }
      return;
    }
    message[0].clear();
    message[1].clear();
  }
  if (!drawing_panels) return;
  for (int t = 0; t < TOOL_COUNT; t++) {
    if (!selected(subGameDLG[t])) continue;
    texte->Show_text(toolText(t, 0), 620, 10);
    if (toolText(t, 1)) texte->Show_text(toolText(t, 1), 620, 25);
  }
}

void Gui::Show_information() {
  if ((mouse_b & 2) && !graphs_on) {
    int fx = -1, fy = -1;
    // The field the player points at: a roof tells of its building, not of the meadow behind.
    if (Field_under_mouse(nullptr, nullptr, &fx, &fy)) {
      // The box opens to the left near the right edge.
      const int korrektur = mouseX() <= 550 ? 20 : -250;
      if (fx < 0) fatalError("X Fehler");
      if (fy < 0) fatalError("Y Fehler");
      insel->Show_information(fx, fy, korrektur);
    }
  }

  // Tooltips of the goods icons while the pointer is over one.
  static const int order[4] = {GDLG_WOOD, GDLG_ORE, GDLG_GOLD, GDLG_FOOD};
  for (int idx : order) {
    const DIALOG& d = gameDLG[idx];
    if (!selected(d) || !d.dp2) continue;
    textprintf_ex(screenbuffer, font, mouseX(), mouseY() + 15, makecol(0, 0, 0), makecol(230, 222, 222), "%s",
                  static_cast<const char*>(d.dp2));
  }
}

// ---------------------------------------------------------------------------------------------
// Additions: minimap, graphs, speed and pause display, messages, the way home, screenshots.

void Gui::Toggle_minimap() { minimap_on = !minimap_on; }
void Gui::Toggle_graphs() { graphs_on = !graphs_on; }

void Gui::Go_home() {
  camera->Home();
}

void Gui::Screenshot() { screenshot_wanted = true; }

void Gui::Set_speed(int speed_, bool pause_) {
  speed = speed_;
  pause = pause_;
}

void Gui::Observe_step() {
  const int now = clockCounter.load();
  statistics->Observe(insel, now);
  // The town is looked at once a clock count, not every step: its figures change no faster.
  if (now != warnings_looked) Check_warnings();
  warnings_looked = now;
}

void Gui::Game_loaded() {
  statistics->Start_over(clockCounter.load());
  warnings->Start_over();
  warnings_looked = -1;
  hint_on = false;  // the hint is for a new game only
}

void Gui::Message(const std::string& line1, const std::string& line2, bool error,
                  std::chrono::milliseconds duration) {
  message[0] = line1;
  message[1] = line2;
  message_error = error;
  // Real time, so a message stays as long at any speed and in a pause.
  message_for = duration;
  message_shown = false;
}

void Gui::Notice(const char* text, const std::string& line2, bool error) { Message((*words)(text), line2, error); }

bool Gui::Put_tool_away() {
  bool any = false;
  for (int t = 0; t < TOOL_COUNT; t++) {
    any = any || selected(subGameDLG[t]);
    deselect(subGameDLG[t]);
  }
  return any;
}

bool Gui::Escape() { return Close_overlay() || Put_tool_away(); }

void Gui::Follow_right_button() {
  const bool right = (mouse_b & 2) != 0;
  const int64_t now = interfaceMillis();
  if (right && !right_before) right_since = now;
  // Let go quickly: a click, not a look at a field.
  if (!right && right_before && now - right_since < SHORT_CLICK_MS) Put_tool_away();
  right_before = right;
}

void Gui::Scroll_by_pointer() {
  pointer_scroll->Step(camera, mouseX(), mouseY(), mouse_b, pointerInGame(), interfaceMillis());
}

std::string clockText(int clock, int speed) {
  const int seconds = clock / 10;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d  %dx", seconds / 60, seconds % 60, speed);
  return text;
}

void Gui::Draw_clock() {
  // Game time, which stands in a pause and after a load starts again at 0.
  FONT* f = texte->GetFont(1) ? texte->GetFont(1) : font;
  textout_right_ex(screenbuffer, f, clockText(clockCounter.load(), speed).c_str(), 792, 48, makecol(30, 15, 0), -1);
}

void Gui::Show_refusal(const Refusal& a, bool demolish) {
  TextCache& w = *words;
  std::string reason;
  switch (a.reason) {
    case REFUSAL_SHORT: {
      static const char* const goods[4] = {"00460", "00461", "00462", "00463"};
      char text[96];
      // Rounded down: a stock of 39.6 is short of 40, and must not read as 40.
      std::snprintf(text, sizeof text, "%s %.0f %s %d", w(goods[a.good & 3]).c_str(), std::floor(a.inStock),
                    w("00464").c_str(), a.cost);
      reason = text;
      break;
    }
    case REFUSAL_TAKEN: reason = w("00470"); break;
    case REFUSAL_NOT_YOURS: reason = w("00471"); break;
    case REFUSAL_OFF_ISLAND: reason = w("00472"); break;
    case REFUSAL_NOTHING: reason = w("00473"); break;
    default: return;
  }
  Message(w(demolish ? "00451" : "00450"), reason, true);
  playEffect(Effect::Refusal, mouseX());
}

void Gui::Draw_extras() {
  if (graphs_on) Draw_graphs(screenbuffer, texte, *words, *statistics, PanelArea(), opponentTitle(*words, opponent));
  if (drawing_panels) {
    if (minimap_on) minimap->Draw(screenbuffer, camera->Get_x(), camera->Get_y());
    Draw_clock();
    Draw_warning_signs();
  }
  if (pause) {
    FONT* large = texte->GetFont(2) ? texte->GetFont(2) : font;
    FONT* small = texte->GetFont(1) ? texte->GetFont(1) : font;
    const int mx = VIEW_LEFT + VIEW_W / 2;
    const int y = VIEW_TOP + 12;
    rectfill(screenbuffer, mx - 80, y, mx + 80, y + 52, makecol(50, 34, 20));
    rect(screenbuffer, mx - 79, y + 1, mx + 79, y + 51, makecol(235, 200, 120));
    textout_centre_ex(screenbuffer, large, (*words)("00440").c_str(), mx, y + 5, makecol(255, 240, 200), -1);
    textout_centre_ex(screenbuffer, small, (*words)("00441").c_str(), mx, y + 32, makecol(235, 200, 120), -1);
  }
  Draw_guide();
}

void Gui::Write_screenshot() {
  screenshot_wanted = false;
  // Into a folder of their own in the game folder, which is made the first time.
  const std::string folder = resolvePath(SCREENSHOT_FOLDER);
  mkdir(folder.c_str(), 0755);
  // The first free number: an earlier picture is never overwritten.
  std::string path;
  char name[32];
  for (int n = 1; n <= 9999; n++) {
    std::snprintf(name, sizeof name, "/vantorra-%04d.png", n);
    path = resolvePath(folder + name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) break;  // a link to nothing is no free name either
    path.clear();
  }
  if (!path.empty() && save_png(path.c_str(), screenbuffer, false, Written::Screenshot)) {
    // The absolute path, so the player knows where to look.
    char cwd[4096];
    if (path[0] != '/' && getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    // The end of the path says the most; its start gives way when the panel is too narrow.
    FONT* f = texte->GetFont(1) ? texte->GetFont(1) : font;
    Message((*words)("00480"), elideStart(path, PANEL_WIDTH, [&](const std::string& t) { return text_length(f, t.c_str()); }),
            false);
  } else {
    Message((*words)("00481"), "", true);
  }
}

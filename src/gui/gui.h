// The in-game interface: top bar, side panel with the build menu, levers, tools, markers and boxes.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "gui/warnings.h"
#include "world/kinds.h"

#include <allegro.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Texte;
class Insel;
class Camera;
class Minimap;
class Statistics;
class TextCache;
class PointerScroll;
struct Refusal;

// The folder of the game folder that F12's pictures go into.
#define SCREENSHOT_FOLDER "screenshots"

// The description panel in the top bar: where its lines start and end.
const int PANEL_LEFT = 620;
const int PANEL_RIGHT = 796;
const int PANEL_WIDTH = PANEL_RIGHT - PANEL_LEFT;
// A right click let go within this many milliseconds puts the tool away; held longer, it only
// showed the field's information.
const int64_t SHORT_CLICK_MS = 300;

// `text` as it fits `width` pixels by `measure`: whole, or "..." and as much of its end as fits.
std::string elideStart(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

// The top bar's clock: the game time of clock count `clock` as mm:ss, and the speed beside it.
std::string clockText(int clock, int speed);

// The F1 list's lines follow each other this many pixels apart: 22, closer when that many
// would run off the screen.
int keyListStep(int lines);

// Indices into gameDLG.
enum {
  GDLG_TOP_BAR = 0,
  GDLG_SIDE_PANEL = 1,
  GDLG_WOOD = 2,
  GDLG_ORE = 3,
  GDLG_FOOD = 4,
  GDLG_GOLD = 5,
  GDLG_PRICE_UP = 6,
  GDLG_PRICE_DOWN = 7,
  GDLG_WAGE_UP = 8,
  GDLG_WAGE_DOWN = 9,
  GDLG_RENT_UP = 10,
  GDLG_RENT_DOWN = 11,
  GDLG_TAX_UP = 12,
  GDLG_TAX_DOWN = 13,
  GDLG_BUILD = 14,
  GDLG_MAIN_MENU = 15,
  GDLG_COUNT = 16,
};

// Indices into subGameDLG: the kinds table's build tools, then the axe.
enum {
  TOOL_LUMBERJACKSHUT = KINDS[KIND_LUMBERJACKSHUT].tool,
  TOOL_ERZMINE = KINDS[KIND_ERZMINE].tool,
  TOOL_FARM = KINDS[KIND_FARM].tool,
  TOOL_HAUS = KINDS[KIND_HAUS].tool,
  TOOL_MARKTHAUS = KINDS[KIND_MARKTHAUS].tool,
  TOOL_GOLDMINE = KINDS[KIND_GOLDMINE].tool,
  TOOL_FELDWEG = KINDS[KIND_FELDWEG].tool,
  TOOL_DEMOLISH = buildToolCount(),
  TOOL_COUNT = TOOL_DEMOLISH + 1,
};

static_assert(GDLG_MAIN_MENU + 1 == GDLG_COUNT, "an index for every entry of gameDLG");

// The bars: backgrounds, goods icons, eight lever buttons, the build and main-menu buttons.
extern DIALOG gameDLG[GDLG_COUNT + 1];
// The build menu: a tool for each buildable kind, and demolish.
extern DIALOG subGameDLG[TOOL_COUNT + 1];

// Goods icon: drawn masked; D_SELECTED means the pointer is over it (for its tooltip).
int DlgBitmapProc(int msg, DIALOG* d, int c);
// Toggle button: one press inside toggles once, holding does not repeat, a press that began
// elsewhere and is dragged onto the button does nothing.
int DlgButtonProc(int msg, DIALOG* d, int c);
// Radio button over the build menu: at most one tool is selected.
int DlgIconProc(int msg, DIALOG* d, int c);

class Gui {
 public:
  // Loads the pictures of both dialogs and starts them; the three objects outlive the interface.
  Gui(Texte* texte, Insel* insel, Camera* camera);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // One logic step: levers, building and demolishing, the dialogs. *menu becomes 1 when the
  // main-menu button was pressed.
  void DoGameDLG(int* menu);
  // One frame into the back buffer: status bar, map, markers and costs, information box.
  void DoGraphicStuff();
  // After a visit of the main menu (the language may have changed): captions and tooltips anew.
  void RestartGameDLG();

  void DoButtonProc();
  void Show_information();
  void Draw_Markierungen();
  void Draw_Statusleiste();

  // Additions on top of the interface above; all of them are off until their key is used.
  void Toggle_minimap();  // M: the minimap in place of the compass
  void Toggle_graphs();  // G: the graph panel over the map view
  void Go_home();       // Home: the view back where a game starts, over the player's corner
  void Screenshot();   // F12: the next frame is written to a numbered PNG file
  // What the top bar and the pause sign show: the speed factor and whether the game is paused.
  void Set_speed(int speed, bool pause);
  // After each logic step: the graphs' sample when a game minute has come.
  void Observe_step();
  // A game was loaded: the graphs start anew.
  void Game_loaded();
  // Shows two lines in the description panel instead of the tool's text, for `duration` from the
  // first frame that shows them (a message given while the main menu is open waits for play).
  // Any part of the game with something to say for a while goes through it.
  void Message(const std::string& line1, const std::string& line2, bool error,
               std::chrono::milliseconds duration = std::chrono::seconds(3));
  // A text of the language file and a second line in the description panel, as Message.
  void Notice(const char* text, const std::string& line2, bool error);
  // The one way a warning reaches the player (warnings.cpp): two lines in the description
  // panel, a sign by its figure in the top bar (red, blinking at first, then steady while the
  // cause lasts), and a line in the graphs.
  void Warn(Warning w);
  const Warnings* Get_warnings() const { return warnings; }
  // Escape: closes the open overlay, else puts the chosen tool away; false when there was neither
  // (then Escape opens the main menu).
  bool Escape();
  // Puts the chosen tool away (the build menu stays open); false when no tool was chosen.
  bool Put_tool_away();
  // The view moved by the pointer: at the window's edge, and by dragging with the middle button.
  void Scroll_by_pointer();
  // Shows why a build or demolition was refused.
  void Show_refusal(const Refusal& a, bool demolish);
  // The lines shown in the description panel now (empty when none), for tests.
  const std::string& Get_message(int line) const { return message[line]; }
  Statistics* Get_statistics() const { return statistics; }

  // The opponent playing (a shipped name or its script's file), named in the key list and the
  // graphs' legend in the player's language.
  void Set_opponent(const std::string& name) { opponent = name; }
  const std::string& Get_opponent() const { return opponent; }
  // The player's acts so far: lever moves, and builds and demolitions that were done.
  long Acts() const { return acts; }

  // For a new player (guide.cpp): the key list, the start hint, tooltips and the wheel.
  void Toggle_keys();      // F1: every key and mouse action listed over the map
  void Open_start_hint();  // a new game: where the player's land is and what to build first
  // Escape or a click on the map: closes the open overlay (a closed start hint is remembered in
  // the settings, so it never comes back); false when none was open.
  bool Close_overlay();
  // An overlay covers the map: the game is held and the map takes no clicks.
  bool Overlay_open() const { return keys_on || hint_on; }
  bool Keys_open() const { return keys_on; }
  bool Hint_open() const { return hint_on; }
  // The lines of the tooltip shown now (empty when none), for tests.
  std::vector<std::string> Tooltip_lines();
  Minimap* Get_minimap() const { return minimap; }

  // The panels (the top bar and the side panel, with all that is drawn on them) are drawn again
  // only when what they show differs from the last frame's; off, they are drawn every frame, as
  // the tests compare.
  void Keep_panels(bool on) { panels_kept = on; }
  // How many frames drew the panels.
  long Get_panel_drawings() const { return panel_drawings; }

 private:
  // The field under the mouse pointer into fx, fy, and the field whose picture the player sees
  // there (a roof stands for its building) into seen_x, seen_y, each pair when given, from one
  // reading of the pointer; false when the pointer is not over the island.
  bool Field_under_mouse(int* fx, int* fy, int* seen_x = nullptr, int* seen_y = nullptr);
  // Once a clock count (warnings.cpp): warns of what has newly come.
  void Check_warnings();
  void Draw_warning_signs();
  // The game's time (mm:ss) and speed in the top bar's right corner.
  void Draw_clock();
  // A short right click puts the tool away; a held one shows the field's information.
  void Follow_right_button();
  void Load_big_buttons();
  void Fetch_tooltips();
  void Release_tooltips();

  Texte* texte;
  Camera* camera;
  Insel* insel;
  DIALOG_PLAYER* dlg_player;
  DIALOG_PLAYER* sub_dlg_player;

  void Draw_extras();
  void Write_screenshot();
  // panels.cpp: whether this frame draws the panels, what they would show, and their drawing.
  bool Panels_due();
  std::string Panel_key();
  bool Over_panels() const;
  void Draw_panels();
  bool Tooltip_shown() const;
  bool Message_visible() const;
  // Whether warning sign i shows now, and where.
  bool Warning_sign(int i, int* x, int* y) const;
  // guide.cpp: the overlays' and the tooltip's drawing, the wheel on the levers.
  void Draw_guide();
  void Draw_keys();
  void Draw_start_hint();
  void Draw_tooltip();
  void Draw_keys_corner();
  void Wheel_on_levers();
  // Each step: what the pointer rests on, and since when.
  void Follow_pointer();
  // One press of lever button k (0 the food price up, 1 down, ... 7 the land tax down).
  void Move_lever(int k);
  // What the pointer rests on: a build tool (0 up), a lever (100 up), or -1.
  int Hover_target() const;
  std::vector<std::string> Tool_tooltip(int tool);
  std::vector<std::string> Lever_tooltip(int lever);
  bool keys_on = false;
  bool hint_on = false;
  int wheel_before = 0;   // the wheel's position at the last step
  int hover = -1;         // the tooltip's target
  int64_t hover_since = 0;  // interfaceMillis() when the pointer came to rest on it
  Minimap* minimap;
  Statistics* statistics;
  TextCache* words;
  bool minimap_on = false;
  bool graphs_on = false;
  bool screenshot_wanted = false;
  Warnings* warnings;
  int64_t warned_at[WARNING_COUNT] = {};  // interfaceMillis() of each warning's last raising
  int warnings_looked = -1;               // the clock count of the last look at the town
  PointerScroll* pointer_scroll;
  bool right_before = false;  // the right button in the last step
  int64_t right_since = 0;    // interfaceMillis() when it went down
  bool left_before = false;  // the left button in the last step: a press is its first step
  bool press_taken = false;  // the press held now closed an overlay and does nothing else
  int speed = 1;
  bool pause = false;
  std::string opponent;
  long acts = 0;
  std::string message[2];
  bool message_error = false;
  std::chrono::milliseconds message_for{0};  // how long the message stays once it is shown
  bool message_shown = false;                // message_until counts from its first frame
  int64_t message_until = 0;  // interfaceMillis() when it goes
  std::string panel_key;      // what the panels showed when last drawn; empty: draw them
  bool panels_over = false;   // something passing (a tooltip, the information box) lay over them
  bool panels_kept = true;
  bool drawing_panels = true;  // this frame draws them
  long panel_drawings = 0;
  BITMAP* nowhere = nullptr;   // the dialog manager's drawing target in a step: the frame draws
};

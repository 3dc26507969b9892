// The in-game interface: top bar, side panel with the build menu, levers, tools, markers and boxes.
#pragma once

#include "world/kinds.h"

#include <allegro.h>

#include <chrono>
#include <string>

class Texte;
class Insel;
class Camera;
class Minimap;
class Statistics;
class TextCache;
struct Refusal;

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
  // Shows two lines in the description panel for some seconds instead of the tool's text.
  void Message(const std::string& line1, const std::string& line2, bool error, int seconds = 3);
  // Shows why a build or demolition was refused.
  void Show_refusal(const Refusal& a, bool demolish);
  // The lines shown in the description panel now (empty when none), for tests.
  const std::string& Get_message(int line) const { return message[line]; }
  Statistics* Get_statistics() const { return statistics; }
  Minimap* Get_minimap() const { return minimap; }

 private:
  // The field under the mouse pointer; false when the pointer is not over the island.
  bool Field_under_mouse(int* fx, int* fy);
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
  Minimap* minimap;
  Statistics* statistics;
  TextCache* texts;
  bool minimap_on = false;
  bool graphs_on = false;
  bool screenshot_wanted = false;
  bool left_before = false;  // the left button in the last step: a press is its first step
  int speed = 1;
  bool pause = false;
  std::string message[2];
  bool message_error = false;
  std::chrono::steady_clock::time_point message_until;
};

// The in-game interface: top bar, side panel with the build menu, levers, tools, markers and boxes.
#pragma once

#include <allegro.h>

class Texte;
class Insel;
class Camera;

// The bars: backgrounds, goods icons, eight lever buttons, the build and main-menu buttons.
extern DIALOG gameDLG[17];
// The build menu: six buildings, road and demolish.
extern DIALOG subGameDLG[9];

// Indices into gameDLG.
enum {
  GDLG_LEISTE = 0,
  GDLG_BAUMENU = 1,
  GDLG_HOLZ = 2,
  GDLG_ERZ = 3,
  GDLG_NAHRUNG = 4,
  GDLG_GOLD = 5,
  GDLG_PREIS_UP = 6,
  GDLG_PREIS_DOWN = 7,
  GDLG_EINKOMMEN_UP = 8,
  GDLG_EINKOMMEN_DOWN = 9,
  GDLG_MIETE_UP = 10,
  GDLG_MIETE_DOWN = 11,
  GDLG_STEUER_UP = 12,
  GDLG_STEUER_DOWN = 13,
  GDLG_BAUEN = 14,
  GDLG_HAUPTMENU = 15,
  GDLG_COUNT = 16,
};

// Indices into subGameDLG (tool t builds kind t + 1 for t < 7).
enum {
  TOOL_LUMBERJACKSHUT = 0,
  TOOL_ERZMINE = 1,
  TOOL_FARM = 2,
  TOOL_HAUS = 3,
  TOOL_MARKTHAUS = 4,
  TOOL_GOLDMINE = 5,
  TOOL_FELDWEG = 6,
  TOOL_ABREISSEN = 7,
  TOOL_COUNT = 8,
};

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
};

// The in-game interface on a fake display: button latch, radio tools, levers, building, boxes.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "island/camera.h"
#include "gfx/texte.h"
#include "gui/gui.h"
#include "gui/minimap.h"
#include "population/einwohner.h"
#include "sound/sound.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "world/objects.h"
#include "island/island.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// A whole playing screen: texts, island, camera and interface on the fake display, with the
// camera at the player's usual corner.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.writeFile("data/game.ini", viewGameIni());
    clockCounter = 0;
    selectGameConfig();
    writeViewPictures();
    texte = new Texte;
    insel = new Insel(texte);
    camera = new Camera(insel);
    gui = new Gui(texte, insel, camera);
  }
  void TearDown() override {
    delete gui;
    delete camera;
    delete insel;
    delete texte;
    override_config_file(nullptr);
    pop_config_state();
  }

  // One logic step with the pointer at (x, y) and the given buttons; returns the menu value.
  int step(int x, int y, int b) {
    FakeDisplay::mouse(x, y, b);
    int menu = 0;
    gui->DoGameDLG(&menu);
    return menu;
  }
  // After a click the dialog manager waits for a possible double click and takes no new click
  // for a while (about 0.24 s after the release); a test that wants single clicks lets that time
  // pass on the display's clock.
  void settle() { FakeDisplay::advance(350); }
  // A press: some steps down, then some steps up, at (x, y).
  void press(int x, int y, int steps = 4, int b = 1) {
    settle();
    for (int i = 0; i < steps; i++) step(x, y, b);
    for (int i = 0; i < 2; i++) step(x, y, 0);
  }
  // Holds the button at (x, y) for `ms` milliseconds of steps 10 ms apart, then releases it.
  void hold(int x, int y, int ms) {
    settle();
    heldFor(x, y, ms);
    step(x, y, 0);
  }
  void heldFor(int x, int y, int ms) {
    for (int t = 0; t < ms; t += 10) {
      step(x, y, 1);
      FakeDisplay::advance(10);
    }
  }
  // The screen point of the centre of field (fx, fy) with the current camera.
  void fieldCentre(int fx, int fy, int* sx, int* sy) {
    *sx = 32 * (fx - fy) + 4096 - camera->Get_x() + VIEW_LEFT;
    *sy = 16 * (fx + fy) + 116 - camera->Get_y() + VIEW_TOP;
  }
  // The centre of a dialog entry.
  static int cx(const DIALOG& d) { return d.x + d.w / 2; }
  static int cy(const DIALOG& d) { return d.y + d.h / 2; }
  // Presses a dialog entry.
  void pressEntry(const DIALOG& d, int steps = 4) { press(cx(d), cy(d), steps); }
  // Opens the build menu and chooses a tool.
  void chooseTool(int t) {
    if (!(gameDLG[GDLG_BUILD].flags & D_SELECTED)) pressEntry(gameDLG[GDLG_BUILD]);
    pressEntry(subGameDLG[t]);
  }
  // The selected tools as a bit set.
  static int tools() {
    int bits = 0;
    for (int t = 0; t < TOOL_COUNT; t++)
      if (subGameDLG[t].flags & D_SELECTED) bits |= 1 << t;
    return bits;
  }
  // Pixels of a rectangle of the back buffer that differ from `colour`.
  static int differing(int x0, int y0, int w, int h, int colour) {
    int n = 0;
    for (int y = y0; y < y0 + h; y++)
      for (int x = x0; x < x0 + w; x++)
        if (getpixel(screenbuffer, x, y) != colour) n++;
    return n;
  }
  // Whether anything was drawn in a rectangle of the back buffer cleared to black before.
  static bool drawn(int x0, int y0, int w, int h) { return differing(x0, y0, w, h, 0) > 0; }
  // Whether anything was drawn over the top bar's plain wood in a rectangle of it.
  static bool drawnOnBar(int x0, int y0, int w, int h) { return differing(x0, y0, w, h, makecol(0x80, 0x60, 0x40)) > 0; }
  static void clearBuffer() {
    clear_to_color(screenbuffer, 0);
    backBufferOverdrawn();
  }
  // One frame with the pointer at (x, y) and the given buttons, on a cleared back buffer.
  void frame(int x, int y, int b = 0) {
    FakeDisplay::mouse(x, y, b);
    clearBuffer();
    gui->DoGraphicStuff();
  }

  FakeDisplay display{FakeDisplay::Timers::Manual};
  ScratchGame scratch;
  Texte* texte = nullptr;
  Insel* insel = nullptr;
  Camera* camera = nullptr;
  Gui* gui = nullptr;
};

}  // namespace


// ---------------------------------------------------------------------------------------------
// The press latch

TEST_F(GuiTest, HoldingALeverButtonChangesTheLeverOnce) {
  const DIALOG& up = gameDLG[GDLG_WAGE_UP];
  const int wage = insel->Get_einkommen();
  // Long enough for the dialog manager to report the held button again and again.
  hold(cx(up), cy(up), 800);
  EXPECT_EQ(insel->Get_einkommen(), wage + 1);
  press(cx(up), cy(up), 2);
  EXPECT_EQ(insel->Get_einkommen(), wage + 2);
  EXPECT_EQ(up.flags & D_SELECTED, 0);
}

TEST_F(GuiTest, TwoQuickClicksOnALeverMoveItTwice) {
  // The second click arrives as a double click; it is a press all the same.
  const DIALOG& up = gameDLG[GDLG_WAGE_UP];
  const int wage = insel->Get_einkommen();
  settle();
  step(cx(up), cy(up), 1);
  step(cx(up), cy(up), 1);
  step(cx(up), cy(up), 0);
  FakeDisplay::advance(60);
  step(cx(up), cy(up), 1);
  FakeDisplay::advance(60);
  // So quick that the button is up again before the next step sees the double click.
  for (int i = 0; i < 3; i++) step(cx(up), cy(up), 0);
  EXPECT_EQ(insel->Get_einkommen(), wage + 2);
  // A slower second click, still held when the step comes, counts once too.
  step(cx(up), cy(up), 1);
  FakeDisplay::advance(60);
  for (int i = 0; i < 3; i++) step(cx(up), cy(up), 1);
  for (int i = 0; i < 2; i++) step(cx(up), cy(up), 0);
  EXPECT_EQ(insel->Get_einkommen(), wage + 3);
}

TEST_F(GuiTest, EveryLeverButtonMovesItsLeverByOneStep) {
  const float price = insel->Give_einwohner()->Get_preis_nahrung();
  const int wage = insel->Get_einkommen(), rent = insel->Get_miete(), tax = insel->Get_grundsteuer();
  pressEntry(gameDLG[GDLG_PRICE_UP]);
  EXPECT_FLOAT_EQ(insel->Give_einwohner()->Get_preis_nahrung(), price + 1);
  pressEntry(gameDLG[GDLG_PRICE_DOWN]);
  pressEntry(gameDLG[GDLG_PRICE_DOWN]);
  EXPECT_FLOAT_EQ(insel->Give_einwohner()->Get_preis_nahrung(), price - 1);
  pressEntry(gameDLG[GDLG_WAGE_DOWN]);
  EXPECT_EQ(insel->Get_einkommen(), wage - 1);
  pressEntry(gameDLG[GDLG_RENT_UP]);
  EXPECT_EQ(insel->Get_miete(), rent + 1);
  pressEntry(gameDLG[GDLG_RENT_DOWN]);
  pressEntry(gameDLG[GDLG_RENT_DOWN]);
  EXPECT_EQ(insel->Get_miete(), rent - 1);
  pressEntry(gameDLG[GDLG_TAX_UP]);
  pressEntry(gameDLG[GDLG_TAX_UP]);
  EXPECT_EQ(insel->Get_grundsteuer(), tax + 2);
  pressEntry(gameDLG[GDLG_TAX_DOWN]);
  EXPECT_EQ(insel->Get_grundsteuer(), tax + 1);
}

TEST_F(GuiTest, APressThatBeganOutsideDoesNothingWhenDraggedOntoAButton) {
  const DIALOG& up = gameDLG[GDLG_RENT_UP];
  const int rent = insel->Get_miete();
  settle();
  for (int i = 0; i < 3; i++) step(300, 40, 1);  // down on the top bar, beside the buttons
  hold(cx(up), cy(up), 500);
  EXPECT_EQ(insel->Get_miete(), rent);
  // The same for the build button, dragged onto from the map.
  const DIALOG& buildButton = gameDLG[GDLG_BUILD];
  settle();
  for (int i = 0; i < 3; i++) step(500, 300, 1);
  hold(cx(buildButton), cy(buildButton), 500);
  EXPECT_EQ(buildButton.flags & D_SELECTED, 0);
  // A fresh press on it works.
  pressEntry(buildButton);
  EXPECT_NE(buildButton.flags & D_SELECTED, 0);
}

TEST_F(GuiTest, TheBuildButtonOpensAndClosesTheMenuOncePerPress) {
  const DIALOG& buildButton = gameDLG[GDLG_BUILD];
  hold(cx(buildButton), cy(buildButton), 600);
  EXPECT_NE(buildButton.flags & D_SELECTED, 0);
  hold(cx(buildButton), cy(buildButton), 600);
  EXPECT_EQ(buildButton.flags & D_SELECTED, 0);
}

TEST_F(GuiTest, ThePressStillCountsWhenThePointerLeavesWhileHeld) {
  // Down on the button, then away while held: toggled once, and nothing toggles on the way back.
  const DIALOG& buildButton = gameDLG[GDLG_BUILD];
  settle();
  heldFor(cx(buildButton), cy(buildButton), 50);
  heldFor(100, 300, 300);
  heldFor(cx(buildButton), cy(buildButton), 300);
  step(cx(buildButton), cy(buildButton), 0);
  EXPECT_NE(buildButton.flags & D_SELECTED, 0);
}

namespace {
// A keyboard of one pending key for the dialog manager.
int pendingKey = 0;
int keyWaiting() { return pendingKey != 0; }
int keyTaken() {
  const int k = pendingKey;
  pendingKey = 0;
  return k;
}
}  // namespace

TEST_F(GuiTest, SpaceAndEnterDoNotPressTheButtonUnderThePointer) {
  // The arrow keys scroll the map; they must not also walk a keyboard focus over the buttons
  // that Space or Enter would then press.
  install_keyboard_hooks(keyWaiting, keyTaken);
  const DIALOG& m = gameDLG[GDLG_MAIN_MENU];
  int asked = 0;
  for (int k : {KEY_SPACE << 8 | ' ', KEY_ENTER << 8 | '\r', KEY_RIGHT << 8, KEY_SPACE << 8 | ' '}) {
    pendingKey = k;
    for (int i = 0; i < 3; i++) asked += step(cx(m), cy(m), 0);
  }
  install_keyboard_hooks(nullptr, nullptr);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(m.flags & D_SELECTED, 0);
  EXPECT_EQ(gameDLG[GDLG_BUILD].flags & D_SELECTED, 0);
}

// ---------------------------------------------------------------------------------------------
// The build menu

TEST_F(GuiTest, ToolsAreRadioButtons) {
  chooseTool(TOOL_LUMBERJACKSHUT);
  EXPECT_EQ(tools(), 1 << TOOL_LUMBERJACKSHUT);
  pressEntry(subGameDLG[TOOL_FARM], 15);
  EXPECT_EQ(tools(), 1 << TOOL_FARM);
  pressEntry(subGameDLG[TOOL_FARM]);
  EXPECT_EQ(tools(), 0);
  pressEntry(subGameDLG[TOOL_DEMOLISH]);
  EXPECT_EQ(tools(), 1 << TOOL_DEMOLISH);
}

TEST_F(GuiTest, TheClosedMenuHasNoToolAndIgnoresClicks) {
  chooseTool(TOOL_FELDWEG);
  EXPECT_EQ(tools(), 1 << TOOL_FELDWEG);
  pressEntry(gameDLG[GDLG_BUILD]);
  EXPECT_EQ(tools(), 0);
  pressEntry(subGameDLG[TOOL_FARM]);
  EXPECT_EQ(tools(), 0);
  // No marker, costs or status text once closed.
  int sx, sy;
  fieldCentre(32, 33, &sx, &sy);
  frame(sx, sy);
  EXPECT_FALSE(drawnOnBar(620, 10, 170, 30));
  EXPECT_EQ(getpixel(screenbuffer, sx, sy), makecol(0x30, 0xA0, 0x30));  // plain meadow, no marker
}

TEST_F(GuiTest, AFarmIsBuiltOnTheClickedMeadowAndPaidFromTheStock) {
  Lager* lager = insel->give_lager();
  const double holz = lager->getholz(), gold = lager->getgold();
  const int* cost = insel->Get_kosten().of(KIND_FARM);
  chooseTool(TOOL_FARM);
  int sx, sy;
  fieldCentre(32, 33, &sx, &sy);
  press(sx, sy);
  EXPECT_EQ(insel->Get_kind(32, 33), KIND_FARM);
  EXPECT_EQ(insel->Get_feld(32, 33)->Get_owner(), 1);
  EXPECT_EQ(lager->getholz(), holz - cost[0]);
  EXPECT_EQ(lager->getgold(), gold - cost[3]);
  EXPECT_EQ(tools(), 0);
  // A second click on another meadow builds nothing.
  fieldCentre(34, 33, &sx, &sy);
  press(sx, sy);
  EXPECT_EQ(insel->Get_kind(34, 33), KIND_MEADOW);
  EXPECT_EQ(insel->Get_number_of_buildings(KIND_FARM, 1), 1);
  EXPECT_EQ(lager->getholz(), holz - cost[0]);
}

TEST_F(GuiTest, EachBuildingToolBuildsItsKind) {
  const int kinds[6] = {KIND_LUMBERJACKSHUT, KIND_ERZMINE, KIND_FARM, KIND_HAUS, KIND_MARKTHAUS, KIND_GOLDMINE};
  insel->give_lager()->setholz(10000, 0);
  insel->give_lager()->seterz(10000, 0);
  insel->give_lager()->setnahrung(10000, 0);
  insel->give_lager()->setgold(10000, 0);
  for (int t = 0; t < 6; t++) {
    chooseTool(t);
    int sx, sy;
    fieldCentre(30 + t, 35, &sx, &sy);
    press(sx, sy);
    EXPECT_EQ(insel->Get_kind(30 + t, 35), kinds[t]) << "tool " << t;
  }
}

TEST_F(GuiTest, TheRoadToolLaysRoadsWhileHeldAndDragged) {
  chooseTool(TOOL_FELDWEG);
  for (int x = 30; x <= 36; x++) {
    int sx, sy;
    fieldCentre(x, 33, &sx, &sy);
    step(sx, sy, 1);
    step(sx, sy, 1);
  }
  step(0, 0, 0);
  for (int x = 30; x <= 36; x++) EXPECT_EQ(insel->Get_kind(x, 33), KIND_FELDWEG) << x;
  EXPECT_EQ(insel->Get_kind(37, 33), KIND_MEADOW);
  EXPECT_EQ(tools(), 1 << TOOL_FELDWEG);
}

TEST_F(GuiTest, TheDemolishToolClearsOwnFieldsOnly) {
  Lager* lager = insel->give_lager();
  ASSERT_EQ(insel->build_feldweg(32, 33, lager, 1), 1);
  ASSERT_EQ(insel->build_feldweg(33, 33, lager, 1), 1);
  ASSERT_EQ(insel->build_haus(34, 33, insel->give_ki_lager(), 2), 1);
  chooseTool(TOOL_DEMOLISH);
  for (int x = 32; x <= 34; x++) {
    int sx, sy;
    fieldCentre(x, 33, &sx, &sy);
    // Left of the centre: the stand-in house is a block, whose top-left corner covers the centre
    // of the road behind it, and the axe takes what the player sees.
    step(sx - 16, sy, 1);
  }
  step(0, 0, 0);
  EXPECT_EQ(insel->Get_kind(32, 33), KIND_MEADOW);
  EXPECT_EQ(insel->Get_kind(33, 33), KIND_MEADOW);
  EXPECT_EQ(insel->Get_kind(34, 33), KIND_HAUS);
  EXPECT_EQ(tools(), 1 << TOOL_DEMOLISH);
}

TEST_F(GuiTest, ClicksOutsideTheViewBuildNothing) {
  chooseTool(TOOL_FELDWEG);
  // Over the side panel and the top bar the island points would be fields, but the view ends.
  press(150, 400);
  press(500, 50);
  for (int x = 0; x < ISLAND_SIDE; x++)
    for (int y = 0; y < ISLAND_SIDE; y++) ASSERT_EQ(insel->Get_kind(x, y), KIND_MEADOW);
}

// Each action at the mouse is answered by its sound, at the pointer; a refusal by the refusal's
// and nothing else, a road dragged over fields once in its pause.
TEST_F(GuiTest, EachActionIsAnsweredByItsSound) {
  Lager* lager = insel->give_lager();
  ASSERT_EQ(insel->build_feldweg(40, 33, lager, 1), 1);
  // The opponent's house stands apart: a roof in front of the road would be picked instead.
  ASSERT_EQ(insel->build_haus(44, 33, insel->give_ki_lager(), 2), 1);
  auto at = [&](int fx, int fy, int b) {
    int sx, sy;
    fieldCentre(fx, fy, &sx, &sy);
    step(sx, sy, b);
  };
  auto click = [&](int fx, int fy) {
    settle();
    at(fx, fy, 1), at(fx, fy, 0);
  };
  const struct {
    const char* what;
    std::function<void()> act;
    Effect effect;
    long times;
  } cases[] = {
      {"a lever", [&] { pressEntry(gameDLG[GDLG_RENT_UP]); }, Effect::Click, 1},
      {"the build button", [&] { pressEntry(gameDLG[GDLG_BUILD]); }, Effect::Click, 1},
      {"a tool", [&] { pressEntry(subGameDLG[TOOL_FARM]); }, Effect::Click, 1},
      {"a farm on meadow", [&] { click(32, 33); }, Effect::Build, 1},
      {"a house on a taken field", [&] { chooseTool(TOOL_HAUS), click(32, 33); }, Effect::Refusal, 1},
      {"a road over three fields at once", [&] { chooseTool(TOOL_FELDWEG), at(30, 36, 1), at(31, 36, 1), at(32, 36, 1), at(0, 0, 0); }, Effect::Road, 1},
      {"and on after its pause", [&] { FakeDisplay::advance(110), at(33, 36, 1), at(0, 0, 0); }, Effect::Road, 1},
      {"the player's road demolished", [&] { chooseTool(TOOL_DEMOLISH), click(40, 33); }, Effect::Demolish, 1},
      {"the opponent's house", [&] { FakeDisplay::advance(500), click(44, 33); }, Effect::Refusal, 1},
      {"the main-menu button", [&] { pressEntry(gameDLG[GDLG_MAIN_MENU]); }, Effect::Click, 1},
  };
  for (const auto& c : cases) {
    FakeDisplay::advance(1000);
    long before[EFFECT_COUNT];
    for (int e = 0; e < EFFECT_COUNT; e++) before[e] = effectsHeard(Effect(e));
    c.act();
    for (int e = 0; e < EFFECT_COUNT; e++) {
      // Choosing a tool on the way clicks too.
      if (Effect(e) == Effect::Click && c.effect != Effect::Click) continue;
      EXPECT_EQ(effectsHeard(Effect(e)) - before[e], Effect(e) == c.effect ? c.times : 0) << c.what << ": effect " << e;
    }
  }
  EXPECT_EQ(insel->Get_kind(33, 36), KIND_FELDWEG);
  EXPECT_EQ(insel->Get_kind(40, 33), KIND_MEADOW);
}

// ---------------------------------------------------------------------------------------------
// The main-menu button

TEST_F(GuiTest, TheMainMenuButtonAsksForTheMenuOnce) {
  const DIALOG& m = gameDLG[GDLG_MAIN_MENU];
  int asked = 0;
  settle();
  for (int i = 0; i < 4; i++) asked += step(cx(m), cy(m), 1);
  for (int i = 0; i < 4; i++) asked += step(cx(m), cy(m), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(m.flags & D_SELECTED, 0);
}

// ---------------------------------------------------------------------------------------------
// What a frame shows

TEST_F(GuiTest, TheFrameDrawsTheBarsIntoTheBackBuffer) {
  clearBuffer();
  step(500, 300, 0);
  EXPECT_EQ(getpixel(screenbuffer, 700, 60), 0) << "a step takes the input and draws nothing";
  gui->DoGraphicStuff();
  const int topBar = makecol(0x80, 0x60, 0x40), sidePanel = makecol(0x60, 0x48, 0x30);
  EXPECT_EQ(getpixel(screenbuffer, 700, 60), topBar);
  EXPECT_EQ(getpixel(screenbuffer, 10, 200), sidePanel);
  EXPECT_EQ(getpixel(screenbuffer, cx(gameDLG[GDLG_BUILD]), 72), makecol(0x30, 0x50, 0xA0));
  EXPECT_EQ(getpixel(screenbuffer, 392, 7), makecol(0xF0, 0xF0, 0xF0));  // a lever button
  // The build menu only while open.
  EXPECT_EQ(getpixel(screenbuffer, 36, 267), sidePanel);
  pressEntry(gameDLG[GDLG_BUILD]);
  gui->DoGraphicStuff();
  EXPECT_EQ(getpixel(screenbuffer, 36, 267), makecol(0x20, 0x80, 0x20));
  EXPECT_EQ(gui_get_screen(), screen);  // the real screen is back after the step and the frame
}

TEST_F(GuiTest, TheBigButtonsCarryTheirCaptionInTheMiddle) {
  BITMAP* b = static_cast<BITMAP*>(gameDLG[GDLG_BUILD].dp);
  ASSERT_NE(b, nullptr);
  const int plain = makecol(0x30, 0x50, 0xA0);
  int minx = b->w, maxx = -1, miny = b->h, maxy = -1;
  for (int y = 0; y < b->h; y++)
    for (int x = 0; x < b->w; x++)
      if (getpixel(b, x, y) != plain) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
  ASSERT_GE(maxx, 0) << "no caption";
  EXPECT_NEAR((minx + maxx) / 2.0, b->w / 2.0, 8);
  EXPECT_NEAR((miny + maxy) / 2.0, b->h / 2.0, 8);
}

TEST_F(GuiTest, AChosenBuildingShowsMarkerCostsAndItsDescription) {
  chooseTool(TOOL_FARM);
  int sx, sy;
  fieldCentre(32, 33, &sx, &sy);
  frame(sx, sy);
  EXPECT_EQ(getpixel(screenbuffer, sx, sy), makecol(0x10, 0xE0, 0xE0));  // the build marker
  EXPECT_TRUE(drawnOnBar(620, 10, 170, 12));                                  // two status lines
  EXPECT_TRUE(drawnOnBar(620, 25, 170, 12));
  EXPECT_TRUE(drawnOnBar(40, 16, 60, 12));  // costs below the stock figures
  EXPECT_TRUE(drawnOnBar(140, 48, 60, 12));
  // Off the island: no marker, but the costs stay.
  frame(250, 80);
  EXPECT_FALSE(drawn(sx - 20, sy - 8, 40, 16) && getpixel(screenbuffer, sx, sy) == makecol(0x10, 0xE0, 0xE0));
  EXPECT_TRUE(drawnOnBar(40, 16, 60, 12));
}

TEST_F(GuiTest, RoadAndDemolishHaveOneStatusLineAndDemolishShowsTheAxe) {
  chooseTool(TOOL_FELDWEG);
  int sx, sy;
  fieldCentre(32, 33, &sx, &sy);
  frame(sx, sy);
  EXPECT_TRUE(drawnOnBar(620, 10, 170, 12));
  EXPECT_FALSE(drawnOnBar(620, 27, 170, 10));
  pressEntry(subGameDLG[TOOL_DEMOLISH]);
  frame(sx, sy);
  EXPECT_TRUE(drawnOnBar(620, 10, 170, 12));
  EXPECT_FALSE(drawnOnBar(620, 27, 170, 10));
  EXPECT_EQ(getpixel(screenbuffer, sx, sy + 10), makecol(0xE0, 0x10, 0x10));  // red marker
  EXPECT_FALSE(drawnOnBar(40, 16, 60, 12));                                        // demolishing is free
}

TEST_F(GuiTest, CostsAreShownForTheSevenBuildableKindsOnly) {
  for (int kind = -1; kind <= 9; kind++) {
    clearBuffer();
    insel->Draw_Kosten(kind);
    const bool shown = drawn(0, 0, 800, 600);
    EXPECT_EQ(shown, kind >= 1 && kind <= 7) << "kind " << kind;
    if (shown) {
      // Four figures, each 12 pixels below the stock figure of its good.
      EXPECT_TRUE(drawn(40, 16, 60, 12));
      EXPECT_TRUE(drawn(40, 48, 60, 12));
      EXPECT_TRUE(drawn(140, 16, 60, 12));
      EXPECT_TRUE(drawn(140, 48, 60, 12));
      EXPECT_FALSE(drawn(0, 70, 800, 530));
    }
  }
}

TEST_F(GuiTest, TheStatusFiguresAreDrawnEveryFrame) {
  frame(500, 300);
  EXPECT_TRUE(drawnOnBar(40, 4, 50, 12));
  EXPECT_TRUE(drawnOnBar(140, 36, 50, 12));
  EXPECT_TRUE(drawnOnBar(200, 2, 150, 12));
  EXPECT_TRUE(drawnOnBar(400, 32, 150, 12));
  EXPECT_FALSE(drawnOnBar(40, 16, 60, 12));  // no costs without a chosen building
  // The island leaves them to the interface while there is one, and draws them with its fields
  // when there is none.
  BITMAP* fields = create_bitmap(VIEW_W, VIEW_H);
  clearBuffer();
  insel->Draw(fields, 1, 1, 0, 0, 0, 0);
  EXPECT_FALSE(drawn(40, 4, 50, 12));
  Insel bare(texte);
  bare.Draw(fields, 1, 1, 0, 0, 0, 0);
  EXPECT_TRUE(drawn(40, 4, 50, 12));
  destroy_bitmap(fields);
}

// ---------------------------------------------------------------------------------------------
// Information box and tooltips

namespace {
const int BOX = 0xE67800;  // makecol(230, 120, 0)
}

TEST_F(GuiTest, TheInformationBoxOpensRightOfThePointerOrLeftNearTheEdge) {
  const int box = makecol(230, 120, 0);
  // Field under (550, 300) and (551, 300) is on the island either way.
  frame(550, 300, 2);
  EXPECT_EQ(getpixel(screenbuffer, 550 + 20 - 10, 300 - 10), box);
  EXPECT_NE(getpixel(screenbuffer, 550 + 20 - 11, 300), box);
  frame(551, 300, 2);
  EXPECT_EQ(getpixel(screenbuffer, 551 - 250 - 10, 300 - 10), box);
  EXPECT_EQ(getpixel(screenbuffer, 551 - 250 + 220, 300 + 90), box);
  EXPECT_NE(getpixel(screenbuffer, 551 - 250 + 221, 300), box);
  // Only while the right button is down and over the island.
  frame(551, 300, 0);
  EXPECT_NE(getpixel(screenbuffer, 551 - 250 - 10, 300 - 10), box);
  frame(100, 300, 2);
  EXPECT_EQ(differing(0, 0, 800, 600, box), 800 * 600);
}

TEST_F(GuiTest, NearTheBottomTheInformationBoxStaysOnTheScreen) {
  const int box = makecol(230, 120, 0);
  frame(400, 595, 2);
  EXPECT_EQ(getpixel(screenbuffer, 420, 599), box);
  EXPECT_EQ(getpixel(screenbuffer, 420 - 10, 599 - 100), box);
}

namespace {
// Lines of the information box that hold text: bit k for the line at Y + 15 k.
int boxLines(int X, int Y) {
  const int box = makecol((BOX >> 16) & 255, (BOX >> 8) & 255, BOX & 255);
  int bits = 0;
  for (int k = 0; k < 6; k++) {
    int n = 0;
    for (int y = Y + 15 * k; y < Y + 15 * k + 8; y++)
      for (int x = X; x < X + 215; x++)
        if (getpixel(screenbuffer, x, y) != box) n++;
    if (n) bits |= 1 << k;
  }
  return bits;
}
}  // namespace

TEST_F(GuiTest, TheInformationBoxShowsWhatTheFieldHas) {
  for (Lager* stock : {insel->give_lager(), insel->give_ki_lager()}) {
    stock->setholz(10000, 0);
    stock->seterz(10000, 0);
    stock->setgold(10000, 0);
    stock->setnahrung(10000, 0);
  }
  // Fields (33, 33..40) lie left of x 550 on the screen: the box opens to the right. Each kind's
  // box names the owner and the kind in its own words: the first two lines are drawn again from
  // the text numbers they must show and compared pixel for pixel.
  enum Value { NONE, PRODUCTION, RENT };
  struct Case {
    int y, owner, lines;
    int kind;  // built there unless meadow
    const char* ownerText;
    const char* kindText;
    Value value;
  } cases[] = {
      {33, 0, 0b1, KIND_MEADOW, "00130", nullptr, NONE},
      {34, 1, 0b111, KIND_MARKTHAUS, "00140", "00200", NONE},
      {35, 1, 0b111111, KIND_FARM, "00140", "00190", PRODUCTION},
      {36, 1, 0b111, KIND_HAUS, "00140", "00180", RENT},
      {37, 1, 0b1, KIND_FELDWEG, "00140", nullptr, NONE},
      {38, 2, 0b111111, KIND_GOLDMINE, "00150", "00201", PRODUCTION},
      {39, 2, 0b111111, KIND_LUMBERJACKSHUT, "00150", "00160", PRODUCTION},
      {40, 2, 0b111111, KIND_ERZMINE, "00150", "00170", PRODUCTION},
      {41, 1, 0b111111, KIND_ERZMINE, "00140", "00170", PRODUCTION},
      {42, 2, 0b111, KIND_MARKTHAUS, "00150", "00200", NONE},
  };
  for (const Case& c : cases) {
    Lager* stock = c.owner == 2 ? insel->give_ki_lager() : insel->give_lager();
    if (c.kind != KIND_MEADOW) { ASSERT_EQ(insel->build(c.kind, 33, c.y, stock, static_cast<short>(c.owner)), 1) << c.y; }
  }
  BITMAP* drawn = create_bitmap(215, 23);
  for (const Case& c : cases) {
    int sx, sy;
    fieldCentre(33, c.y, &sx, &sy);
    ASSERT_LE(sx, 550);
    frame(sx, sy, 2);
    EXPECT_EQ(boxLines(sx + 20, sy), c.lines) << "field 33," << c.y;
    blit(screenbuffer, drawn, sx + 20, sy, 0, 0, 215, 23);
    // The same two lines from their numbers, on the box's colour.
    rectfill(screenbuffer, sx + 20, sy, sx + 20 + 214, sy + 22, makecol(230, 120, 0));
    texte->Show_text_font(c.ownerText, sx + 20, sy);
    Feld* feld = insel->Get_feld(33, c.y);
    if (c.value == PRODUCTION) texte->Show_text_font_0f(c.kindText, sx + 20, sy + 15, feld->getproduktion());
    if (c.value == RENT) texte->Show_text_font_0f(c.kindText, sx + 20, sy + 15, static_cast<float>(insel->Get_miete()));
    if (c.value == NONE && c.kindText) texte->Show_text_font(c.kindText, sx + 20, sy + 15);
    int differ = 0;
    for (int y = 0; y < 23; y++)
      for (int x = 0; x < 215; x++) differ += getpixel(drawn, x, y) != getpixel(screenbuffer, sx + 20 + x, sy + y);
    EXPECT_EQ(differ, 0) << "field 33," << c.y << ": the box's first lines are not " << c.ownerText << " and "
                         << (c.kindText ? c.kindText : "nothing");
  }
  destroy_bitmap(drawn);
}

TEST_F(GuiTest, AnOpponentsHouseShowsTheOpponentsRent) {
  insel->inc_dec_miete(4);  // the player's rent differs from the opponent's
  ASSERT_NE(insel->Get_miete(), insel->Get_ki_miete());
  ASSERT_EQ(insel->build_haus(33, 35, insel->give_ki_lager(), 2), 1);
  ASSERT_EQ(insel->build_haus(33, 36, insel->give_lager(), 1), 1);
  // The rent line of each house, and for comparison a player's house at the opponent's rent.
  auto rentLine = [&](int fy) {
    int sx, sy;
    fieldCentre(33, fy, &sx, &sy);
    frame(sx, sy, 2);
    BITMAP* line = create_bitmap(215, 8);
    blit(screenbuffer, line, sx + 20, sy + 15, 0, 0, 215, 8);
    return line;
  };
  BITMAP* opponent = rentLine(35);
  BITMAP* player = rentLine(36);
  insel->inc_dec_miete(insel->Get_ki_miete() - insel->Get_miete());
  BITMAP* playerAtOpponentsRent = rentLine(36);
  int same = 0, sameAsPlayer = 0;
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 215; x++) {
      same += getpixel(opponent, x, y) == getpixel(playerAtOpponentsRent, x, y);
      sameAsPlayer += getpixel(opponent, x, y) == getpixel(player, x, y);
    }
  EXPECT_EQ(same, 215 * 8);
  EXPECT_LT(sameAsPlayer, 215 * 8);
  destroy_bitmap(opponent);
  destroy_bitmap(player);
  destroy_bitmap(playerAtOpponentsRent);
}

TEST_F(GuiTest, TheGoodsIconsShowTheirTooltipWhileThePointerIsOverThem) {
  const int tip = makecol(230, 222, 222);
  const DIALOG& holz = gameDLG[GDLG_WOOD];
  step(cx(holz), cy(holz), 0);
  EXPECT_NE(holz.flags & D_SELECTED, 0);
  frame(cx(holz), cy(holz));
  const int tipPixels = 800 * 600 - differing(0, 0, 800, 600, tip);
  EXPECT_GT(tipPixels, 100);
  // ... right below the pointer.
  EXPECT_GT(40 * 8 - differing(cx(holz), cy(holz) + 15, 40, 8, tip), 100);
  step(500, 300, 0);
  EXPECT_EQ(holz.flags & D_SELECTED, 0);
  frame(cx(holz), cy(holz));
  EXPECT_EQ(differing(0, 0, 800, 600, tip), 800 * 600);
  // Each icon has its own text.
  for (int k = 0; k < 4; k++) ASSERT_NE(gameDLG[GDLG_WOOD + k].dp2, nullptr);
  EXPECT_STRNE(static_cast<char*>(gameDLG[GDLG_WOOD].dp2), static_cast<char*>(gameDLG[GDLG_GOLD].dp2));
}

TEST_F(GuiTest, AfterTheMenuTheTooltipsFollowTheLanguage) {
  const std::string german = static_cast<char*>(gameDLG[GDLG_WOOD].dp2);
  texte->SetLanguage(2);
  gui->RestartGameDLG();
  const std::string english = static_cast<char*>(gameDLG[GDLG_WOOD].dp2);
  EXPECT_NE(german, english);
  EXPECT_NE(english, "fake");
  ASSERT_NE(gameDLG[GDLG_BUILD].dp, nullptr);
  ASSERT_NE(gameDLG[GDLG_MAIN_MENU].dp, nullptr);
  texte->SetLanguage(1);
}

TEST_F(GuiTest, EndingTheInterfaceReleasesItsPicturesAndANewOneStartsClean) {
  chooseTool(TOOL_FELDWEG);
  delete gui;
  gui = nullptr;
  for (int i = 0; i < GDLG_COUNT; i++) {
    EXPECT_EQ(gameDLG[i].dp, nullptr);
    EXPECT_EQ(gameDLG[i].dp2, nullptr);
  }
  for (int t = 0; t < TOOL_COUNT; t++) EXPECT_EQ(subGameDLG[t].dp, nullptr);
  gui = new Gui(texte, insel, camera);
  EXPECT_EQ(tools(), 0);
  EXPECT_EQ(gameDLG[GDLG_BUILD].flags & D_SELECTED, 0);
  const int wage = insel->Get_einkommen();
  pressEntry(gameDLG[GDLG_WAGE_UP]);
  EXPECT_EQ(insel->Get_einkommen(), wage + 1);
}

// What the player sees decides the pick: a tall market house's roof over the field behind it
// stands for the market house (the player's and the opponent's alike), the one in front wins
// where two overlap, and where the picture is masked, a road lies or meadow shows, the diamond
// under the pointer counts as before.
TEST_F(GuiTest, APointIsPickedAsTheFieldWhosePictureCoversIt) {
  // A market house 72 pixels high: its ground below, a roof 32 wide rising 40 above its diamond.
  BITMAP* tall = create_bitmap(64, 72);
  clear_to_color(tall, makecol(255, 0, 255));
  rectfill(tall, 0, 40, 63, 71, makecol(50, 60, 170));
  rectfill(tall, 16, 0, 47, 39, makecol(60, 60, 120));
  save_bitmap("data//Markthaus.bmp", tall, nullptr);
  destroy_bitmap(tall);
  Insel island(texte);
  Lager* lager = island.give_lager();
  for (auto f : {&Lager::setholz, &Lager::seterz, &Lager::setnahrung, &Lager::setgold}) (lager->*f)(1e6, 0);
  ASSERT_EQ(island.build_markthaus(40, 40, lager, 1), 1);
  ASSERT_EQ(island.build_markthaus(41, 41, lager, 1), 1);
  ASSERT_EQ(island.build_markthaus(50, 40, island.give_ki_lager(), 2), 1);
  ASSERT_EQ(island.build_feldweg(45, 45, lager, 1), 1);
  // Island point of field (x, y)'s box plus (dx, dy).
  auto at = [](int x, int y, int dx, int dy) { return std::make_pair(fieldPixelX(x, y) + dx, fieldPixelY(x, y) + dy); };
  const struct {
    const char* what;
    std::pair<int, int> point;
    int x, y;
  } cases[] = {
      {"the roof over the field behind", at(39, 39, 32, 16), 40, 40},
      {"the opponent's roof", at(49, 39, 32, 16), 50, 40},
      {"the roof in front over a building", at(40, 40, 32, 16), 41, 41},
      {"the roof's last column", at(40, 40, 47, -39), 40, 40},
      {"masked beside the roof", at(40, 40, 48, -20), 39, 39},
      {"meadow between buildings", at(45, 40, 32, 16), 45, 40},
      {"a road's corner over the meadow behind", at(45, 45, 4, 4), 44, 45},
  };
  for (const auto& c : cases) {
    int x = -2, y = -2;
    island.Pick_seen(c.point.first, c.point.second, &x, &y);
    EXPECT_EQ(x * 1000 + y, c.x * 1000 + c.y) << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// The kept panels

// After each change of something the panels show, a frame that may keep them shows what a frame
// that draws them shows; a frame with nothing changed keeps them. Both owners' changes are made,
// though only the player's figures are on the panels.
TEST_F(GuiTest, KeptPanelsShowWhatPanelsDrawnEveryFrameShow) {
  BITMAP* kept = create_bitmap(screenbuffer->w, screenbuffer->h);
  Lager* stock = insel->give_lager();
  Einwohner* people = insel->Give_einwohner();
  insel->build_haus(30, 30, stock, 1);
  insel->build_farm(30, 33, stock, 1);
  insel->build_haus(90, 90, insel->give_ki_lager(), 2);
  const int frameX = 500, frameY = 300;
  int mouseAtX = frameX, mouseAtY = frameY, buttons = 0;
  const struct {
    const char* what;
    std::function<void()> change;
    bool drawn;  // whether the frame after it draws the panels
    int corner = -1;  // whether the keys' hint stands in the top bar's corner (-1: not looked at)
  } rows[] = {
      {"the first frame", [] {}, true, 1},
      {"nothing", [] {}, false},
      {"the wood", [&] { stock->setholz(1, 1); }, true},
      {"the ore", [&] { stock->seterz(1, 1); }, true},
      {"the food", [&] { stock->setnahrung(1, 1); }, true},
      {"the gold", [&] { stock->setgold(1, 1); }, true},
      {"the opponent's gold", [&] { insel->give_ki_lager()->setgold(1, 1); }, false},
      // Newcomers arrive by chance, and take a job when one is free.
      {"a resident moves in",
       [&] {
         for (int i = 0; i < 5000 && people->Get_anzahl_einwohner() == 0; i++) people->Find_a_place_to_live();
         ASSERT_EQ(people->Get_anzahl_einwohner(), 1);
       },
       true},
      {"the resident finds work",
       [&] {
         for (int i = 0; i < 5000 && people->Get_anzahl_arbeitslose() > 0; i++) people->Find_a_place_to_work();
         ASSERT_EQ(people->Get_anzahl_arbeitslose(), 0);
       },
       true},
      // The number alone: a second one at work at once, with the first one's purse.
      {"a second resident, at work at once",
       [&] {
         for (int i = 0; i < 5000 && people->Get_anzahl_einwohner() == 1; i++) people->Find_a_place_to_live();
         for (int i = 0; i < 5000 && people->Get_anzahl_arbeitslose() > 0; i++) people->Find_a_place_to_work();
         ASSERT_EQ(people->Get_anzahl_einwohner(), 2);
         ASSERT_EQ(people->Get_anzahl_arbeitslose(), 0);
       },
       true},
      // The purses alone: a work step paid from and into a stock of its own, the clock put back.
      {"the residents' work step",
       [&] {
         const int purse = people->Get_average_geldbeutel();
         Lager aside;
         clockCounter += 200;
         people->Arbeiten(&aside);
         clockCounter -= 200;
         ASSERT_NE(people->Get_average_geldbeutel(), purse);
         ASSERT_EQ(people->Get_anzahl_einwohner(), 2);
       },
       true},
      {"the food price up", [&] { pressEntry(gameDLG[GDLG_PRICE_UP]); }, true},
      {"the food price down", [&] { pressEntry(gameDLG[GDLG_PRICE_DOWN]); }, true},
      {"the wage up", [&] { pressEntry(gameDLG[GDLG_WAGE_UP]); }, true},
      {"the wage down", [&] { pressEntry(gameDLG[GDLG_WAGE_DOWN]); }, true},
      {"the rent up", [&] { pressEntry(gameDLG[GDLG_RENT_UP]); }, true},
      {"the rent down", [&] { pressEntry(gameDLG[GDLG_RENT_DOWN]); }, true},
      {"the land tax up", [&] { pressEntry(gameDLG[GDLG_TAX_UP]); }, true},
      {"the land tax down", [&] { pressEntry(gameDLG[GDLG_TAX_DOWN]); }, true},
      {"the opponent's rent", [&] { insel->Set_ki_miete(1, 1); }, false},
      {"the build menu opens", [&] { pressEntry(gameDLG[GDLG_BUILD]); }, true},
      {"a tool is chosen", [&] { pressEntry(subGameDLG[TOOL_FARM]); }, true},
      {"another tool", [&] { pressEntry(subGameDLG[TOOL_FELDWEG]); }, true},
      {"a message", [&] { gui->Message("Eins", "Zwei", true, std::chrono::seconds(1)); }, true},
      {"another first line", [&] { gui->Message("Drei", "Zwei", true, std::chrono::seconds(1)); }, true},
      {"another second line", [&] { gui->Message("Drei", "Vier", true, std::chrono::seconds(1)); }, true},
      {"the same lines, no error", [&] { gui->Message("Drei", "Vier", false, std::chrono::seconds(1)); }, true},
      {"the message stays", [] { FakeDisplay::advance(500); }, false},
      {"the message goes", [] { FakeDisplay::advance(600); }, true},
      {"the build menu closes", [&] { pressEntry(gameDLG[GDLG_BUILD]); }, true},
      {"a second of game time", [] { clockCounter += 10; }, true},
      {"a tenth of a second", [] { clockCounter += 1; }, false},
      {"the speed", [&] { gui->Set_speed(2, false); }, true},
      {"the keys' hint leaves the corner", [] { clockCounter = 3000; }, true, 0},
      {"the gold below 0 warns", [&] { stock->setgold(-5, 0), gui->Observe_step(); }, true},
      {"the sign blinks off", [] { FakeDisplay::advance(300); }, true},
      {"and on", [] { FakeDisplay::advance(250); }, true},
      {"the minimap", [&] { gui->Toggle_minimap(); }, true},
      {"the view moves under it", [&] { camera->Set_x(8, 1); }, true},
      {"the opponent builds, the map painted anew",
       [&] { insel->build_haus(70, 70, insel->give_ki_lager(), 2), gui->Get_minimap()->Mark_stale(); }, true},
      {"a tooltip over a lever", [&] { mouseAtX = 300, mouseAtY = 50, step(300, 50, 0), FakeDisplay::advance(600); }, true},
      {"the pointer leaves it", [&] { mouseAtX = frameX, mouseAtY = frameY; }, true},
      {"and stays away", [] {}, false},
      {"a goods icon's tooltip", [&] { mouseAtX = 20, mouseAtY = 20; }, true},
      {"the pointer leaves the icon", [&] { mouseAtX = frameX, mouseAtY = frameY; }, true},
      {"the information box at the top", [&] { mouseAtY = 75, buttons = 2; }, true},
      {"its button let go", [&] { buttons = 0; }, true},
      {"a dialog drew over the buffer", [] { clear_to_color(screenbuffer, 0), backBufferOverdrawn(); }, true},
      {"back from the menu", [&] { gui->RestartGameDLG(); }, true},
      {"nothing again", [] {}, false},
  };
  for (const auto& r : rows) {
    r.change();
    step(mouseAtX, mouseAtY, buttons);  // a step and a frame, as the game goes on
    const long before = gui->Get_panel_drawings();
    gui->DoGraphicStuff();
    EXPECT_EQ(gui->Get_panel_drawings() != before, r.drawn) << r.what;
    blit(screenbuffer, kept, 0, 0, 0, 0, kept->w, kept->h);
    gui->Keep_panels(false);
    gui->DoGraphicStuff();
    gui->Keep_panels(true);
    int differ = 0;
    for (int y = 0; y < kept->h; y++)
      for (int x = 0; x < kept->w; x++) differ += getpixel(kept, x, y) != getpixel(screenbuffer, x, y);
    EXPECT_EQ(differ, 0) << r.what;
    if (r.corner >= 0) {
      EXPECT_EQ(drawnOnBar(622, 48, 70, 12), r.corner == 1) << r.what;
    }
  }
  destroy_bitmap(kept);
}

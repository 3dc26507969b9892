// The camera: limits of the scroll position, the visible field range, the markers and the axe.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/config.h"
#include "frame/util.h"
#include "app/cues.h"
#include "island/camera.h"
#include "gfx/graphics.h"
#include "support/fake_display.h"
#include "support/headless.h"
#include "island/island.h"
#include "world/objects.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include "world/objects.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // `camera` holds the lines of a section "camera", or "" for none.
  void start(const std::string& camera_section) {
    scratch.writeFile("data/game.ini", viewGameIni(camera_section));
    clockCounter = 0;
    selectGameConfig();
    writeViewPictures();
    insel = new Insel(nullptr);
    camera = new Camera(insel);
  }
  void TearDown() override {
    delete camera;
    delete insel;
    if (insel) pop_config_state();
    screenbuffer = savedBuffer;
    if (buffer) destroy_bitmap(buffer);
    mouse_x = mouse_y = 0;
  }
  // A back buffer for the copy to the screen.
  void withScreenbuffer() {
    buffer = create_bitmap(800, 600);
    clear_to_color(buffer, makecol(1, 2, 3));
    screenbuffer = buffer;
  }
  int rgb(int c) { return makecol((c >> 16) & 255, (c >> 8) & 255, c & 255); }
  // The view pixel of field (x, y)'s bounding-box corner.
  int viewX(int x, int y) { return 32 * (x - y) + 4064 - camera->Get_x(); }
  int viewY(int x, int y) { return 16 * (x + y) + 100 - camera->Get_y(); }
  // Puts the pointer on the centre of field (x, y).
  void pointAt(int x, int y) {
    mouse_x = viewX(x, y) + 32 + VIEW_LEFT;
    mouse_y = viewY(x, y) + 16 + VIEW_TOP;
  }

  ScratchGame scratch;
  Insel* insel = nullptr;
  Camera* camera = nullptr;
  BITMAP* savedBuffer = screenbuffer;
  BITMAP* buffer = nullptr;
};

// The section "camera" of the game's own settings gives the start; a game.ini without it
// gives the defaults (3000, 0).
const char* const NO_CAMERA = "";

// viewGameIni keeps the game's own camera section; to test the defaults it has to go.
std::string withoutCameraSection(const std::string& ini) {
  std::string text = ini;
  const size_t start = text.find("[camera]");
  if (start == std::string::npos) return text;
  const size_t end = text.find("\n[", start + 1);
  text.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  return text;
}

}  // namespace

TEST_F(CameraTest, StartsWhereTheSettingsSayAndHasAViewOf600By530) {
  start(NO_CAMERA);
  EXPECT_EQ(camera->Get_x(), 3764);  // the game's own data/game.ini
  EXPECT_EQ(camera->Get_y(), 900);
  ASSERT_NE(camera->Get_karte(), nullptr);
  EXPECT_EQ(camera->Get_karte()->w, 600);
  EXPECT_EQ(camera->Get_karte()->h, 530);
}

TEST_F(CameraTest, TheDefaultStartIsPushedInByTheFirstMove) {
  start(NO_CAMERA);
  delete camera;
  pop_config_state();
  scratch.writeFile("data/game.ini", withoutCameraSection(viewGameIni()));
  selectGameConfig();
  camera = new Camera(insel);
  EXPECT_EQ(camera->Get_x(), 3000);
  EXPECT_EQ(camera->Get_y(), 0);
  // 3004 after the move; 0 < 1600 - 1502, so 4 more.
  camera->Set_x(4, 1);
  EXPECT_EQ(camera->Get_x(), 3008);
  EXPECT_EQ(camera->Get_y(), 0);
}

TEST_F(CameraTest, SettingFarOutsideEndsWithinTheBounds) {
  start(NO_CAMERA);
  camera->Set_x(10000, 0);
  EXPECT_LE(camera->Get_x(), 7592);
  camera->Set_y(-50, 0);
  EXPECT_GE(camera->Get_y(), 0);
  camera->Set_y(10000, 0);
  EXPECT_LE(camera->Get_y(), 3766);
  camera->Set_x(-10000, 0);
  EXPECT_GE(camera->Get_x(), 0);
}

TEST_F(CameraTest, AnUnknownModeAppliesOnlyTheLimits) {
  start(NO_CAMERA);
  camera->Set_x(4, 7);
  EXPECT_EQ(camera->Get_x(), 3764);  // inside the diamond: nothing to do
  camera->Set_y(2, 7);
  EXPECT_EQ(camera->Get_y(), 900);
  // From the defaults, outside the top-left edge: only the push.
  camera->Set_x(3000, 0);
  camera->Set_y(0, 0);
  const int x = camera->Get_x();
  camera->Set_x(4, 7);
  EXPECT_EQ(camera->Get_x(), x + 4);
}

TEST_F(CameraTest, ScrollingIntoAnEdgeStopsThere) {
  start(NO_CAMERA);
  // Up-left edge: Y < 1600 - X/2 is pushed back.
  for (int i = 0; i < 2000; i++) camera->Set_y(2, -1);
  const int y = camera->Get_y();
  EXPECT_GE(y, 1600 - camera->Get_x() / 2.0 - 2);
  camera->Set_y(2, -1);
  EXPECT_EQ(camera->Get_y(), y);
  for (int i = 0; i < 3000; i++) camera->Set_x(4, -1);
  const int x = camera->Get_x();
  camera->Set_x(4, -1);
  EXPECT_EQ(camera->Get_x(), x);
  // Down and right as far as it goes: still within the diamond's lines (one push of slack).
  for (int i = 0; i < 5000; i++) {
    camera->Set_y(2, 1);
    camera->Set_x(4, 1);
  }
  const double X = camera->Get_x(), Y = camera->Get_y();
  EXPECT_LE(Y, 6120 - X / 2 + 2);
  EXPECT_LE(Y, X / 2 + 2200 + 2);
  EXPECT_GE(Y, X / 2 - 2200 - 2);
  EXPECT_LE(X, 7592);
  EXPECT_LE(Y, 3766);
}

TEST_F(CameraTest, EachEdgePushesTheViewInwardByOneStep) {
  start(NO_CAMERA);
  // Right of the lower-right edge (Y > 6120 - X/2): x moves back by 4, y by 2.
  camera->Set_x(7000, 0);
  camera->Set_y(3000, 0);
  const int x0 = camera->Get_x(), y0 = camera->Get_y();
  camera->Set_x(0, 1);
  EXPECT_EQ(camera->Get_x(), x0 - 4);
  camera->Set_y(0, 1);
  EXPECT_EQ(camera->Get_y(), y0 - 2);
  // Left of the lower-left edge (Y > X/2 + 2200): x moves right, y up.
  camera->Set_x(100, 0);
  camera->Set_y(3000, 0);
  const int x1 = camera->Get_x(), y1 = camera->Get_y();
  camera->Set_x(0, 1);
  EXPECT_GT(camera->Get_x(), x1);
  camera->Set_y(0, 1);
  EXPECT_LT(camera->Get_y(), y1);
}

TEST_F(CameraTest, TheVisibleRangeHoldsEveryFieldTheViewShows) {
  start(NO_CAMERA);
  withScreenbuffer();
  const int positions[][2] = {{3764, 900}, {0, 2000}, {7592, 2000}, {3800, 3766}, {4000, 1400}, {1500, 800}};
  for (const auto& p : positions) {
    camera->Set_x(p[0], 0);
    camera->Set_y(p[1], 0);
    camera->Draw_on_karte();
    const int cx = camera->Get_x(), cy = camera->Get_y();
    EXPECT_GE(camera->Get_pos_x(), 0);
    EXPECT_LE(camera->Get_end_x(), 127);
    EXPECT_GE(camera->Get_pos_y(), 0);
    EXPECT_LE(camera->Get_end_y(), 127);
    for (int x = 0; x < ISLAND_SIDE; x++) {
      for (int y = 0; y < ISLAND_SIDE; y++) {
        // Some point of the diamond, less a 3-pixel rim, inside the view rectangle.
        const int left = 32 * (x - y) + 4064 - cx, top = 16 * (x + y) + 100 - cy;
        if (left + 64 < 0 || left >= 600 || top + 32 < 0 || top >= 530) continue;
        bool visible = false;
        for (int dy = -13; dy <= 13 && !visible; dy++) {
          const int half = 26 - 2 * std::abs(dy);
          for (int dx = -half; dx <= half && !visible; dx++) {
            const int px = left + 32 + dx, py = top + 16 + dy;
            visible = px >= 0 && px < 600 && py >= 0 && py < 530;
          }
        }
        if (!visible) continue;
        ASSERT_TRUE(x >= camera->Get_pos_x() && x <= camera->Get_end_x() && y >= camera->Get_pos_y() &&
                    y <= camera->Get_end_y())
            << "field " << x << "," << y << " visible from " << cx << "," << cy << " but outside "
            << camera->Get_pos_x() << ".." << camera->Get_end_x() << " x " << camera->Get_pos_y() << ".."
            << camera->Get_end_y();
      }
    }
    camera->Draw();
  }
}

TEST_F(CameraTest, TheVisibleRangeIsSmall) {
  start(NO_CAMERA);
  camera->Draw_on_karte();
  // About 600 / 64 + 530 / 32 fields across in each grid direction, not the whole island.
  EXPECT_LT(camera->Get_end_x() - camera->Get_pos_x(), 40);
  EXPECT_LT(camera->Get_end_y() - camera->Get_pos_y(), 40);
}

// The view below the top bar, right of the side panel: copied there from a bitmap of its own
// (which is then cleared), or painted there in the first place (the game's way).
TEST_F(CameraTest, TheViewLandsBelowTheTopBarAndRightOfTheSidePanel) {
  start(NO_CAMERA);
  withScreenbuffer();
  {
    Camera own(insel);  // without the interface's word: a bitmap of its own
    own.Draw_on_karte();
    EXPECT_EQ(getpixel(screenbuffer, 200 + 300, 70 + 265), makecol(1, 2, 3));
  }
  for (const bool inPlace : {false, true, false}) {
    camera->Draw_into_back_buffer(false);  // lets go of the last buffer before it goes
    if (buffer) destroy_bitmap(buffer);
    withScreenbuffer();
    camera->Draw_into_back_buffer(inPlace);
    camera->Draw_on_karte();
    EXPECT_EQ(getpixel(camera->Get_karte(), 300, 265), rgb(STANDIN_MEADOW)) << inPlace;
    EXPECT_EQ(getpixel(screenbuffer, 200 + 300, 70 + 265) == rgb(STANDIN_MEADOW), inPlace) << "before Draw";
    camera->Draw();
    EXPECT_EQ(getpixel(screenbuffer, 200 + 300, 70 + 265), rgb(STANDIN_MEADOW)) << inPlace;
    EXPECT_EQ(getpixel(screenbuffer, 199, 300), makecol(1, 2, 3)) << "side panel untouched, " << inPlace;
    EXPECT_EQ(getpixel(screenbuffer, 500, 69), makecol(1, 2, 3)) << "top bar untouched, " << inPlace;
    // Its own bitmap is cleared for the next frame; the place in the back buffer keeps the view.
    EXPECT_EQ(getpixel(camera->Get_karte(), 300, 265) == 0, !inPlace) << inPlace;
    // A back buffer made anew (a new window) is followed.
    BITMAP* old = buffer;
    withScreenbuffer();
    camera->Draw_on_karte();
    EXPECT_EQ(getpixel(screenbuffer, 200 + 300, 70 + 265) == rgb(STANDIN_MEADOW), inPlace) << "new buffer, " << inPlace;
    camera->Draw();
    destroy_bitmap(old);
  }
  camera->Draw_into_back_buffer(false);
}

TEST_F(CameraTest, TheBuildMarkerSitsOnTheFieldUnderThePointer) {
  start(NO_CAMERA);
  const int fx = 33, fy = 34;
  pointAt(fx, fy);
  EXPECT_EQ(camera->Draw_Markierungen(1), 0);
  BITMAP* k = camera->Get_karte();
  const int x = viewX(fx, fy), y = viewY(fx, fy);
  EXPECT_EQ(getpixel(k, x + 1, y + 1), rgb(STANDIN_MARK));
  EXPECT_EQ(getpixel(k, x + 62, y + 30), rgb(STANDIN_MARK));
  // Only the 2 x 2 block up to the field was painted again: the field in front stays empty.
  EXPECT_EQ(getpixel(k, viewX(fx + 1, fy + 1) + 32, viewY(fx + 1, fy + 1) + 31), 0);
  // ... while the one behind was painted.
  EXPECT_EQ(getpixel(k, viewX(fx - 1, fy - 1) + 32, viewY(fx - 1, fy - 1) + 2), rgb(STANDIN_MEADOW));
}

TEST_F(CameraTest, OverTheTopFieldOnlyThatFieldIsPaintedAgain) {
  start(NO_CAMERA);
  camera->Set_x(4096 - 300, 0);
  camera->Set_y(116 - 200, 0);  // the limits push the view, the marker follows the field
  pointAt(0, 0);
  camera->Draw_Markierungen(1);
  BITMAP* k = camera->Get_karte();
  // Neighbours (1, 0) and (0, 1) are not painted: their far corners stay black.
  EXPECT_EQ(getpixel(k, viewX(1, 0) + 63, viewY(1, 0) + 16), 0);
  EXPECT_EQ(getpixel(k, viewX(0, 1) + 0, viewY(0, 1) + 16), 0);
  EXPECT_EQ(getpixel(k, viewX(0, 0) + 32, viewY(0, 0) + 16), rgb(STANDIN_MARK));
}

TEST_F(CameraTest, TheDemolitionMarkerShowsTheAxe) {
  start(NO_CAMERA);
  const int fx = 33, fy = 34;
  pointAt(fx, fy);
  camera->Draw_Markierungen(2);
  BITMAP* k = camera->Get_karte();
  const int x = viewX(fx, fy), y = viewY(fx, fy);
  EXPECT_EQ(getpixel(k, x + 1, y + 30), rgb(STANDIN_RED_MARK));
  // The axe (a 30 x 40 frame, rising 8 above its position) at (x + 17, y - 40).
  EXPECT_EQ(getpixel(k, x + 17 + 15, y - 40 - 8 + 20), rgb(STANDIN_AXE));
}

TEST_F(CameraTest, OtherModesDrawNoMarker) {
  start(NO_CAMERA);
  pointAt(33, 34);
  camera->Draw_Markierungen(0);
  camera->Draw_Markierungen(3);
  BITMAP* k = camera->Get_karte();
  for (int y = 0; y < 530; y += 5)
    for (int x = 0; x < 600; x += 5) ASSERT_EQ(getpixel(k, x, y), 0);
}

TEST_F(CameraTest, OffTheIslandNoMarkerIsDrawnButTheAxeKeepsItsRhythm) {
  start(NO_CAMERA);
  // View near the top corner, pointer at its top-right: right of the corner, above the island.
  camera->Set_x(4500, 0);
  camera->Set_y(0, 0);
  mouse_x = 799;
  mouse_y = 70;
  ASSERT_EQ(insel->find_iso_y_position(camera->Get_x() + 599, camera->Get_y()), -1);
  clockCounter = 50;
  const int due = camera->Get_axe()->Get_needsRefresh();
  camera->Draw_Markierungen(2);
  EXPECT_GT(camera->Get_axe()->Get_needsRefresh(), due);
  BITMAP* k = camera->Get_karte();
  for (int y = 0; y < 530; y += 5)
    for (int x = 0; x < 600; x += 5) ASSERT_EQ(getpixel(k, x, y), 0);
  clockCounter = 0;
}

TEST_F(CameraTest, TheAxeRestsOnItsLastFrame) {
  start(NO_CAMERA);
  Animation* axe = camera->Get_axe();
  EXPECT_EQ(axe->Get_frame_count(), 6);
  EXPECT_EQ(axe->Get_ticks(5), 5);
  EXPECT_EQ(axe->Get_ticks(0), 1);
  EXPECT_TRUE(axe->Is_animating());
}

TEST_F(CameraTest, AMissingMarkerPictureEndsTheGameNamingItsKey) {
  start(NO_CAMERA);
  delete camera;
  camera = nullptr;
  pop_config_state();
  std::string ini = viewGameIni();
  const size_t at = ini.find("\nbaumarkierung = ");
  ASSERT_NE(at, std::string::npos);
  ini.erase(at + 1, ini.find('\n', at + 1) - at);
  scratch.writeFile("data/game.ini", ini);
  selectGameConfig();
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(new Camera(insel), ::testing::ExitedWithCode(1), "baumarkierung");
}

// What the sounds of the surroundings follow: the share of meadow and town in view, and the
// workplaces in it where someone works, by kind.
TEST_F(CameraTest, TheSurveyCountsTheViewsMeadowTownAndBusyWorkplacesForItsSounds) {
  start("[camera]\ncamera_x = 3764\ncamera_y = 900\n");  // the player's corner
  const InView empty = camera->Survey();
  EXPECT_GT(empty.fields, 200);
  EXPECT_EQ(empty.meadow, empty.fields);
  EXPECT_EQ(empty.town, 0);
  EXPECT_EQ(viewSoundsOf(empty).meadow, 1.0);
  // A farm with a worker and a mine without, both in view; a market far outside it.
  Lager* mine = insel->give_lager();
  ASSERT_EQ(insel->build_farm(32, 33, mine, 1), 1);
  ASSERT_EQ(insel->build_erzmine(34, 33, mine, 1), 1);
  ASSERT_EQ(insel->build_markthaus(100, 100, insel->give_ki_lager(), 2), 1);
  insel->Get_feld(32, 33)->Set_arbeiter(1, 0);
  insel->Get_feld(100, 100)->Set_arbeiter(1, 0);
  const InView built = camera->Survey();
  EXPECT_EQ(built.fields, empty.fields);
  EXPECT_EQ(built.town, 2);
  EXPECT_EQ(built.meadow, empty.fields - 2);
  EXPECT_EQ(built.busy[KIND_FARM], 1);
  EXPECT_EQ(built.busy[KIND_ERZMINE], 0);
  EXPECT_EQ(built.busy[KIND_MARKTHAUS], 0);
  const int x = 32 * (32 - 33) + 4064 + 32 - camera->Get_x();
  EXPECT_EQ(built.busyX, x);
  const ViewSounds heard = viewSoundsOf(built);
  EXPECT_EQ(heard.otherWork, 1);
  EXPECT_EQ(heard.woodWork + heard.stoneWork, 0);
  // A lumberjack and a gold mine at work are wood and stone.
  InView kinds;
  kinds.fields = 1;
  kinds.busy[KIND_LUMBERJACKSHUT] = 2;
  kinds.busy[KIND_GOLDMINE] = 3;
  kinds.busy[KIND_ERZMINE] = 1;
  kinds.busy[KIND_MARKTHAUS] = 4;
  const ViewSounds k = viewSoundsOf(kinds);
  EXPECT_EQ(k.woodWork, 2);
  EXPECT_EQ(k.stoneWork, 4);
  EXPECT_EQ(k.otherWork, 4);
}

// The kept painting of the map against a fresh camera's on the same island, after each change a
// player, the opponent or the clock can make: painted again exactly when something visible
// changed, and the same pixels either way.
TEST_F(CameraTest, TheKeptPaintingIsReusedOnlyWhileNothingVisibleChanged) {
  start(NO_CAMERA);
  withScreenbuffer();
  for (Lager* l : {insel->give_lager(), insel->give_ki_lager()}) {
    l->setholz(1e6, 0);
    l->seterz(1e6, 0);
    l->setnahrung(1e6, 0);
    l->setgold(1e6, 0);
  }
  camera->Draw_on_karte();
  // A field in the middle of the view and one far outside it.
  const int fx = (camera->Get_pos_x() + camera->Get_end_x()) / 2, fy = (camera->Get_pos_y() + camera->Get_end_y()) / 2;
  ASSERT_GT(127, camera->Get_end_y());
  auto farmFrame = [&](int frame) {
    Animation* a = insel->Get_feld(fx + 1, fy)->Get_ani();
    ASSERT_EQ(insel->Get_image(KIND_FARM)->Get_count(), 1);
    ASSERT_EQ(insel->Get_image(KIND_OWNER2)->Get_count(), 8);
    a->Set_timing(a->Get_needsRefresh(), frame);
  };
  const struct {
    const char* change;
    std::function<void()> make;
    bool paintedAgain;
  } rows[] = {
      {"nothing", [] {}, false},
      {"a house of owner 1 in view", [&] { insel->build_haus(fx, fy, insel->give_lager(), 1); }, true},
      {"nothing after it", [] {}, false},
      {"a farm of owner 2 in view", [&] { insel->build_farm(fx + 1, fy, insel->give_ki_lager(), 2); }, true},
      {"a road of owner 1 outside the view", [&] { insel->build_feldweg(127, 127, insel->give_lager(), 1); }, false},
      // The meadows' grass moves a frame each clock count; the steps within a count change nothing.
      {"the clock's next count and its three steps", [&] {
         clockCounter += 1;
         for (int i = 0; i < 3; i++) insel->tick();
       }, true},
      {"three more steps within the same count", [&] {
         for (int i = 0; i < 3; i++) insel->tick();
       }, false},
      {"the farm's sprite on another frame", [&] {
         Animation* a = insel->Get_feld(fx + 1, fy)->Get_ani();
         a->Start_Animation();
         a->Set_timing(a->Get_needsRefresh(), 3);
       }, true},
      // A frame index past a picture's last draws its frame 0 (the farm has 1, its owner's mark 8).
      {"the farm's sprite on frame 0", [&] { farmFrame(0); }, true},
      {"the farm's sprite on frame 8, past both pictures' last: frame 0 drawn", [&] { farmFrame(8); }, false},
      {"the house of owner 1 demolished", [&] { insel->Destroy_feld(fx, fy, 1, insel->give_lager()); }, true},
      {"the farm of owner 2 demolished", [&] { insel->Destroy_feld(fx + 1, fy, 2, insel->give_ki_lager()); }, true},
      {"the view moved by 4 pixels", [&] { camera->Set_x(4, 1); }, true},
      {"the view moved by 2 pixels", [&] { camera->Set_y(2, 1); }, true},
      {"nothing at the end", [] {}, false},
  };
  for (const auto& r : rows) {
    r.make();
    const long before = camera->Get_paintings();
    camera->Draw_on_karte();
    EXPECT_EQ(camera->Get_paintings() - before, r.paintedAgain ? 1 : 0) << r.change;
    Camera fresh(insel);
    fresh.Set_x(camera->Get_x(), 0);
    fresh.Set_y(camera->Get_y(), 0);
    fresh.Draw_on_karte();
    ASSERT_EQ(fresh.Get_x(), camera->Get_x());
    ASSERT_EQ(fresh.Get_y(), camera->Get_y());
    int differing = 0;
    for (int y = 0; y < 530; y++)
      for (int x = 0; x < 600; x++) differing += getpixel(fresh.Get_karte(), x, y) != getpixel(camera->Get_karte(), x, y);
    EXPECT_EQ(differing, 0) << r.change;
    camera->Draw();  // the frame ends as in the game: the view copied out and cleared
  }
  clockCounter = 0;
}

// The map view: scroll position kept on the island, the visible field range, build and demolition markers.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frame/util.h"
#include "world/kinds.h"
#include "gfx/graphics.h"

#include <allegro.h>

#include <vector>

class Insel;

// What the view shows: its fields whose middle lies in it, by what stands there, and the
// workplaces in it where someone works now (the island's sounds follow them).
struct InView {
  int fields = 0;
  int meadow = 0;  // open meadow of nobody
  int town = 0;    // roads and buildings of either owner
  int busy[KIND_COUNT] = {};  // workplaces with workers, by kind
  int busyX = 0;   // their mean x in the view
};

class Camera {
 public:
  // The island must outlive the camera.
  explicit Camera(Insel* insel);
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // Move the view by p (i = 1 add, -1 subtract, 0 set; anything else only re-applies the
  // limits), then push it back towards the island if it has left the diamond.
  void Set_x(int p, int i);
  void Set_y(int p, int i);
  // Puts the view at (x, y) at once; the limits, which push it back only 2 pixels a call as
  // scrolling does, are applied until it rests on the island.
  void Set_position(int x, int y);
  // Back to where a game starts, over the player's corner.
  void Home() { Set_position(home_x, home_y); }
  int Get_x() const { return cam_x; }
  int Get_y() const { return cam_y; }

  // Paints the visible fields into the view bitmap: the picture kept from the last time, unless
  // the view has moved or a visible field would look different.
  void Draw_on_karte();
  // How many times Draw_on_karte painted the fields anew (the others reused the kept picture).
  long Get_paintings() const { return paintings; }
  // Marker under the mouse: 1 build marker, 2 demolition marker with the axe; else nothing.
  int Draw_Markierungen(int schalter);
  // Copies the view to the back buffer and clears it for the next frame; nothing when the view
  // is painted into the back buffer itself.
  void Draw();
  // The view painted straight into its place in the back buffer (the game's interface): one copy
  // and one clearing a frame fewer. Off, it has a bitmap of its own (tests compare two cameras).
  void Draw_into_back_buffer(bool on);

  // What the view shows now.
  InView Survey() const;

  // The clock was set back (a game was loaded): the axe keeps moving.
  void Clock_restarted();

  // The view bitmap and the field range of the last Draw_on_karte (tests, the interface).
  BITMAP* Get_karte() const { return karte; }
  int Get_pos_x() const { return pos_x; }
  int Get_pos_y() const { return pos_y; }
  int Get_end_x() const { return end_x; }
  int Get_end_y() const { return end_y; }
  Animation* Get_axe() const { return ani_hacke; }

 private:
  void Apply_x_limits();
  void Apply_y_limits();

  BITMAP* karte;
  BITMAP* own_karte;        // the view's own bitmap
  BITMAP* karte_parent = nullptr;  // the back buffer karte lies in, or nullptr: karte is own_karte
  bool into_back_buffer = false;
  // karte: its own bitmap, or the view's place in the back buffer of now.
  void Choose_karte();
  // The fields as last painted, without markers, and what they were painted from: the view's
  // position, its field range and the look of every field painted, in order.
  BITMAP* painted;
  bool paintedValid = false;
  int painted_x = 0, painted_y = 0;
  int painted_range[4] = {0, 0, 0, 0};
  std::vector<Animation::Look> looks;
  long paintings = 0;
  Image* marks;
  Image* red_marks;
  Animation* ani_hacke;
  int cam_x, cam_y;
  int home_x, home_y;  // where the view starts, from the settings
  int size_x, size_y;
  int pos_x, pos_y;
  int end_x, end_y;
  Insel* insel;
  // The axe strip and the empty picture behind ani_hacke; the animation only borrows them.
  Image* axe_strip;
  Image* empty;
};

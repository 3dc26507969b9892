// The map view: scrolling within the island's diamond, the visible field range, the markers and the axe.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/camera.h"

#include "frame/config.h"
#include "frame/util.h"
#include "gfx/graphics.h"
#include "gfx/iso.h"
#include "island/island.h"
#include "world/objects.h"

#include <algorithm>

Camera::Camera(Insel* insel_)
    : karte(nullptr), own_karte(nullptr), painted(nullptr), marks(nullptr), red_marks(nullptr), ani_hacke(nullptr), cam_x(0), cam_y(0),
      size_x(0), size_y(0), pos_x(0), pos_y(0), end_x(0), end_y(0), insel(insel_), axe_strip(nullptr),
      empty(nullptr) {
  // Never the visible screen itself: under X11 the first video bitmap is the screen.
  karte = own_karte = create_offscreen_bitmap(VIEW_W, VIEW_H);
  if (!karte) fatalError("Unable to create the map view");
  clear_to_color(karte, makecol(0, 0, 0));
  painted = create_offscreen_bitmap(VIEW_W, VIEW_H);
  if (!painted) fatalError("Unable to create the map view");
  size_x = karte->w;
  size_y = karte->h;

  marks = new Image(pictureFile("baumarkierung"));
  red_marks = new Image(pictureFile("rote_baumarkierung"));
  axe_strip = new Image(pictureFile("mouse_abreissen"), 6);
  empty = new Image(pictureFile("empty"));
  ani_hacke = new Animation(axe_strip, empty, empty);
  ani_hacke->Set_count();
  ani_hacke->Set_ticks(5, 5);  // the axe rests a moment after each blow
  ani_hacke->Start_Animation();

  cam_x = home_x = get_config_int("camera", "camera_x", 3000);
  cam_y = home_y = get_config_int("camera", "camera_y", 0);
}

Camera::~Camera() {
  delete ani_hacke;
  delete marks;
  delete red_marks;
  delete axe_strip;
  delete empty;
  if (karte != own_karte) destroy_bitmap(karte);
  if (own_karte) destroy_bitmap(own_karte);
  if (painted) destroy_bitmap(painted);
}

static int apply_mode(int value, int p, int i) {
  if (i == -1) return value - p;
  if (i == 1) return value + p;
  if (i == 0) return p;
  return value;
}

// The four edges of the island's diamond as seen by the view's top-left corner. A view that has
// left the diamond is pushed back a step per call along the 2:1 slope rather than snapped, so a
// scroll into an edge simply stops there.
void Camera::Apply_x_limits() {
  if (cam_x < 0) cam_x = 0;
  if (cam_y < 1600 - cam_x / 2.0) cam_x += 4;
  if (cam_y > 6120 - cam_x / 2.0) cam_x -= 4;
  if (cam_y > cam_x / 2.0 + 2200) cam_x += 4;
  if (cam_y < cam_x / 2.0 - 2200) cam_x -= 4;
  if (cam_x > 7592) cam_x = 7592;
}

void Camera::Apply_y_limits() {
  if (cam_y < 0) cam_y = 0;
  if (cam_y < 1600 - cam_x / 2.0) cam_y += 2;
  if (cam_y > 6120 - cam_x / 2.0) cam_y -= 2;
  if (cam_y > cam_x / 2.0 + 2200) cam_y -= 2;
  if (cam_y < cam_x / 2.0 - 2200) cam_y += 2;
  if (cam_y > 3766) cam_y = 3766;
}

void Camera::Set_x(int p, int i) {
  cam_x = apply_mode(cam_x, p, i);
  Apply_x_limits();
}

void Camera::Set_y(int p, int i) {
  cam_y = apply_mode(cam_y, p, i);
  Apply_y_limits();
}

void Camera::Set_position(int x, int y) {
  Set_x(x, 0);
  Set_y(y, 0);
  for (int i = 0; i < 4096; i++) {
    const int ox = cam_x, oy = cam_y;
    Apply_x_limits();
    Apply_y_limits();
    if (cam_x == ox && cam_y == oy) break;
  }
}

void Camera::Draw_into_back_buffer(bool on) {
  into_back_buffer = on;
  Choose_karte();
}

void Camera::Choose_karte() {
  BITMAP* parent = into_back_buffer && screenbuffer && screenbuffer->w >= VIEW_LEFT + VIEW_W &&
                           screenbuffer->h >= VIEW_TOP + VIEW_H
                       ? screenbuffer
                       : nullptr;
  if (parent == karte_parent && (parent || karte == own_karte)) return;
  if (karte != own_karte) destroy_bitmap(karte);
  karte = own_karte;
  karte_parent = nullptr;
  if (!parent) return;
  if (BITMAP* place = create_sub_bitmap(parent, VIEW_LEFT, VIEW_TOP, VIEW_W, VIEW_H)) {
    karte = place;
    karte_parent = parent;
  }
}

void Camera::Draw_on_karte() {
  Choose_karte();  // the back buffer may have been made anew
  // The corners that bound the visible fields; the far ones reach a little past the view so
  // that pictures rising from just below its edge are not cut off.
  pos_x = insel->find_iso_x_position(cam_x, cam_y);
  if (pos_x == -1) pos_x = 0;
  pos_y = insel->find_iso_y_position(cam_x + size_x, cam_y);
  if (pos_y == -1) pos_y = 0;
  end_x = insel->find_iso_x_position(cam_x + size_x + 50, cam_y + size_y);
  if (end_x == -1) end_x = ISLAND_SIDE - 1;
  end_y = insel->find_iso_y_position(cam_x - 50, cam_y + size_y);
  if (end_y == -1) end_y = ISLAND_SIDE - 1;
  // Most frames show what the last one showed (animations move at 10 Hz, frames come at 30):
  // the fields are painted again only when the view moved or a field there looks different.
  const bool sameLooks = insel->Same_picture(looks, painted, pos_x, pos_y, end_x, end_y, cam_x, cam_y);
  const int range[4] = {pos_x, pos_y, end_x, end_y};
  const bool same = paintedValid && sameLooks && cam_x == painted_x && cam_y == painted_y &&
                    std::equal(range, range + 4, painted_range);
  if (same) {
    if (insel->Status_with_fields()) insel->Draw_status();
  } else {
    clear_to_color(painted, makecol(0, 0, 0));
    insel->Draw(painted, pos_x, pos_y, end_x, end_y, cam_x, cam_y);
    paintedValid = true;
    painted_x = cam_x;
    painted_y = cam_y;
    std::copy(range, range + 4, painted_range);
    paintings++;
  }
  blit(painted, karte, 0, 0, 0, 0, size_x, size_y);
}

InView Camera::Survey() const {
  InView v;
  // The fields that can reach the view, as Draw_on_karte bounds them, each counted when its
  // middle lies in the view.
  auto bound = [](int found, int otherwise) { return found == -1 ? otherwise : found; };
  const int x0 = bound(insel->find_iso_x_position(cam_x, cam_y), 0);
  const int y0 = bound(insel->find_iso_y_position(cam_x + size_x, cam_y), 0);
  const int x1 = bound(insel->find_iso_x_position(cam_x + size_x, cam_y + size_y), ISLAND_SIDE - 1);
  const int y1 = bound(insel->find_iso_y_position(cam_x, cam_y + size_y), ISLAND_SIDE - 1);
  long busyX = 0;
  int busy = 0;
  for (int x = x0; x <= x1; x++)
    for (int y = y0; y <= y1; y++) {
      const int vx = fieldPixelX(x, y) + 32 - cam_x, vy = fieldPixelY(x, y) + 16 - cam_y;
      if (vx < 0 || vx >= VIEW_W || vy < 0 || vy >= VIEW_H) continue;
      Feld* f = insel->Get_feld(x, y);
      if (!f) continue;
      v.fields++;
      const int kind = insel->Get_kind(x, y);
      if (kind == KIND_MEADOW && f->Get_owner() == 0) v.meadow++;
      if (isBuilding(kind) || hasRole(kind, KindRole::Road)) v.town++;
      if (isWorkplace(kind) && f->Get_arbeiter() > 0) {
        v.busy[kind]++;
        busyX += vx;
        busy++;
      }
    }
  v.busyX = busy > 0 ? static_cast<int>(busyX / busy) : VIEW_W / 2;
  return v;
}

int Camera::Draw_Markierungen(int schalter) {
  // The axe keeps its rhythm whether or not it is shown.
  ani_hacke->Tick();

  const int px = cam_x + mouseX() - VIEW_LEFT;
  const int py = cam_y + mouseY() - VIEW_TOP;
  int fx = insel->find_iso_x_position(px, py);
  int fy = insel->find_iso_y_position(px, py);
  // The axe marks what it would take down: the building the player sees under the pointer.
  if (schalter == 2) insel->Pick_seen(px, py, &fx, &fy);
  if (fx == -1 || fy == -1) return 0;
  if (schalter != 1 && schalter != 2) return 0;

  const int x = fieldPixelX(fx, fy) - cam_x;
  const int y = fieldPixelY(fx, fy) - cam_y;
  const int from_x = fx - 1 < 0 ? 0 : fx - 1;
  const int from_y = fy - 1 < 0 ? 0 : fy - 1;

  // The marked field and those just behind it are painted again, so a building standing in
  // front never hides the field the player is about to build on.
  insel->Draw(karte, from_x, from_y, fx, fy, cam_x, cam_y);
  if (schalter == 1) {
    marks->Draw(karte, x, y);
  } else {
    red_marks->Draw(karte, x, y);
    ani_hacke->Render(karte, x + 17, y - 40);
    ani_hacke->Reset_Animation_ticks();
  }
  return 0;
}

void Camera::Draw() {
  if (karte_parent) return;  // the view was painted in its place
  blit(karte, screenbuffer, 0, 0, VIEW_LEFT, VIEW_TOP, size_x, size_y);
  clear_to_color(karte, makecol(0, 0, 0));
}

void Camera::Clock_restarted() { ani_hacke->Clock_restarted(); }

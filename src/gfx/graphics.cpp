// Loading and drawing picture strips, and advancing sprites on the game clock.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gfx/graphics.h"

#include "frame/util.h"

#include <cstdlib>

Image::Image(const char* filename) : Image(filename, 1) {}

// Frames are equal slices of one strip, and a count below 1 counts as 1. The integer division
// drops leftover columns: a 200-pixel strip of 3 frames gives frames 66 wide, and columns 198 and
// 199 are never drawn. A 48-pixel-high picture gets offset_y 16, so it rises 16 rows above its
// drawing point.
Image::Image(const char* filename, int cnt) {
  bmp = load_video_bitmap(filename);
  count = cnt > 0 ? cnt : 1;
  w = bmp->w / count;
  h = bmp->h;
  offset_y = h - 32;
  // Each frame also as a run-length sprite: drawing it skips the masked runs instead of testing
  // every pixel, with the same pixels as a masked blit of the frame.
  for (int i = 0; i < count; i++) {
    BITMAP* sub = create_sub_bitmap(bmp, i * w, 0, w, h);
    // A null entry (no sub-bitmap) makes Draw fall back to masked_blit for that frame.
    runs.push_back(sub ? get_rle_sprite(sub) : nullptr);
    if (sub) destroy_bitmap(sub);
  }
}

Image::~Image() {
  for (RLE_SPRITE* r : runs)
    if (r) destroy_rle_sprite(r);
  if (bmp) destroy_bitmap(bmp);
}

void Image::Draw(BITMAP* dest, int x, int y) { Draw(dest, x, y, 0); }

void Image::Draw(BITMAP* dest, int x, int y, int index) {
  if (index >= count || index < 0) index = 0;
  // The run-length sprite is used only when the target has the picture's colour depth, which
  // draw_rle_sprite needs. Any other target gets the masked blit.
  if (runs[index] && bitmap_color_depth(dest) == bitmap_color_depth(bmp))
    draw_rle_sprite(dest, runs[index], x, y - offset_y);
  else
    masked_blit(bmp, dest, index * w, 0, x, y - offset_y, w, h);
}

bool Image::Covers(int dx, int dy, int index) const {
  if (index >= count || index < 0) index = 0;
  // Turns an offset from the drawing point into a picture pixel. With h 48 (offset_y 16), dy = -16
  // is row 0 of the frame.
  const int px = dx, py = dy + offset_y;
  if (px < 0 || px >= w || py < 0 || py >= h) return false;
  return getpixel(bmp, index * w + px, py) != bitmap_mask_color(bmp);
}

void Image::Draw_ani(BITMAP* dest, int x, int y, int index) {
  Draw(dest, x, y, 0);
  Draw(dest, x, y, index);
}

Animation::Animation(Image* fg, Image* bg, Image* oc)
    : frames(fg), background(bg), owner_color(oc), curFrame(0), count(1),
      needsRefresh(clockCounter.load()), useAni(1), isAnimating(true) {
  for (auto& f : frameInfo) f = 1;
}

// Moves at most one frame per call, however late it is. The due time grows by the duration of the
// frame being left. While stopped, time still advances but the frame stays.
void Animation::Tick() {
  if (needsRefresh > clockCounter.load()) return;
  needsRefresh += frameInfo[curFrame];
  if (isAnimating) curFrame++;
  if (curFrame >= count) curFrame = 0;
}

void Animation::Render(BITMAP* dst, int dst_x, int dst_y) {
  if (!isAnimating) {
    background->Draw(dst, dst_x, dst_y);
    frames->Draw(dst, dst_x, dst_y);
    owner_color->Draw(dst, dst_x, dst_y);
  } else if (useAni == 1) {
    background->Draw(dst, dst_x, dst_y);
    frames->Draw(dst, dst_x, dst_y, curFrame);
    owner_color->Draw(dst, dst_x, dst_y, curFrame);
  } else if (useAni == 2) {
    background->Draw(dst, dst_x, dst_y);
    frames->Draw_ani(dst, dst_x, dst_y, curFrame);
    owner_color->Draw(dst, dst_x, dst_y, curFrame);
  }
}

// Follows Render's layer order in reverse: the owner colour is painted last, so it is tested
// first.
Animation::Layer Animation::Layer_at(int dx, int dy) const {
  // The layers and frames exactly as Render paints them, the last one first.
  if (isAnimating && useAni != 1 && useAni != 2) return NO_LAYER;
  // A stopped sprite is rendered with frame 0 of every layer.
  const int frame = isAnimating ? curFrame : 0;
  if (owner_color->Covers(dx, dy, frame)) return OWNER;
  if (frames->Covers(dx, dy, frame)) return PICTURE;
  if (isAnimating && useAni == 2 && frames->Covers(dx, dy, 0)) return PICTURE;
  if (background->Covers(dx, dy, 0)) return GROUND;
  return NO_LAYER;
}

void Animation::Set_ticks(int t) {
  for (auto& f : frameInfo) f = static_cast<int16_t>(t);
}

void Animation::Set_ticks(int t, int frm) {
  if (frm >= 0 && frm < MAX_FRAMES) frameInfo[frm] = static_cast<int16_t>(t);
}

void Animation::Set_count() { Set_count(frames->Get_count()); }

// Keeps count in 1..MAX_FRAMES, so frameInfo[curFrame] in Tick stays in bounds.
void Animation::Set_count(int cnt) {
  if (cnt > MAX_FRAMES) cnt = MAX_FRAMES;
  if (cnt < 1) cnt = 1;
  count = cnt;
  if (curFrame >= count) curFrame = 0;
}

// Pushes the next step 0 to 49 clock ticks later.
void Animation::Wait_random_time() { needsRefresh += rand() % 50; }

void Animation::Stop_Animation() {
  isAnimating = false;
  curFrame = 0;
}

int Animation::Reset_Animation_ticks() {
  if (frameInfo[0] <= 0) return 1;  // a non-positive step would never catch up
  while (needsRefresh + frameInfo[0] < clockCounter.load()) needsRefresh += frameInfo[0];
  return 1;
}

void Animation::Clock_restarted() {
  const int now = clockCounter.load();
  if (needsRefresh > now) needsRefresh = now;
}

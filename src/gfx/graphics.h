// Pictures (one file, one picture or a strip of frames) and the three-layer field sprites.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

class Image {
 public:
  explicit Image(const char* filename);
  Image(const char* filename, int cnt);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Frame 0 with its bottom 32 rows at (x, y): taller pictures rise above that point.
  void Draw(BITMAP* dest, int x, int y);
  // Frame `index`; an index past the last frame draws frame 0.
  void Draw(BITMAP* dest, int x, int y, int index);
  // Frame 0, then frame `index` over it: strips whose frames 1.. hold only the moving parts.
  void Draw_ani(BITMAP* dest, int x, int y, int index);
  // Whether Draw(dest, x, y, index) paints the pixel (x + dx, y + dy) (not the mask colour).
  bool Covers(int dx, int dy, int index) const;
  int Get_count() const { return count; }
  int Get_w() const { return w; }
  int Get_h() const { return h; }
  BITMAP* Get_bitmap() const { return bmp; }

 private:
  int w;         // width of one frame in pixels
  int h;         // height of the picture
  int offset_y;  // h - 32: how far the picture rises above its drawing position
  int count;     // frames in the strip
  BITMAP* bmp;
  std::vector<RLE_SPRITE*> runs;  // each frame run-length coded, for drawing
};

class Animation {
 public:
  // The pictures are borrowed; they outlive every sprite that shows them.
  Animation(Image* fg, Image* bg, Image* oc);

  void Tick();
  void Render(BITMAP* dst, int dst_x, int dst_y);
  // What Render(dst, x, y) paints last at (x + dx, y + dy): its layer, or NO_LAYER.
  enum Layer { NO_LAYER, GROUND, PICTURE, OWNER };
  Layer Layer_at(int dx, int dy) const;
  void Set_ticks(int t);
  void Set_ticks(int t, int frm);
  void Set_count();
  void Set_count(int cnt);
  void Set_useAni(int num) { useAni = num; }
  void Wait_random_time();
  void Stop_Animation();
  void Start_Animation() { isAnimating = true; }
  int Reset_Animation_ticks();
  // After the clock was set back (a game was loaded), a step due later than now is due now:
  // otherwise the sprite would stand still for as long as the clock had run.
  void Clock_restarted();
  Image* Get_foreground() const { return frames; }
  // Everything Render's picture depends on: two sprites with the same look draw the same pixels.
  // The frames are the ones drawn (an index past a picture's last frame draws its frame 0), so a
  // sprite stepping through frames its one-frame picture lacks keeps its look.
  struct Look {
    const Image* frames;
    const Image* background;
    const Image* owner_color;
    int frame;       // the frame of `frames` drawn; -1 while not animating (frame 0 alone)
    int ownerFrame;  // the frame of `owner_color` drawn
    int useAni;      // 0 while not animating
    bool operator==(const Look& o) const {
      return frames == o.frames && background == o.background && owner_color == o.owner_color && frame == o.frame &&
             ownerFrame == o.ownerFrame && useAni == o.useAni;
    }
  };
  Look Get_look() const {
    if (!isAnimating) return {frames, background, owner_color, -1, 0, 0};
    const int drawn = curFrame >= 0 && curFrame < frames->Get_count() ? curFrame : 0;
    const int owner = curFrame >= 0 && curFrame < owner_color->Get_count() ? curFrame : 0;
    return {frames, background, owner_color, drawn, owner, useAni};
  }
  // Sets the frame and its due time at once: the island replays the ticks of sprites it skipped.
  void Set_timing(int needsRefresh_, int curFrame_) {
    needsRefresh = needsRefresh_;
    curFrame = curFrame_;
  }

  // Read access for tests and the save code.
  int Get_curFrame() const { return curFrame; }
  int Get_frame_count() const { return count; }
  int Get_needsRefresh() const { return needsRefresh; }
  bool Is_animating() const { return isAnimating; }
  int Get_useAni() const { return useAni; }
  int Get_ticks(int frm) const { return frameInfo[frm]; }

  static const int MAX_FRAMES = 40;

 private:
  Image* frames;
  Image* background;
  Image* owner_color;
  int curFrame;
  int count;         // frames in the cycle, at most MAX_FRAMES
  int needsRefresh;  // clockCounter value at which the next frame step is due
  int useAni;        // 1: plain frames, 2: frame 0 under the current frame
  bool isAnimating;
  int16_t frameInfo[MAX_FRAMES];  // duration of each frame in tenths of a second
};

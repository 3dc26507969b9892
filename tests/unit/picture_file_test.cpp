// Picture files are checked before the library loads them: damaged and crafted headers are
// refused with a reason (the library's loader would crash, overflow or allocate without bound).
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/picture_file.h"
#include "gfx/font_file.h"
#include "support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Writes v least-significant byte first into four existing bytes; b must already be at least at +
// 4 long, since operator[] does not grow it.
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(PictureFile, CraftedBmpHeadersAreRefusedWithAReason) {
  startHeadlessAllegro();
  ScratchGame g;
  // A 24-bit picture 8 wide and 4 high: 8 × 3 = 24 bytes per row needs no padding, so the file is
  // a 54-byte header plus 96 pixel bytes.
  BITMAP* b = create_bitmap_ex(24, 8, 4);
  clear_to_color(b, makecol_depth(24, 200, 100, 50));
  save_bitmap("data/p.bmp", b, nullptr);
  destroy_bitmap(b);
  const std::string good = readFile("data/p.bmp");
  ASSERT_EQ(good.size(), 54u + 8 * 3 * 4);

  const struct {
    const char* what;
    // In the BMP header, offset 10 holds where the pixels start, 18 the width, 22 the height and
    // 30 the compression.
    size_t at;       // where a long is written, or 0 for the cases below
    uint32_t value;
    const char* reason;  // "" for a picture that loads
  } cases[] = {
      {"as saved", 0, 0, ""},
      {"height 0x80000004 (crashed the loader)", 22, 0x80000004u, "must be positive"},
      {"8 x 7,995,396 (took seconds and hundreds of MB)", 22, 7995396, "larger than 4096"},
      {"a width that wraps the size computation", 18, 0x40000001u, "larger than 4096"},
      {"height 0", 22, 0, "must be positive"},
      {"RLE compression", 30, 1, "compressed BMP"},
      {"pixels said to start far away", 10, 0x7FFFFFF0u, "starts at byte"},
      {"a big picture in a small file", 22, 4096, "cut short"},
  };
  // Each case starts again from the good bytes, so only one field differs at a time.
  for (const auto& c : cases) {
    std::string bytes = good;
    if (c.at) put32(bytes, c.at, c.value);
    g.writeFile("data/p.bmp", bytes);
    std::string reason;
    BITMAP* picture = loadPictureFile("data/p.bmp", &reason);
    // An empty reason means the picture must load at its width of 8.
    if (*c.reason == '\0') {
      ASSERT_NE(picture, nullptr) << c.what << ": " << reason;
      EXPECT_EQ(picture->w, 8);
      destroy_bitmap(picture);
    } else {
      EXPECT_EQ(picture, nullptr) << c.what;
      // Only part of the reason is compared, so its wording may grow.
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
  }

  std::string cut = good;
  cut.pop_back();
  g.writeFile("data/p.bmp", cut);
  EXPECT_NE(checkPictureFile("data/p.bmp").find("cut short"), std::string::npos);
  std::string depth = good;
  // Byte 28 is the BMP bits-per-pixel field.
  depth[28] = 7;
  g.writeFile("data/p.bmp", depth);
  EXPECT_NE(checkPictureFile("data/p.bmp").find("7 bits"), std::string::npos);
  // Only the two-byte magic is swapped.
  g.writeFile("data/p.bmp", "MB" + good.substr(2));
  EXPECT_EQ(checkPictureFile("data/p.bmp"), "not a BMP picture");
  // The extension is refused by name even though the bytes are a valid BMP.
  g.writeFile("data/p.pcx", good);
  EXPECT_EQ(checkPictureFile("data/p.pcx"), "only BMP and TGA pictures are read");
  // A missing file reports the system's error text.
  EXPECT_EQ(checkPictureFile("data/none.bmp"), "No such file or directory");
}

TEST(FontFile, CutOrAlteredFontFilesAreRefusedBeforeTheLoaderSeesThem) {
  startHeadlessAllegro();
  const std::string small = readFile(std::string(VANTORRA_BUILD_DATA_DIR) + "/comic_small.dat");
  const std::string large = readFile(std::string(VANTORRA_BUILD_DATA_DIR) + "/comic_font.dat");
  ASSERT_GT(small.size(), 1000u);
  ScratchGame g;
  // Writes the bytes to a fixed scratch name and checks them, with or without a palette expected.
  auto check = [&](const std::string& bytes, bool palette) {
    g.writeFile("data/f.dat", bytes);
    return checkFontFile("data/f.dat", palette);
  };
  EXPECT_EQ(check(small, false), "");
  EXPECT_EQ(check(large, true), "");
  // The loader of the library crashed on each of these.
  for (size_t n : {size_t(3), size_t(100), size_t(1000), small.size() - 1})
    EXPECT_NE(check(small.substr(0, n), false), "") << n << " bytes";
  std::string twoSizes = small;
  twoSizes[45] = static_cast<char>(0xFE);
  EXPECT_EQ(check(twoSizes, false), "object 0 has two different sizes");
  // The small font file holds only the font, so asking for a palette as well refuses it.
  EXPECT_EQ(check(small, true), "the file holds 1 objects, not a font and a palette");  // the palette is missing
  EXPECT_EQ(check("plain text", false), "not a datafile");
  EXPECT_EQ(checkFontFile("data/none.dat", false), "No such file or directory");
}

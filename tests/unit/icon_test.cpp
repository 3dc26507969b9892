// The desktop icons from the picture generator: PNGs from 16 to 256 pixels, transparent around the island, the same on every run.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads four bytes at the offset as a big-endian unsigned number, the byte order PNG uses for
// chunk lengths and header fields; the caller must make sure at+4 lies inside the string.
uint32_t be32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; k++) v = v << 8 | static_cast<unsigned char>(s[at + k]);
  return v;
}

// The alpha channel of an unfiltered RGBA PNG with a single IDAT chunk, as our writer makes them.
std::vector<unsigned char> alphaOf(const std::string& png, int size) {
  // Starts past the 8-byte PNG signature; every chunk then holds a 4-byte length, a 4-byte type,
  // the data and a 4-byte CRC.
  size_t at = 8;
  std::string idat;
  while (at + 8 <= png.size()) {
    const uint32_t len = be32(png, at);
    // A later IDAT would overwrite an earlier one, so only the single-IDAT layout gives the whole
    // image.
    if (png.compare(at + 4, 4, "IDAT") == 0) idat = png.substr(at + 8, len);
    // Skips length, type and CRC (12 bytes) plus the data.
    at += 12 + len;
  }
  // Each row is one filter byte followed by 4 bytes per pixel; for size 16 that is 16 * 65 = 1040
  // bytes.
  std::vector<unsigned char> raw(static_cast<size_t>(size) * (1 + size * 4));
  uLongf rawSize = raw.size();
  // On a zlib error or a size mismatch the empty result fails the size check in the test.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
      rawSize != raw.size())
    return {};
  std::vector<unsigned char> alpha;
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) alpha.push_back(raw[static_cast<size_t>(y) * (1 + size * 4) + 1 + x * 4 + 3]);
  return alpha;
}

TEST(Icon, IslandOnTransparentGroundAtEverySize) {
  char templ[] = "/tmp/vantorra-icon-XXXXXX";
  const std::string dir = ::mkdtemp(templ);
  // The trailing space separates the flag from the output directory appended below.
  const std::string tool = VANTORRA_BINARY_DIR "/tools/artgen/vantorra-artgen --icons ";
  fs::create_directories(dir + "/a");
  fs::create_directories(dir + "/b");
  // Two runs into separate directories, so the files can be compared byte for byte.
  ASSERT_EQ(std::system((tool + dir + "/a").c_str()), 0) << "the generator failed";
  ASSERT_EQ(std::system((tool + dir + "/b").c_str()), 0) << "the generator failed on the second run";
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string name = "/vantorra-" + std::to_string(size) + ".png";
    const std::string png = readFile(dir + "/a" + name);
    // Past the 8-byte signature and the 25-byte IHDR chunk, so the header fields read below exist.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width sits at byte 16 (signature 8, length 4, type 4), height right after it at byte 20.
    EXPECT_EQ(be32(png, 16), static_cast<uint32_t>(size));
    EXPECT_EQ(be32(png, 20), static_cast<uint32_t>(size));
    // Byte 24 is bit depth, byte 25 colour type; 6 means RGB with alpha.
    EXPECT_EQ(png[25], 6) << "not RGBA";
    EXPECT_EQ(png, readFile(dir + "/b" + name)) << "not the same on every run";
    const std::vector<unsigned char> alpha = alphaOf(png, size);
    ASSERT_EQ(alpha.size(), static_cast<size_t>(size * size));
    EXPECT_EQ(alpha[0], 0) << "the corner is not transparent";
    EXPECT_EQ(alpha[(size / 2) * size + size / 2], 255) << "the middle is not drawn";
    int drawn = 0;
    for (unsigned char a : alpha) drawn += a ? 1 : 0;
    // Any nonzero alpha counts as drawn; for size 16 the count must lie strictly between 85 and
    // 230 of 256 pixels.
    EXPECT_GT(drawn, size * size / 3);
    EXPECT_LT(drawn, size * size * 9 / 10);
  }
  fs::remove_all(dir);
}

}  // namespace

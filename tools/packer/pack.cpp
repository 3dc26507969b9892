// Build tool: writes a file into the library's compressed packfile format (what the game unpacks).
// SPDX-License-Identifier: GPL-2.0-or-later
#include <allegro.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantorra-pack SOURCE TARGET.ani\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "vantorra-pack: cannot read %s\n", argv[1]);
    return 1;
  }
  PACKFILE* out = pack_fopen(argv[2], "wp");
  if (!out) {
    std::fclose(in);
    std::fprintf(stderr, "vantorra-pack: cannot create %s\n", argv[2]);
    return 1;
  }
  int c;
  int rc = 0;
  while ((c = std::fgetc(in)) != EOF) {
    if (pack_putc(c, out) != c) {
      std::fprintf(stderr, "vantorra-pack: write error on %s\n", argv[2]);
      rc = 1;
      break;
    }
  }
  std::fclose(in);
  pack_fclose(out);
  return rc;
}

// The fuzz targets' shared environment: headless library, private data folder, quiet console.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "frame/config.h"
#include "gui/unpack.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string folder;

// Takes everything and keeps nothing, so a script that writes without end costs no memory.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c == EOF ? 0 : c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

void cleanUp() {
  std::error_code ec;
  if (!folder.empty()) fs::remove_all(folder, ec);
}

}  // namespace

void startGameEnvironment() {
  static bool started = false;
  if (started) return;
  started = true;
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
  set_color_depth(32);

  // Memory-backed when the machine has it: the targets write a file per input.
  char pattern[] = "/dev/shm/vantorra-fuzz-XXXXXX";
  char pattern2[] = "/tmp/vantorra-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  if (!dir) dir = ::mkdtemp(pattern2);
  if (!dir) std::abort();
  folder = dir;
  std::atexit(cleanUp);
  fs::copy(VANTORRA_BUILD_DATA_DIR, folder + "/data", fs::copy_options::recursive);
  fs::current_path(folder);

  selectGameConfig();
  UnpackAllFiles();
  // The console is the game's; the fuzzer reports on standard error through its own writes.
  std::cout.rdbuf(&nullBuffer);
  std::cerr.rdbuf(&nullBuffer);
}

void writeDataFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Headless library start and scratch data folders for the unit tests.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

void startHeadlessAllegro() {
  static bool started = false;
  // A failed install throws before the flag is set, so a later call tries again.
  if (started) return;
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) throw std::runtime_error("cannot start allegro");
  set_color_depth(32);
  started = true;
}

ScratchGame::ScratchGame() {
  // mkdtemp rewrites the XXXXXX in place, which is why the template is a writable array.
  char templ[] = "/tmp/vantorra-test-XXXXXX";
  const char* made = ::mkdtemp(templ);
  if (!made) throw std::runtime_error("mkdtemp failed");
  dir_ = made;
  fs::copy(VANTORRA_BUILD_DATA_DIR, dir_ + "/data", fs::copy_options::recursive);
  oldCwd_ = fs::current_path().string();
  // The working directory changes last, only after the copy succeeded.
  fs::current_path(dir_);
}

ScratchGame::~ScratchGame() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing, even when the folder is already
  // gone.
  fs::current_path(oldCwd_, ec);
  fs::remove_all(dir_, ec);
}

void ScratchGame::writeFile(const std::string& relative, const std::string& text) const {
  const fs::path p = fs::path(dir_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

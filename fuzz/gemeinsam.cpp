// The fuzz targets' shared environment: headless library, private data folder, quiet console.
#include "gemeinsam.h"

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

std::string ordner;

// Takes everything and keeps nothing, so a script that writes without end costs no memory.
class Schlucker : public std::streambuf {
 protected:
  int overflow(int c) override { return c == EOF ? 0 : c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
Schlucker schlucker;

void aufraeumen() {
  std::error_code ec;
  if (!ordner.empty()) fs::remove_all(ordner, ec);
}

}  // namespace

void starteSpielumgebung() {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
  set_color_depth(32);

  // Memory-backed when the machine has it: the targets write a file per input.
  char vorlage[] = "/dev/shm/vantorra-fuzz-XXXXXX";
  char vorlage2[] = "/tmp/vantorra-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(vorlage);
  if (!dir) dir = ::mkdtemp(vorlage2);
  if (!dir) std::abort();
  ordner = dir;
  std::atexit(aufraeumen);
  fs::copy(VANTORRA_BUILD_DATA_DIR, ordner + "/data", fs::copy_options::recursive);
  fs::current_path(ordner);

  selectGameConfig();
  UnpackAllFiles();
  // The console is the game's; the fuzzer reports on standard error through its own writes.
  std::cout.rdbuf(&schlucker);
  std::cerr.rdbuf(&schlucker);
}

void schreibeDatei(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Reading a slot file into the island and writing the island safely into a slot file.
#include "saves/saves.h"

#include "frame/files.h"
#include "frame/paths.h"
#include "saves/format.h"
#include "world/world.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int scheitern(std::string* grund, const std::string& text) {
  if (grund) *grund = text;
  return 0;
}

std::string systemFehler() { return std::strerror(errno ? errno : EIO); }

// A file in memory for Allegro's writing routines: what is put goes to the end of a vector.
using Buffer = std::vector<unsigned char>;
int put(int c, void* v) {
  static_cast<Buffer*>(v)->push_back(static_cast<unsigned char>(c));
  return c & 0xFF;
}
long putMany(const void* p, long n, void* v) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  static_cast<Buffer*>(v)->insert(static_cast<Buffer*>(v)->end(), b, b + n);
  return n;
}
int none(void*) { return EOF; }
int noneBack(int, void*) { return EOF; }
long readNone(void*, long, void*) { return 0; }
int seekNowhere(void*, int) { return -1; }
int yes(void*) { return 1; }
int no(void*) { return 0; }
const PACKFILE_VTABLE IN_MEMORY = {no, none, noneBack, readNone, put, putMany, seekNowhere, yes, no};

// The file a slot stands for: a slot that is a symbolic link is its target (which may not exist
// yet), so that the save goes where the link points and the link stays. False when it cannot be
// followed (errno says why).
bool linkTarget(const std::string& slot, std::string& target) {
  target = slot;
  for (int depth = 0; depth < 40; depth++) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> text(4096);
    const ssize_t n = ::readlink(target.c_str(), text.data(), text.size());
    if (n <= 0) return false;
    if (static_cast<size_t>(n) >= text.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(text.data(), static_cast<size_t>(n));
    const size_t cut = target.rfind('/');
    target = next[0] == '/' || cut == std::string::npos ? next : target.substr(0, cut + 1) + next;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

int open(Insel* insel, const char* nummer, std::string* grund) {
  const std::string pfad = resolvePath(nummer ? nummer : "");
  struct stat st;
  if (::stat(pfad.c_str(), &st) != 0) return scheitern(grund, "cannot open it: " + systemFehler());
  if (!S_ISREG(st.st_mode)) return scheitern(grund, "it is not a file");
  errno = 0;
  PACKFILE* datei = pack_fopen(pfad.c_str(), "rb");
  if (!datei) return scheitern(grund, "cannot open it: " + systemFehler());
  char name[spielstand::NAME];
  const long gelesen = pack_fread(name, spielstand::NAME, datei);
  int ok = 0;
  if (gelesen != spielstand::NAME)
    scheitern(grund, spielstand::laengenFehler(gelesen < 0 ? 0 : gelesen));
  else
    ok = insel->Inseldaten_laden(datei, grund);
  pack_fclose(datei);
  return ok;
}

int schreibeSpielstand(Insel* insel, const char* nummer, const char* name, std::string* grund) {
  const std::string slot = resolvePath(nummer ? nummer : "");
  std::string ziel;
  if (!linkTarget(slot, ziel)) return scheitern(grund, "cannot follow the link " + slot + ": " + systemFehler());
  // A slot the player made read-only is kept; the mode bits decide, as root may write anything.
  struct stat old;
  const bool existed = ::lstat(ziel.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (existed && ((old.st_mode & 0222) == 0 || ::access(ziel.c_str(), W_OK) != 0))
    return scheitern(grund, "the file is read-only and stays as it is");

  // The whole file is made in memory and checked as a load checks it, before the disk sees it.
  Buffer bytes;
  bytes.reserve(spielstand::LAENGE);
  PACKFILE* datei = pack_fopen_vtable(&IN_MEMORY, &bytes);
  if (!datei) return scheitern(grund, "out of memory");
  // The name ends with a zero byte when shorter than 10; the bytes after it are 0.
  char kopf[spielstand::NAME] = {0};
  for (size_t i = 0; name && i < sizeof kopf && name[i]; i++) kopf[i] = name[i];
  pack_fwrite(kopf, sizeof kopf, datei);
  insel->Inseldaten_speichern(datei);
  pack_fclose(datei);
  const std::string fault = bytes.size() == static_cast<size_t>(spielstand::LAENGE)
                                ? spielstand::pruefeRumpf(bytes.data() + spielstand::NAME)
                                : spielstand::laengenFehler(static_cast<long>(bytes.size()));
  if (!fault.empty()) return scheitern(grund, "it would not load: " + fault);

  // A new file of this writer's own beside the target, made without following a link there,
  // then renamed over it; the first failed write ends it with the system's reason.
  std::string why;
  const std::string text(bytes.begin(), bytes.end());
  if (!replaceFile(ziel, text, &why, ".tmp")) return scheitern(grund, why);
  return 1;
}

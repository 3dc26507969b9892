// Reading a slot file into the island, writing the island safely into a slot file, and a slot's name.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "saves/saves.h"

#include "frame/files.h"
#include "frame/paths.h"
#include "world/save_layout.h"
#include "island/island.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int fail(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
  return 0;
}

std::string systemError() { return std::strerror(errno ? errno : EIO); }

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

int open(Insel* insel, const char* nummer, std::string* reason) {
  const std::string path = resolvePath(nummer ? nummer : "");
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return fail(reason, "cannot open it: " + systemError());
  if (!S_ISREG(st.st_mode)) return fail(reason, "it is not a file");
  errno = 0;
  PACKFILE* file = pack_fopen(path.c_str(), "rb");
  if (!file) return fail(reason, "cannot open it: " + systemError());
  char name[savefile::NAME];
  const long got = pack_fread(name, savefile::NAME, file);
  int ok = 0;
  if (got != savefile::NAME)
    fail(reason, savefile::lengthProblem(got < 0 ? 0 : got));
  else
    ok = insel->Inseldaten_laden(file, reason);
  pack_fclose(file);
  return ok;
}

int writeSaveFile(Insel* insel, const char* nummer, const char* name, std::string* reason) {
  const std::string slot = resolvePath(nummer ? nummer : "");
  std::string target;
  if (!linkTarget(slot, target)) return fail(reason, "cannot follow the link " + slot + ": " + systemError());
  // A slot the player made read-only is kept; the mode bits decide, as root may write anything.
  struct stat old;
  const bool existed = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (existed && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return fail(reason, "the file is read-only and stays as it is");

  // The whole file is made in memory and checked as a load checks it, before the disk sees it.
  Buffer bytes;
  bytes.reserve(savefile::LENGTH);
  PACKFILE* file = pack_fopen_vtable(&IN_MEMORY, &bytes);
  if (!file) return fail(reason, "out of memory");
  // The name ends with a zero byte when shorter than 10; the bytes after it are 0.
  char header[savefile::NAME] = {0};
  for (size_t i = 0; name && i < sizeof header && name[i]; i++) header[i] = name[i];
  pack_fwrite(header, sizeof header, file);
  insel->Inseldaten_speichern(file);
  pack_fclose(file);
  const std::string fault = bytes.size() == static_cast<size_t>(savefile::LENGTH)
                                ? savefile::checkBody(bytes.data() + savefile::NAME)
                                : savefile::lengthProblem(static_cast<long>(bytes.size()));
  if (!fault.empty()) return fail(reason, "it would not load: " + fault);

  // A new file of this writer's own beside the target, made without following a link there,
  // then renamed over it; the first failed write ends it with the system's reason.
  std::string why;
  const std::string text(bytes.begin(), bytes.end());
  if (!replaceFile(target, text, &why, ".tmp")) return fail(reason, why);
  return 1;
}

void readSaveName(const char* file, char name[SAVE_NAME_SIZE]) {
  std::memset(name, ' ', SAVE_NAME_SIZE - 1);
  name[SAVE_NAME_SIZE - 1] = 0;
  const std::string path = resolvePath(file);
  PACKFILE* f = pack_fopen(path.c_str(), "rb");
  if (!f) return;
  pack_fread(name, SAVE_NAME_SIZE - 1, f);
  pack_fclose(f);
}

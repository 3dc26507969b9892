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

// A file in memory for Allegro's reading routines: what is read comes from a string.
struct Reading {
  const std::string* bytes;
  size_t at;
};
int getOne(void* v) {
  Reading* r = static_cast<Reading*>(v);
  return r->at < r->bytes->size() ? static_cast<unsigned char>((*r->bytes)[r->at++]) : EOF;
}
long getMany(void* p, long n, void* v) {
  Reading* r = static_cast<Reading*>(v);
  const long left = static_cast<long>(r->bytes->size() - r->at), got = n < left ? n : left;
  std::memcpy(p, r->bytes->data() + r->at, static_cast<size_t>(got));
  r->at += static_cast<size_t>(got);
  return got;
}
int atEnd(void* v) { return static_cast<Reading*>(v)->at >= static_cast<Reading*>(v)->bytes->size(); }
int putNone(int, void*) { return EOF; }
long writeNone(const void*, long, void*) { return 0; }
const PACKFILE_VTABLE FROM_MEMORY = {no, getOne, noneBack, getMany, putNone, writeNone, seekNowhere, atEnd, no};

}  // namespace

int open(Insel* insel, const char* nummer, std::string* reason) {
  const std::string path = resolvePath(nummer ? nummer : "");
  // Read once, without waiting on a FIFO: one byte more than a save has tells a longer file.
  std::string bytes, why;
  if (!readAtMost(path, &bytes, savefile::LENGTH + 1, &why))
    return fail(reason, why == NOT_A_FILE ? why : "cannot open it: " + why);
  Reading source{&bytes, 0};
  PACKFILE* file = pack_fopen_vtable(&FROM_MEMORY, &source);
  if (!file) return fail(reason, "out of memory");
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

bool makeSaveBytes(Insel* insel, const char* name, std::string* bytes, std::string* reason) {
  // The whole file is made in memory and checked as a load checks it, before the disk sees it.
  Buffer made;
  made.reserve(savefile::LENGTH);
  PACKFILE* file = pack_fopen_vtable(&IN_MEMORY, &made);
  if (!file) return fail(reason, "out of memory");
  // The name ends with a zero byte when shorter than 10; the bytes after it are 0.
  char header[savefile::NAME] = {0};
  for (size_t i = 0; name && i < sizeof header && name[i]; i++) header[i] = name[i];
  pack_fwrite(header, sizeof header, file);
  insel->Inseldaten_speichern(file);
  pack_fclose(file);
  const std::string fault = made.size() == static_cast<size_t>(savefile::LENGTH)
                                ? savefile::checkBody(made.data() + savefile::NAME)
                                : savefile::lengthProblem(static_cast<long>(made.size()));
  if (!fault.empty()) return fail(reason, "it would not load: " + fault);
  bytes->assign(made.begin(), made.end());
  return true;
}

int writeSaveBytes(const char* nummer, const std::string& bytes, std::string* reason) {
  // A slot that is a link is written where it points, and only into a plain file.
  NewFile out(resolvePath(nummer ? nummer : ""), Written::Slot);
  if (!out.ok()) return fail(reason, out.error());
  const std::string& target = out.target();
  // A slot the player made read-only is kept; the mode bits decide, as root may write anything.
  struct stat old;
  const bool existed = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (existed && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return fail(reason, "the file is read-only and stays as it is");
  std::string why;
  out.write(bytes);
  if (!out.commit(&why)) return fail(reason, why);
  return 1;
}

int writeSaveFile(Insel* insel, const char* nummer, const char* name, std::string* reason) {
  std::string bytes;
  if (!makeSaveBytes(insel, name, &bytes, reason)) return 0;
  return writeSaveBytes(nummer, bytes, reason);
}

void readSaveName(const char* file, char name[SAVE_NAME_SIZE]) {
  std::memset(name, ' ', SAVE_NAME_SIZE - 1);
  name[SAVE_NAME_SIZE - 1] = 0;
  // A slot that is no plain file (a FIFO would hold the menu forever) shows a blank name.
  std::string bytes;
  if (!readAtMost(resolvePath(file), &bytes, SAVE_NAME_SIZE - 1)) return;
  std::memcpy(name, bytes.data(), bytes.size());
}

SlotInfo slotInfo(const char* file) {
  SlotInfo info;
  const std::string path = resolvePath(file);
  struct stat st;
  // A link to a save counts as the save; anything but a plain file is no save.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return info;
  std::string bytes;
  if (!readAtMost(path, &bytes, SAVE_NAME_SIZE - 1)) return info;
  info.empty = false;
  std::memcpy(info.name, bytes.data(), bytes.size());
  info.saved = st.st_mtime;
  return info;
}

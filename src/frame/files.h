// Whole files read and replaced safely: a file the game writes is either the old one or the whole new one.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// What "not a plain file" reads as in every message about a file the game reads or writes.
#define NOT_A_FILE "it is not a file"

// Every kind of file the game or vantorra-sim writes. Each is written by `NewFile` (below), the
// one routine that makes files: its row in WRITTEN says whether a link in its place is followed.
// `Private` is vantorra-sim's own temporary folder in $TMPDIR (made by mkdtemp, never a file).
enum class Written { Slot, Settings, Language, Broken, Stamp, Installed, Unpacked, Screenshot, Output, Private };

struct WrittenRow {
  Written kind;
  // Where it lives, relative to the game folder: names or patterns, or a description in
  // parentheses of a rule of its own ("" when anywhere: a name on a command line).
  const char* names;
  // Its temporary file is NAME + tag + the writer's process id.
  const char* tag;
  // A link in its place is followed to the plain file it names (which is then written), or
  // else replaced by the new file. Nothing is ever written into something that is no plain file.
  bool throughLink;
};
extern const WrittenRow WRITTEN[];
extern const size_t WRITTEN_COUNT;
const WrittenRow& writtenRow(Written kind);

// Opens `path` for reading without waiting (a FIFO would block) and only when the open file is a
// plain file; the descriptor then blocks as usual. -1 with the reason in `error` otherwise
// (NOT_A_FILE for a FIFO, a device or a socket).
int openPlainFile(const std::string& path, std::string* error = nullptr);

// The first `limit` bytes of the plain file at `path` (all of a shorter one); false with the
// reason in `error` when it cannot be read or is no plain file.
bool readAtMost(const std::string& path, std::string* bytes, size_t limit, std::string* error = nullptr);

// The bytes of the plain file at `path`, at most `limit` of them; false (with the reason in
// `error`) when it cannot be read, is no plain file, or is longer.
bool readWholeFile(const std::string& path, std::string* bytes, std::string* error = nullptr,
                   size_t limit = static_cast<size_t>(-1));

// A file being written. Its bytes go into a file of this process's own beside the place (PATH +
// tag + PID, created exclusively, never through a link); `commit` brings them to the disk with
// the old file's permissions and renames the file into its place, then flushes the folder. So the
// place holds the old file or the whole new one. A link in the place is followed when the kind's
// row says so, and only to a plain file (or to nothing yet). The first failed call ends it: its
// reason is the one reported, and the old file stays as it was. An uncommitted file is removed.
class NewFile {
 public:
  NewFile(const std::string& path, Written kind);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Where the file goes: the place, or the plain file a followed link names.
  const std::string& target() const { return target_; }
  bool write(const void* data, size_t size);
  bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
  // A stream onto the file for writers that print; it belongs to the NewFile.
  std::FILE* stream();
  // Makes the bytes written so far the file at the place; false with the first reason.
  bool commit(std::string* error = nullptr);

 private:
  bool fail(const std::string& text);
  std::string place_, target_, temp_, error_;
  const WrittenRow& row_;
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  bool done_ = false;
};

// Replaces the file at `path` by `bytes` through a NewFile of the given kind.
bool replaceFile(const std::string& path, const std::string& bytes, std::string* error, Written kind);

// The temporary name a writer of this process uses beside `path`: PATH + `tag` + PID.
std::string ownTempName(const std::string& path, const char* tag);

// Flushes the folder holding `path`, so that a rename into it survives a crash of the machine.
bool flushFolderOf(const std::string& path);

// What a start may remove: only names the game or the sim itself makes. Each row names a kind of
// WRITTEN's with the tag that follows its name; when `pid` is set the tag is followed by a
// writer's id, of a process that no longer runs, and then by what matches `after` (a pattern).
// A game's start clears its folder of the files; the sim's start clears $TMPDIR of its folders.
struct LeftoverRow {
  Written kind;
  const char* tag;
  bool pid;
  const char* after;
};
extern const LeftoverRow LEFTOVERS[];
extern const size_t LEFTOVER_COUNT;

// Removes below `dir` (data/, hilfe/, screenshots/ and the folder itself) the files LEFTOVERS
// names; `share`, the installed data when known, tells which names its copies have. Returns how
// many it removed.
int removeLeftovers(const std::string& dir, const std::string& share = std::string());

// Removes from `tmp` the private folders of vantorra-sims that no longer run, and only those of
// this user. Returns how many it removed.
int removePrivateLeftovers(const std::string& tmp);

// True while a process with this id runs.
bool processRunning(long pid);

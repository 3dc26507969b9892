// Reading plain files without waiting on anything else, making every written file through one
// routine that never writes through a link it does not mean to follow, and clearing what
// interrupted writers left behind.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/files.h"

#include "frame/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

const WrittenRow WRITTEN[] = {
    {Written::Slot, "data/Spielstand.sav data/Spielstand2.sav data/Autosave.sav", ".tmp", true},
    {Written::Settings, "data/game.ini", ".new", true},
    {Written::Language, "data/language.ini", ".new", true},
    {Written::Broken, "data/language.ini.broken", ".new", false},
    {Written::Stamp, ".vantorra-version", ".new", false},
    {Written::Installed, "(a copy of a file of the installed data/ or hilfe/)", ".new", false},
    {Written::Unpacked, "(data/NAME.bmp or .tga unpacked from data/NAME.ani)", ".new", false},
    {Written::Screenshot, "screenshots/vantorra-[0-9][0-9][0-9][0-9].png", ".new", false},
    {Written::Output, "", ".new", true},  // vantorra-sim's --csv, --plot, --trace-file
    {Written::Private, "vantorra-sim", "-", false},  // in $TMPDIR: vantorra-sim-PID-XXXXXX
};
const size_t WRITTEN_COUNT = sizeof WRITTEN / sizeof WRITTEN[0];

const LeftoverRow LEFTOVERS[] = {
    {Written::Slot, ".tmp", true, ""},
    {Written::Slot, ".tmp", false, ""},  // an earlier version's slot writer used no id
    {Written::Settings, ".new", true, ""},
    {Written::Language, ".new", true, ""},
    {Written::Broken, ".new", true, ""},
    {Written::Stamp, ".new", true, ""},
    {Written::Installed, ".new", true, ""},
    {Written::Unpacked, ".new", true, ""},
    {Written::Screenshot, ".new", true, ""},
    {Written::Private, "-", true, "-[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]"},
};
const size_t LEFTOVER_COUNT = sizeof LEFTOVERS / sizeof LEFTOVERS[0];

const WrittenRow& writtenRow(Written kind) {
  for (const WrittenRow& r : WRITTEN)
    if (r.kind == kind) return r;
  return WRITTEN[WRITTEN_COUNT - 1];
}

namespace {

std::string reason(int error) { return std::strerror(error ? error : EIO); }

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// Writes all of `bytes`, stopping at the first write the system refuses (errno says why).
bool writeAll(int fd, const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The plain file a link at `place` names, through every link of a chain (the last one may name
// nothing yet). False when it cannot be followed (errno says why).
bool followLinks(const std::string& place, std::string& target) {
  target = place;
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

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// True when the game writes the file `rel` (relative to the game folder `dir`) as `kind`.
bool writesAs(Written kind, const std::string& rel, const std::string& dir, const std::string& share) {
  std::error_code ec;
  switch (kind) {
    case Written::Installed:
      return !share.empty() && fs::is_regular_file(fs::path(share) / rel, ec);
    case Written::Unpacked: {
      const std::string ext = lower(fs::path(rel).extension().string());
      if (rel.compare(0, 5, "data/") != 0 || (ext != ".bmp" && ext != ".tga")) return false;
      const std::string packed = rel.substr(0, rel.size() - ext.size()) + ".ani";
      return ::access(resolvePath(dir + "/" + packed).c_str(), F_OK) == 0;
    }
    case Written::Output:
      return false;
    case Written::Private:
      return rel == writtenRow(kind).names;
    default: {
      // The names are the game's spellings; the disk may spell them in another case.
      const std::string names = writtenRow(kind).names;
      size_t from = 0;
      while (from < names.size()) {
        size_t to = names.find(' ', from);
        if (to == std::string::npos) to = names.size();
        if (::fnmatch(names.substr(from, to - from).c_str(), rel.c_str(), FNM_PATHNAME | FNM_CASEFOLD) == 0) return true;
        from = to + 1;
      }
      return false;
    }
  }
}

// Whether `rel` is a leftover a start removes: NAME + tag (+ the id of a writer that no longer
// runs, or our own: nothing of ours is being made yet, + what follows it) for a NAME the game
// writes as a kind of `kinds` (the game folder's or the sim's private folders).
bool isLeftover(const std::string& rel, bool privateFolders, const std::string& dir, const std::string& share) {
  for (const LeftoverRow& row : LEFTOVERS) {
    if ((row.kind == Written::Private) != privateFolders) continue;
    const std::string tag = row.tag;
    for (size_t at = rel.find(tag, 1); at != std::string::npos; at = rel.find(tag, at + 1)) {
      const size_t from = at + tag.size();
      size_t end = from;
      while (row.pid && end < rel.size() && end - from < 10 && std::isdigit(static_cast<unsigned char>(rel[end]))) end++;
      if (row.pid) {
        if (end == from || end - from > 9) continue;
        const long pid = std::stol(rel.substr(from, end - from));
        if (pid <= 0 || (processRunning(pid) && pid != ::getpid())) continue;
      }
      const std::string rest = rel.substr(end);
      if (*row.after ? ::fnmatch(row.after, rest.c_str(), 0) != 0 : !rest.empty()) continue;
      if (writesAs(row.kind, rel.substr(0, at), dir, share)) return true;
    }
  }
  return false;
}

}  // namespace

int openPlainFile(const std::string& path, std::string* error) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int why = errno;
    fail(error, reason(why));
    return -1;
  }
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    const int why = known ? (S_ISDIR(st.st_mode) ? EISDIR : 0) : errno;
    ::close(fd);
    fail(error, why ? reason(why) : NOT_A_FILE);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool readAtMost(const std::string& path, std::string* bytes, size_t limit, std::string* error) {
  errno = 0;
  const int fd = openPlainFile(path, error);
  if (fd < 0) return false;
  bytes->clear();
  char buf[65536];
  while (bytes->size() < limit) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = reason(errno);
      ::close(fd);
      return fail(error, why);
    }
    if (n == 0) break;
    bytes->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool readWholeFile(const std::string& path, std::string* bytes, std::string* error, size_t limit) {
  const size_t most = limit == static_cast<size_t>(-1) ? limit : limit + 1;
  if (!readAtMost(path, bytes, most, error)) return false;
  if (bytes->size() <= limit) return true;
  bytes->clear();
  return fail(error, "it is longer than " + std::to_string(limit) + " bytes");
}

std::string ownTempName(const std::string& path, const char* tag) {
  return path + tag + std::to_string(::getpid());
}

bool flushFolderOf(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

NewFile::NewFile(const std::string& path, Written kind) : place_(path), target_(path), row_(writtenRow(kind)) {
  errno = 0;
  if (row_.throughLink && !followLinks(place_, target_)) {
    fail("cannot follow the link " + place_ + ": " + reason(errno));
    return;
  }
  // Into a FIFO or a device nothing is written, through a link or not; a link that is not to be
  // followed is replaced, and a folder refuses the rename below.
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) &&
      (row_.throughLink || ::lstat(target_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))) {
    fail("cannot write " + target_ + ": " NOT_A_FILE);
    return;
  }
  temp_ = ownTempName(target_, row_.tag);
  // O_EXCL refuses a name that exists, a link there included: nothing is written through it.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  fd_ = ::open(temp_.c_str(), flags, 0666);
  if (fd_ < 0 && errno == EEXIST) {
    // Our own name: left by an earlier process that had our id. Unlinking a link removes only it.
    ::unlink(temp_.c_str());
    fd_ = ::open(temp_.c_str(), flags, 0666);
  }
  if (fd_ < 0) {
    fail("cannot create " + temp_ + ": " + reason(errno));
    temp_.clear();
  }
}

NewFile::~NewFile() {
  if (stream_) std::fclose(stream_);
  else if (fd_ >= 0) ::close(fd_);
  if (!done_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool NewFile::fail(const std::string& text) {
  if (error_.empty()) error_ = text;  // the first failure is the one that counts
  return false;
}

bool NewFile::write(const void* data, size_t size) {
  if (!ok()) return false;
  if (stream_ && std::fflush(stream_) != 0) return fail("cannot write " + temp_ + ": " + reason(errno));
  if (!writeAll(fd_, static_cast<const char*>(data), size)) return fail("cannot write " + temp_ + ": " + reason(errno));
  return true;
}

std::FILE* NewFile::stream() {
  if (!stream_ && fd_ >= 0) stream_ = ::fdopen(fd_, "w");
  return stream_;
}

bool NewFile::commit(std::string* error) {
  if (ok() && stream_ && (std::fflush(stream_) != 0 || std::ferror(stream_)))
    fail("cannot write " + temp_ + ": " + reason(errno));
  struct stat old;
  if (ok() && ::stat(target_.c_str(), &old) == 0 && ::fchmod(fd_, old.st_mode & 07777) != 0)
    fail("cannot write " + temp_ + ": " + reason(errno));
  if (ok() && ::fsync(fd_) != 0) fail("cannot write " + temp_ + ": " + reason(errno));
  const int closed = stream_ ? std::fclose(stream_) : fd_ >= 0 ? ::close(fd_) : 0;
  if (closed != 0) fail("cannot write " + temp_ + ": " + reason(errno));
  stream_ = nullptr;
  fd_ = -1;
  if (ok() && std::rename(temp_.c_str(), target_.c_str()) != 0)
    fail("cannot replace " + target_ + ": " + reason(errno));
  if (!ok()) {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    done_ = true;
    if (error) *error = error_;
    return false;
  }
  done_ = true;
  flushFolderOf(target_);
  return true;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string* error, Written kind) {
  NewFile file(path, kind);
  file.write(bytes);
  return file.commit(error);
}

bool processRunning(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int removeLeftovers(const std::string& dir, const std::string& share) {
  int removed = 0;
  auto clear = [&](const fs::directory_entry& e, const std::string& rel) {
    std::error_code ec;
    if (!e.is_symlink(ec) && !e.is_regular_file(ec)) return;
    if (isLeftover(rel, false, dir, share) && fs::remove(e.path(), ec)) removed++;
  };
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) clear(e, e.path().filename().string());
  for (const char* sub : {"data", "hilfe", "screenshots"}) {
    const std::string below = resolvePath(dir + "/" + sub);
    for (fs::recursive_directory_iterator it(below, ec), end; !ec && it != end; it.increment(ec))
      clear(*it, std::string(sub) + "/" + it->path().lexically_relative(below).string());
  }
  return removed;
}

int removePrivateLeftovers(const std::string& tmp) {
  int removed = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(tmp, ec)) {
    struct stat st;
    // A folder of ours, not a link to one: $TMPDIR is shared with other users.
    if (::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (!isLeftover(e.path().filename().string(), true, tmp, std::string())) continue;
    std::error_code gone;
    if (fs::remove_all(e.path(), gone) > 0) removed++;
  }
  return removed;
}

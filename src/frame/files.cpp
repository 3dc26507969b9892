// Reading whole files, replacing them through a temporary file of our own, and clearing what
// interrupted writers left behind.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/files.h"

#include "frame/paths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string reason() { return std::strerror(errno ? errno : EIO); }

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// Writes all of `bytes`, stopping at the first write the system refuses.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// NAME.new<digits> or NAME.tmp<digits>: the id of the writer, else -1.
long writerOf(const std::string& name) {
  for (const char* tag : {".new", ".tmp"}) {
    const size_t at = name.rfind(tag);
    if (at == std::string::npos || at == 0) continue;
    const std::string digits = name.substr(at + 4);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    return std::stol(digits);
  }
  return -1;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(error, reason());
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) errno = EISDIR;
    const std::string why = reason();
    ::close(fd);
    return fail(error, why);
  }
  bytes->clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = reason();
      ::close(fd);
      return fail(error, why);
    }
    if (n == 0) break;
    bytes->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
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

bool replaceFile(const std::string& path, const std::string& bytes, std::string* error, const char* tag) {
  const std::string tmp = ownTempName(path, tag);
  // O_EXCL refuses a name that exists, a link there included: nothing is written through it.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  errno = 0;
  int fd = ::open(tmp.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Our own name: left by an earlier process that had our id. Unlinking a link removes only it.
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), flags, 0666);
  }
  if (fd < 0) return fail(error, "cannot create " + tmp + ": " + reason());
  struct stat old;
  bool ok = writeAll(fd, bytes);
  if (ok && ::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  std::string why = reason();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = reason();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(error, "cannot write " + tmp + ": " + why);
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string renameWhy = reason();
    ::unlink(tmp.c_str());
    return fail(error, "cannot replace " + path + ": " + renameWhy);
  }
  flushFolderOf(path);
  return true;
}

bool processRunning(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int removeLeftovers(const std::string& dir) {
  int removed = 0;
  auto clear = [&](const fs::directory_entry& e) {
    std::error_code ec;
    if (!e.is_regular_file(ec) && !e.is_symlink(ec)) return;
    const std::string name = e.path().filename().string();
    const long pid = writerOf(name);
    // A slot's temporary file of the version before had no writer's id.
    const bool stale = (pid > 0 && !processRunning(pid)) || endsWith(name, ".sav.tmp");
    if (stale && fs::remove(e.path(), ec)) removed++;
  };
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) clear(e);
  for (const char* sub : {"data", "hilfe"}) {
    const std::string below = resolvePath(dir + "/" + sub);
    for (fs::recursive_directory_iterator it(below, ec), end; !ec && it != end; it.increment(ec)) clear(*it);
  }
  return removed;
}

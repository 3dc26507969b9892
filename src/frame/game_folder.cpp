// Choosing, setting up and refreshing the folder the game plays in (its data/ and hilfe/).
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/game_folder.h"

#include "frame/config.h"
#include "frame/files.h"
#include "frame/inifile.h"
#include "frame/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

// The build passes these; the values here keep the file usable on its own.
#ifndef VANTORRA_VERSION
#define VANTORRA_VERSION "0"
#endif
#ifndef VANTORRA_SHARE_FROM_BIN
#define VANTORRA_SHARE_FROM_BIN "../share/vantorra"
#endif
#ifndef VANTORRA_SHARE_INSTALLED
#define VANTORRA_SHARE_INSTALLED "/usr/local/share/vantorra"
#endif

namespace fs = std::filesystem;

namespace {

bool holdsGameIni(const std::string& dir) {
  return !dir.empty() && ::access(resolvePath(dir + "/" + GAME_INI).c_str(), F_OK) == 0;
}

// The installed data beside the running program, "" when the link cannot be read.
std::string besideProgram() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return (exe.parent_path() / VANTORRA_SHARE_FROM_BIN).lexically_normal().string();
}

// The version named in the stamp; "" when there is none or it is no plain file of a line.
std::string readStamp(const fs::path& dir) {
  std::string text;
  if (!readWholeFile((dir / STAMP_FILE).string(), &text, nullptr, 4096)) return std::string();
  return text.substr(0, text.find('\n'));
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Files the game only reads and a player has no reason to edit; a new version may replace them.
bool refreshable(const fs::path& rel) {
  if (*rel.begin() == "hilfe") return true;
  const std::string ext = lower(rel.extension().string());
  return ext == ".ani" || ext == ".dat" || lower(rel.filename().string()) == "credits.txt";
}

// The settings and the language file keep a link in their place (a player's dotfiles folder);
// every other copy replaces whatever stands there.
Written kindOf(const fs::path& rel) {
  if (rel == fs::path("data") / "game.ini") return Written::Settings;
  if (rel == fs::path("data") / "language.ini") return Written::Language;
  return Written::Installed;
}

// Writes `dir`/`rel` from `share`/`rel` as a new file that replaces it whole (see NewFile). The
// copy is the player's own: it is made with the player's permissions, not the installed ones.
bool copyOver(const fs::path& share, const fs::path& dir, const fs::path& rel, std::string* error) {
  const fs::path from = share / rel, to = dir / rel;
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) {
    *error = "cannot create the folder " + to.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string why;
  const int in = openPlainFile(from.string(), &why);
  if (in < 0) {
    *error = "cannot read " + from.string() + ": " + why;
    return false;
  }
  NewFile out(to.string(), kindOf(rel));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "cannot read " + from.string() + ": " + std::strerror(errno);
      break;
    }
    if (n == 0 || !out.write(buf, static_cast<size_t>(n))) break;
  }
  ::close(in);
  if (!why.empty() || !out.commit(&why)) {
    *error = why;
    return false;
  }
  return true;
}

bool writeStamp(const fs::path& dir, const std::string& version, std::string* error) {
  return replaceFile((dir / STAMP_FILE).string(), version + "\n", error, Written::Stamp);
}

std::vector<std::string> notes;

// Says something to the player on standard error now and in the game once it runs: the file
// named first, then what became of it.
void note(const std::string& text) {
  std::fprintf(stderr, "vantorra: %s\n", text.c_str());
  notes.push_back(text);
}

// What the player's language file holds.
enum class Texts { Some, None, Unreadable };

Texts textsIn(const fs::path& file, std::string* text, std::string* why) {
  if (!readWholeFile(resolvePath(file.string()), text, why)) return errno == ENOENT ? Texts::None : Texts::Unreadable;
  const std::string problem = settingsTextProblem(*text);
  if (problem == "it is empty") return Texts::None;
  if (!problem.empty()) {
    *why = problem;
    return Texts::Unreadable;
  }
  return keysIn(*text, "info") + keysIn(*text, "menu") > 0 ? Texts::Some : Texts::None;
}

// A language file an earlier version rewrote in place may have been cut short by a crash or a
// full disk: one that holds no texts at all is restored from the installed one, and what it held
// is kept beside it. A file the game cannot read as it is (a line too long, zero bytes of a
// UTF-16 file, no permission) may still be the player's work: it stays, and the player is told.
bool checkLanguageFile(const fs::path& share, const fs::path& dir, std::string* error) {
  const fs::path rel = fs::path("data") / "language.ini";
  std::string installed, mine, why;
  if (textsIn(share / rel, &installed, &why) != Texts::Some) return true;
  const fs::path file = dir / rel;
  switch (textsIn(file, &mine, &why)) {
    case Texts::Some: return true;
    case Texts::Unreadable: return true;  // the texts say why they are missing, and it stays
    case Texts::None: break;
  }
  const std::string broken = resolvePath(file.string()) + ".broken";
  if (!replaceFile(broken, mine, error, Written::Broken)) return false;
  if (!copyOver(share, dir, rel, error)) return false;
  note(rel.string() + " held no texts; the installed one replaces it, and the old one is kept as " + rel.string() +
       ".broken");
  return true;
}

// Adds to the player's settings file `to` the keys the installed `from` has and it lacks.
bool mergeSettings(const fs::path& from, const fs::path& to, std::string* error) {
  std::string installed, player, why;
  if (!readWholeFile(resolvePath(from.string()), &installed) || !readWholeFile(resolvePath(to.string()), &player))
    return true;  // nothing to merge: a missing file was copied whole above
  const std::string merged = mergeMissingKeys(player, installed);
  if (merged == player) return true;
  const Written kind = to.filename() == "game.ini" ? Written::Settings : Written::Language;
  if (!replaceFile(resolvePath(to.string()), merged, &why, kind)) {
    *error = why;
    return false;
  }
  return true;
}

// Every regular file below share/data and share/hilfe, relative to share, in a fixed order.
bool pristineFiles(const fs::path& share, std::vector<fs::path>* files, std::string* error) {
  for (const char* sub : {"data", "hilfe"}) {
    std::error_code ec;
    if (!fs::exists(share / sub, ec)) continue;
    for (fs::recursive_directory_iterator it(share / sub, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files->push_back(it->path().lexically_relative(share));
    if (ec) {
      *error = "cannot read the installed data in " + (share / sub).string() + ": " + ec.message();
      return false;
    }
  }
  std::sort(files->begin(), files->end());
  return true;
}

}  // namespace

const std::vector<std::string>& gameFolderNotes() { return notes; }

std::string installedDataDir() {
  const std::string beside = besideProgram();
  if (holdsGameIni(beside)) return beside;
  if (holdsGameIni(VANTORRA_SHARE_INSTALLED)) return VANTORRA_SHARE_INSTALLED;
  return std::string();
}

std::string userGameDir() {
  // A relative XDG_DATA_HOME is invalid and to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vantorra";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/vantorra";
  return std::string();
}

bool prepareGameDir(const std::string& dir, const std::string& share, const std::string& version,
                    std::string* error) {
  const fs::path d(dir), s(share);
  const bool made = holdsGameIni(dir);
  const std::string stamp = readStamp(d);
  if (made && stamp.empty()) return true;
  if (!holdsGameIni(share)) {
    *error = "cannot set up the game folder " + dir + ": no installed game data in " + share;
    return false;
  }
  std::error_code ec;
  fs::create_directories(d, ec);
  if (ec || !fs::is_directory(d, ec)) {
    *error = "cannot create the game folder " + dir + ": " + (ec ? ec.message() : std::strerror(ENOTDIR));
    return false;
  }
  std::vector<fs::path> files;
  if (!pristineFiles(s, &files, error)) return false;
  // Only a folder this game set up (it has a stamp) gets newer files over the ones it has; a
  // folder with none may hold files of the player's own, and only what is missing is added.
  const bool refresh = !stamp.empty() && stamp != version;
  const fs::path ini = fs::path("data") / "game.ini";
  for (const fs::path& rel : files) {
    if (rel == ini) continue;
    const bool present = fs::exists(d / rel, ec);
    if ((!present || (refresh && refreshable(rel))) && !copyOver(s, d, rel, error)) return false;
  }
  if (!checkLanguageFile(s, d, error)) return false;
  // The player's settings and language file keep every value; what a newer version added to
  // them (a new text, a new picture key) is merged in, or it would be missing.
  if (refresh)
    for (const char* settings : {"data/game.ini", "data/language.ini"})
      if (!mergeSettings(s / settings, d / settings, error)) return false;
  if (stamp != version && !writeStamp(d, version, error)) return false;
  // Last: from now on the folder counts as complete.
  if (!made && !copyOver(s, d, ini, error)) return false;
  return true;
}

bool lockGameDir(const std::string& dir, std::string* error) {
  static int held = -1;  // stays open, and so locked, until the process ends
  if (held >= 0) ::close(held);  // a lock taken again (tests) must not stand in its own way
  held = -1;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open the game folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    std::error_code ec;
    std::string shown = fs::absolute(dir, ec).lexically_normal().string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    *error = why == EWOULDBLOCK ? "vantorra is already running in " + shown
                                : "cannot lock the game folder " + shown + ": " + std::strerror(why);
    return false;
  }
  held = fd;
  return true;
}

bool enterGameDir(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "no game folder given";
    return false;
  }
  const bool setUp = !holdsGameIni(dir) || !readStamp(dir).empty();
  const std::string share = setUp ? installedDataDir() : std::string();
  if (setUp && share.empty() && !holdsGameIni(dir)) {
    *error = "cannot set up the game folder " + dir + ": no installed game data in " + besideProgram() + " or " +
             VANTORRA_SHARE_INSTALLED;
    return false;
  }
  // The folder is locked before anything in it changes: a second game touches nothing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) fs::create_directories(dir, ec);
  if (!lockGameDir(dir, error)) return false;
  removeLeftovers(dir, share);
  if (!share.empty() && !prepareGameDir(dir, share, VANTORRA_VERSION, error)) return false;
  if (::chdir(dir.c_str()) != 0) {
    *error = "cannot enter the game folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  // The game unpacks its pictures into data/ and saves there.
  if (::access(resolvePath("data").c_str(), W_OK) != 0) {
    *error = "the game folder " + dir + "/data is not writable: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool enterDefaultGameDir(std::string* error) {
  if (::access(resolvePath(GAME_INI).c_str(), F_OK) == 0) {
    if (!lockGameDir(".", error)) return false;
    removeLeftovers(".", installedDataDir());
    return true;
  }
  const std::string dir = userGameDir();
  if (dir.empty()) {
    std::error_code ec;
    *error = "the current folder " + fs::current_path(ec).string() +
             " holds no data/game.ini, and neither XDG_DATA_HOME nor HOME names a folder for the player's games";
    return false;
  }
  return enterGameDir(dir, error);
}

bool enterGameDirFromArgs(int argc, char** argv, std::string* error) {
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (a.rfind("--data=", 0) == 0) return enterGameDir(a.substr(7), error);
    if (a == "--data") {
      if (i + 1 >= argc) {
        *error = "--data needs a folder";
        return false;
      }
      return enterGameDir(argv[i + 1], error);
    }
  }
  return enterDefaultGameDir(error);
}

std::string gameDirToRead(const std::string& given, std::string* error) {
  if (!given.empty()) return given;
  if (::access(resolvePath(GAME_INI).c_str(), F_OK) == 0) return ".";
  const std::string user = userGameDir();
  if (holdsGameIni(user)) return user;
  const std::string share = installedDataDir();
  if (!share.empty()) return share;
  std::error_code ec;
  *error = "the current folder " + fs::current_path(ec).string() + " holds no data/game.ini, and there is no game folder (" +
           (user.empty() ? std::string("no XDG_DATA_HOME or HOME") : user) + ") and no installed game data";
  return std::string();
}

namespace {

std::string privateRoot;

void removePrivateRoot() {
  std::error_code ec;
  if (!privateRoot.empty()) fs::remove_all(privateRoot, ec);
}

// Links every file below `from` into `to`, making the folders for real: whatever is written or
// removed in `to` later replaces a link, never a file of `from`.
bool mirror(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().filename();
    if (it->is_directory(ec)) {
      if (!mirror(it->path(), target, error)) return false;
    } else {
      fs::create_symlink(fs::absolute(it->path()), target, ec);
    }
    if (ec) break;
  }
  if (ec) *error = "cannot mirror " + from.string() + " into " + to.string() + ": " + ec.message();
  return !ec;
}

}  // namespace

void removePrivateGameDir() { removePrivateRoot(); }

bool mirrorFolder(const std::string& from, const std::string& to, std::string* error) {
  return mirror(from, to, error);
}

std::string privateGameDir(const std::string& dir, std::string* error) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
  // Those of sims that were killed go first; the process id in the name tells which they are.
  removePrivateLeftovers(base);
  std::string pattern = base + "/" + writtenRow(Written::Private).names + "-" + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    *error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
    return std::string();
  }
  if (privateRoot.empty()) std::atexit(removePrivateRoot);
  removePrivateRoot();
  privateRoot = pattern;
  if (!mirror(resolvePath(dir + "/data"), fs::path(pattern) / "data", error)) return std::string();
  return pattern;
}

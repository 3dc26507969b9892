// Choosing, setting up and refreshing the folder the game plays in (its data/ and hilfe/).
#include "frame/datenordner.h"

#include "frame/config.h"
#include "frame/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

std::string readStamp(const fs::path& dir) {
  std::ifstream in(dir / STAMP_FILE);
  std::string line;
  std::getline(in, line);
  return line;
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

// Writes `to` through a file beside it, so `to` is always either the old or the whole new file.
bool copyOver(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  if (ec) {
    *error = "cannot create the folder " + to.parent_path().string() + ": " + ec.message();
    return false;
  }
  const fs::path tmp = to.string() + ".new" + std::to_string(::getpid());  // two games starting at once
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  // Installed files may be read-only; the player's copies must not be.
  if (!ec) fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (!ec && !aufDiePlatte(tmp.string())) ec = std::error_code(errno ? errno : EIO, std::generic_category());
  if (!ec) fs::rename(tmp, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    *error = "cannot write " + to.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool writeStamp(const fs::path& dir, const std::string& version, std::string* error) {
  const fs::path tmp = dir / (std::string(STAMP_FILE) + ".new" + std::to_string(::getpid()));
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << version << '\n';
    out.close();
    if (!out || !aufDiePlatte(tmp.string())) {
      std::error_code ignored;
      fs::remove(tmp, ignored);
      *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, dir / STAMP_FILE, ec);
  if (ec) {
    *error = "cannot write " + (dir / STAMP_FILE).string() + ": " + ec.message();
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
    if ((!present || (refresh && refreshable(rel))) && !copyOver(s / rel, d / rel, error)) return false;
  }
  if (stamp != version && !writeStamp(d, version, error)) return false;
  // Last: from now on the folder counts as complete.
  if (!made && !copyOver(s / ini, d / ini, error)) return false;
  return true;
}

bool enterGameDir(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "no game folder given";
    return false;
  }
  if (!holdsGameIni(dir) || !readStamp(dir).empty()) {
    const std::string share = installedDataDir();
    if (share.empty() && !holdsGameIni(dir)) {
      *error = "cannot set up the game folder " + dir + ": no installed game data in " + besideProgram() +
               " or " + VANTORRA_SHARE_INSTALLED;
      return false;
    }
    if (!share.empty() && !prepareGameDir(dir, share, VANTORRA_VERSION, error)) return false;
  }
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
  if (::access(resolvePath(GAME_INI).c_str(), F_OK) == 0) return true;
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

// Case-insensitive lookup of data files: the names in code, configuration and scripts were
// written for a file system that ignores case; here each path part is matched on disk.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/paths.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string normalizeSeparators(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    const bool sep = (c == '/' || c == '\\');
    if (sep) {
      if (out.empty() || out.back() != '/') out += '/';
    } else {
      out += c;
    }
  }
  return out;
}

static bool existsExactly(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Latin-1 aware case folding: bytes 0xC0-0xDE (but 0xD7) fold to +0x20, as ASCII letters do.
static unsigned char foldByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

static bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The game's names are Latin-1 bytes, but files on disk are named in UTF-8 nowadays: a name
// that is valid UTF-8 with every character in Latin-1 is compared as its Latin-1 spelling.
// Anything else (plain ASCII, or a name not in UTF-8) is returned as it is.
static std::string utf8AsLatin1(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < name.size() &&
               (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3F));
      i++;
    } else {
      return name;
    }
  }
  return out;
}

// Finds `part` inside `dir` ignoring case; returns the spelling on disk, or "" when absent.
static std::string findInDir(const std::string& dir, const std::string& part) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::string found;
  while (struct dirent* e = ::readdir(d)) {
    if (sameIgnoringCase(e->d_name, part) || sameIgnoringCase(utf8AsLatin1(e->d_name), part)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string resolvePath(const std::string& name) {
  const std::string norm = normalizeSeparators(name);
  if (norm.empty() || existsExactly(norm)) return norm;

  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= norm.size()) {
    size_t slash = norm.find('/', start);
    if (slash == std::string::npos) slash = norm.size();
    parts.push_back(norm.substr(start, slash - start));
    start = slash + 1;
  }

  std::string result;
  const bool absolute = !norm.empty() && norm[0] == '/';
  bool onDisk = true;  // while true, `result` names something that exists
  for (size_t i = 0; i < parts.size(); i++) {
    const std::string& part = parts[i];
    if (i == 0 && absolute) continue;  // the empty part before the leading '/'
    std::string dir = result;
    if (absolute && dir.empty()) dir = "/";
    std::string next = part;
    if (onDisk && !part.empty() && part != "." && part != "..") {
      const std::string candidate = (dir.empty() ? std::string() : (dir == "/" ? dir : dir + "/")) + part;
      if (!existsExactly(candidate)) {
        const std::string onDiskName = findInDir(dir, part);
        if (onDiskName.empty()) onDisk = false;
        else next = onDiskName;
      }
    }
    if (result.empty() && !absolute) result = next;
    else if (result.empty() && absolute) result = "/" + next;
    else result += "/" + next;
  }
  return result;
}

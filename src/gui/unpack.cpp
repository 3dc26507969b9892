// Unpacking the compressed asset files into plain files the loaders can read, and removing them.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/unpack.h"

#include "frame/files.h"
#include "frame/paths.h"
#include "frame/util.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Unpacked in this order; the script travels among the pictures.
const char* const kBmpAssets[] = {
    "abreissen", "Baumenu", "baumarkierung", "besitzer1", "besitzer2", "dec_button", "empty",
    "erzmine", "eisenerz", "Farm", "feldweg", "gold", "goldmine", "haus", "holz", "icon_erzmine",
    "icon_farm", "icon_feldweg", "icon_goldmine", "icon_haus", "inc_button", "icon_abreissen",
    "icon_lumberjack", "icon_markthaus", "Lumberjackshut", "Leiste", "Markthaus", "nahrung",
    "red_baumarkierung", "stdbutton", "Wiese", "Scripts//Skript"};

// What a game without a window needs: the island's pictures (each kind is known by its picture)
// and the packed opponent.
const char* const kIslandAssets[] = {"Wiese",  "Lumberjackshut", "erzmine",   "Farm",      "haus",           "Markthaus",
                                     "goldmine", "feldweg",      "besitzer1", "besitzer2", "Scripts//Skript"};

// Everything but "stdbutton", which the interface reloads after every visit of the main menu.
const char* const kDeletedAfterLoading[] = {
    "Farm", "Markthaus", "Lumberjackshut", "Baumenu", "empty", "Wiese", "Leiste", "abreissen",
    "icon_erzmine", "icon_farm", "icon_feldweg", "icon_goldmine", "icon_haus", "haus", "holz",
    "icon_abreissen", "dec_button", "erzmine", "gold", "icon_lumberjack", "icon_markthaus",
    "baumarkierung", "besitzer1", "besitzer2", "nahrung", "eisenerz", "feldweg", "goldmine",
    "inc_button", "red_baumarkierung", "Scripts//Skript"};

std::string assetPath(const char* pattern, const char* name) {
  char buf[512];
  std::snprintf(buf, sizeof buf, pattern, name);
  return resolvePath(buf);
}

// The system's reason for a failed open, or `otherwise` when the library failed on its own (it says
// EDOM for a file without the packed files' signature).
std::string systemReason(int error, const char* otherwise) { return error && error != EDOM ? std::strerror(error) : otherwise; }

// Larger than any picture the game reads (4096 x 4096 at 32 bits) or any script.
const long MAX_UNPACKED = 80L << 20;

bool unpackTo(const char* name, const char* targetPattern, std::string* why) {
  char source[512];
  std::snprintf(source, sizeof source, "data//%s.ani", name);
  // A FIFO in its place would hold the start: only a plain file is handed to the library.
  std::string problem;
  const int plain = openPlainFile(resolvePath(source), &problem);
  if (plain < 0) {
    *why = std::string(source) + ": " + problem;
    return false;
  }
  ::close(plain);
  errno = 0;
  PACKFILE* in = pack_fopen(resolvePath(source).c_str(), "rp");
  if (!in) {
    *why = std::string(source) + ": " + systemReason(errno, "not a packed file");
    return false;
  }

  // A link there (a private folder mirroring a game folder) is replaced, never written through.
  const std::string target = assetPath(targetPattern, name);
  std::string bytes;
  // In blocks, not byte by byte: a byte at a time through the library was a third of a short
  // vantorra-sim run.
  char block[16384];
  long got;
  while (bytes.size() <= static_cast<size_t>(MAX_UNPACKED) && (got = pack_fread(block, sizeof block, in)) > 0)
    bytes.append(block, static_cast<size_t>(got));
  pack_fclose(in);
  if (bytes.size() > static_cast<size_t>(MAX_UNPACKED)) {
    *why = std::string(source) + ": unpacks to more than any asset of the game";
    return false;
  }
  // A short picture or script is never taken for the whole one: it is whole or not there.
  std::string failed;
  if (!replaceFile(target, bytes, &failed, Written::Unpacked)) {
    *why = "can't create " + target + ": " + failed.substr(failed.rfind(": ") + 2);  // the reason alone
    return false;
  }
  return true;
}

void unpackOrEnd(const char* name, const char* targetPattern) {
  std::string why;
  if (!unpackTo(name, targetPattern, &why)) fatalError(why.c_str());
}

void deleteMatching(const char* pattern, const char* name) {
  const std::string path = assetPath(pattern, name);
  delete_file(path.c_str());  // a missing file is fine
}

}  // namespace

void DoUnpacking(const char* name) { unpackOrEnd(name, "data//%s.bmp"); }
void DoUnpacking_tga(const char* name) { unpackOrEnd(name, "data//%s.tga"); }

bool unpack(const char* name, bool tga, std::string* reason) {
  std::string why;
  const bool ok = unpackTo(name, tga ? "data//%s.tga" : "data//%s.bmp", &why);
  if (reason) *reason = why;
  return ok;
}

void UnpackAllFiles() {
  for (const char* name : kBmpAssets) DoUnpacking(name);
  DoUnpacking_tga("help");
  DoUnpacking_tga("input");
}

void UnpackIslandFiles() {
  for (const char* name : kIslandAssets) DoUnpacking(name);
}

void DeleteFile(const char* name) { deleteMatching("data//%s.bmp", name); }
void DeleteFile_tga(const char* name) { deleteMatching("data//%s.tga", name); }

void DeleteUnpackedFiles() {
  for (const char* name : kDeletedAfterLoading) DeleteFile(name);
}

void DeleteRestUnpackedFiles() {
  DeleteFile_tga("help");
  DeleteFile_tga("input");
  DeleteFile("stdbutton");
}

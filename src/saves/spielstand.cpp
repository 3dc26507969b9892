// Reading a slot file into the island and writing the island safely into a slot file.
#include "saves/saves.h"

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

namespace {

int scheitern(std::string* grund, const std::string& text) {
  if (grund) *grund = text;
  return 0;
}

std::string systemFehler() { return std::strerror(errno ? errno : EIO); }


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
  const std::string ziel = resolvePath(nummer ? nummer : "");
  const std::string neu = ziel + ".tmp";
  errno = 0;
  PACKFILE* datei = pack_fopen(neu.c_str(), "wb");
  if (!datei) return scheitern(grund, "cannot create " + neu + ": " + systemFehler());

  // The name ends with a zero byte when shorter than 10; the bytes after it are 0.
  char kopf[spielstand::NAME] = {0};
  for (size_t i = 0; name && i < sizeof kopf && name[i]; i++) kopf[i] = name[i];
  pack_fwrite(kopf, sizeof kopf, datei);
  bool ok = insel->Inseldaten_speichern(datei) != 0 && !pack_ferror(datei);
  const std::string schreibfehler = systemFehler();
  if (pack_fclose(datei) != 0) ok = false;
  if (ok && !aufDiePlatte(neu)) ok = false;
  if (!ok) {
    ::unlink(neu.c_str());
    return scheitern(grund, "cannot write " + neu + ": " + schreibfehler);
  }
  if (std::rename(neu.c_str(), ziel.c_str()) != 0) {
    const std::string warum = systemFehler();
    ::unlink(neu.c_str());
    return scheitern(grund, "cannot replace " + ziel + ": " + warum);
  }
  return 1;
}

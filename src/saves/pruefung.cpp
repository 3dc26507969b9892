// Checks of a saved game before it is loaded, and the conversions of values into its bytes.
#include "saves/format.h"

#include "world/objects.h"
#include "world/world.h"

#include <cmath>
#include <sstream>

namespace spielstand {

namespace {

// The five kinds a resident may work at; houses and roads are not among them.
bool istArbeitsplatz(int kind) {
  return kind == KIND_LUMBERJACKSHUT || kind == KIND_ERZMINE || kind == KIND_FARM || kind == KIND_MARKTHAUS ||
         kind == KIND_GOLDMINE;
}

// Truncated toward zero, then the nearest of 0 .. most.
int within(double v, int most) {
  // Truncated first, then clamped: within(300.7, 255) gives 255, within(-2.5, 255) gives 0.
  const int n = gekappt(v);
  return n < 0 ? 0 : n > most ? most : n;
}

// The kinds whose count byte is compared with the records: houses and workplaces.
bool zaehlt(int kind) { return kind == KIND_HAUS || istArbeitsplatz(kind); }

// A field as "(x, y)" for the messages.
std::string feld(int x, int y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

// The grid and the count bytes the populations are checked against; "" or the first fault.
std::string pruefeGrid(Leser& l, Felder& f) {
  // Walks the grid in the file's order, x outer and y inner, reading only kind, owner, count and
  // places of each 12-byte field.
  for (int x = 0; x < GROESSE; x++) {
    for (int y = 0; y < GROESSE; y++) {
      const size_t anfang = l.pos;
      const int kind = l.byte();
      const int owner = l.byte();
      // Skips production and due time to reach the count at offset 4; the jump to anfang + FELD
      // then skips cash, stock and price, so the reader stays aligned on the next field.
      l.pos = anfang + 4;
      const int anzahl = l.byte();
      const int plaetze = l.byte();
      l.pos = anfang + FELD;
      // The message stream is made only for a fault: 16384 of them cost most of a load's check.
      if (kind > KIND_FELDWEG) {
        std::ostringstream s;
        s << "field " << feld(x, y) << " has kind code " << kind << " (codes go from 0 to 7)";
        return s.str();
      }
      if (kind == KIND_WIESE && owner != 0) {
        std::ostringstream s;
        s << "field " << feld(x, y) << " is a meadow with owner " << owner << " (a meadow has owner 0)";
        return s.str();
      }
      if (kind != KIND_WIESE && owner != 1 && owner != 2) {
        std::ostringstream s;
        s << "field " << feld(x, y) << " of kind " << kind << " has owner " << owner
          << " (buildings and roads belong to owner 1 or 2)";
        return s.str();
      }
      // Stored only after all three checks pass; on a fault the tables hold part of the grid, but
      // pruefeRumpf then checks no block against them.
      f.kind[x][y] = static_cast<unsigned char>(kind);
      f.owner[x][y] = static_cast<unsigned char>(owner);
      f.anzahl[x][y] = static_cast<unsigned char>(anzahl);
      f.plaetze[x][y] = static_cast<unsigned char>(plaetze);
    }
  }
  return "";
}

}  // namespace

// One pass over the 10000 records counts who lives or works on each field; then the head's totals
// and every counted building of this owner are compared with those counts. The first fault
// returns, its message prefixed with the owner.
std::string pruefeBlock(const unsigned char* block, int owner, const Felder& f) {
  Leser l(block);
  std::ostringstream s;
  s << "owner " << owner << "'s residents: ";
  // Head: three signed longs, then the price byte, 13 bytes in all.
  const int32_t anzahl = l.lang();
  const int32_t max = l.lang();
  const int32_t arbeitslose = l.lang();
  l.byte();  // the food price: any byte is a price
  // A block whose record count is not 10000 is rejected before any record is read.
  if (max != BEWOHNER) {
    s << "the block holds " << max << " records, not " << BEWOHNER;
    return s.str();
  }

  static int da[GROESSE][GROESSE];  // records living or working on each field
  // Zeroed on each call, since the static table still holds the previous check's counts.
  for (auto& reihe : da)
    for (int& n : reihe) n = 0;
  int belegt = 0;
  int ohneArbeit = 0;
  // Each record takes 9 bytes: due time, workplace x and y, home x and y, purse.
  for (int i = 0; i < BEWOHNER; i++) {
    l.byte();  // the due time: any byte is a time
    int c[4];
    for (int& k : c) k = l.byte();
    const int32_t geld = l.lang();
    for (int k : c) {
      // Of the bytes at or above 128, only 255 (none) is allowed.
      if (k >= GROESSE && k != KEINE) {
        s << "record " << i << " has the coordinate " << k << ", off the island";
        return s.str();
      }
    }
    const bool arbeit = c[0] != KEINE, heim = c[2] != KEINE;
    // Both halves of a pair must be set or both none: a workplace of (5, 255) is rejected.
    if (arbeit != (c[1] != KEINE) || heim != (c[3] != KEINE)) {
      s << "record " << i << " has half a coordinate pair";
      return s.str();
    }
    // A negative purse is allowed only as -1 with no coordinates, a free record, which then counts
    // neither as resident nor as unemployed.
    if (geld < 0) {
      if (geld != -1 || arbeit || heim) {
        s << "record " << i << " is neither free (purse -1, no home, no work) nor in use (purse " << geld << ")";
        return s.str();
      }
      continue;
    }
    belegt++;
    if (heim) {
      if (f.kind[c[2]][c[3]] != KIND_HAUS || f.owner[c[2]][c[3]] != owner) {
        s << "record " << i << " lives at " << feld(c[2], c[3]) << ", which is not a house of owner " << owner;
        return s.str();
      }
      // One record can be counted twice, once at its home and once at its workplace, each on its
      // own field.
      da[c[2]][c[3]]++;
    }
    if (arbeit) {
      if (!istArbeitsplatz(f.kind[c[0]][c[1]]) || f.owner[c[0]][c[1]] != owner) {
        s << "record " << i << " works at " << feld(c[0], c[1]) << ", which is not a workplace of owner " << owner;
        return s.str();
      }
      da[c[0]][c[1]]++;
    } else {
      // Every record in use without work counts as unemployed, with or without a home.
      ohneArbeit++;
    }
  }
  if (anzahl != belegt) {
    s << "the block counts " << anzahl << " residents, but " << belegt << " records are in use";
    return s.str();
  }
  if (arbeitslose != ohneArbeit) {
    s << "the block counts " << arbeitslose << " unemployed, but " << ohneArbeit << " records in use have no work";
    return s.str();
  }
  // Only this owner's houses and workplaces are compared; the checks above let no record be
  // counted on any other field.
  for (int x = 0; x < GROESSE; x++) {
    for (int y = 0; y < GROESSE; y++) {
      if (f.owner[x][y] != owner || !zaehlt(f.kind[x][y])) continue;
      // The places byte is read as signed, matching the grid writer's low 8 bits: 250 reads as -6
      // and allows no one.
      const int plaetze = static_cast<signed char>(f.plaetze[x][y]);
      if (f.anzahl[x][y] != da[x][y]) {
        s << "the building at " << feld(x, y) << " counts " << int(f.anzahl[x][y]) << ", but " << da[x][y]
          << " records are there";
        return s.str();
      }
      if (da[x][y] > (plaetze > 0 ? plaetze : 0)) {
        s << "the building at " << feld(x, y) << " holds " << da[x][y] << " of " << plaetze << " places";
        return s.str();
      }
    }
  }
  return "";
}

// Checks the grid, then each owner's block in turn, skipping the three lever words before each,
// and stops at the first fault; the static table carries the grid's bytes into both block checks.
std::string pruefeRumpf(const unsigned char* rumpf) {
  static Felder felder;
  Leser l(rumpf);
  std::string fehler = pruefeGrid(l, felder);
  for (int owner = 1; owner <= 2 && fehler.empty(); owner++) {
    l.pos += HEBEL;
    fehler = pruefeBlock(rumpf + l.pos, owner, felder);
    l.pos += BLOCK;
  }
  return fehler;
}

// A negative length stands for a file with more bytes than a save.
std::string laengenFehler(long laenge) {
  const std::string soll = std::to_string(LAENGE);
  if (laenge < 0) return "the file is longer than " + soll + " bytes, the length of a saved game";
  return "the file is " + std::to_string(laenge) + " bytes long; a saved game has " + soll;
}

// The second modulo keeps negatives in range: -3 gives 97.
int faelligkeit(int needsRefresh) { return ((needsRefresh % 100) + 100) % 100; }

// Truncating alone can fall a tenth short: 1.3f times 10 is just under 13, so n starts at 12, and
// the first loop raises it to 13 because 13 / 10.0 as a float equals the price.
int preisByte(float preis) {
  const double zehntel = static_cast<double>(preis) * 10.0;
  int32_t n = gekappt(zehntel);
  // Only where a tenth is still far apart from the next can the float be matched exactly; a
  // negative price cannot come back from a byte anyway and is simply truncated.
  if (preis >= 0 && zehntel < 1e8) {
    while (static_cast<float>((n + 1) / 10.0) <= preis) n++;
    while (static_cast<float>(n / 10.0) > preis) n--;
  }
  // Clamped to a byte: a price of 30 (300 tenths) gives 255.
  return byteOf(n);
}

// Both widths clamp rather than wrap: 70000 as a word gives 65535.
int byteOf(double v) { return within(v, 0xFF); }
int wordOf(double v) { return within(v, 0xFFFF); }

}  // namespace spielstand

// One population in a saved game: its counts, its food price and its 10000 records.
#include "population/einwohner.h"

#include "saves/format.h"
#include "world/objects.h"

#include <vector>

using namespace spielstand;

// Writes the block in the layout of format.h: three little-endian longs, the price byte from
// preisByte, then each record in 9 bytes (due time, four coordinate bytes, purse long); 1 unless
// the stream reports an error.
int Einwohner::Einwohnerdaten_speichern(PACKFILE* save) {
  pack_iputl(anzahl_einwohner, save);
  pack_iputl(max_einwohner, save);
  pack_iputl(anzahl_arbeitslose, save);
  pack_putc(preisByte(preis_nahrung), save);
  for (int i = 0; i < max_einwohner; i++) {
    const Identity& r = identity[i];
    // Only the due time's place within the work interval is kept: 237 is stored as 37.
    pack_putc(faelligkeit(r.needsRefresh), save);
    // -1 ("none") goes out as 255.
    pack_putc(r.arbeitsplatz_x & 0xFF, save);
    pack_putc(r.arbeitsplatz_y & 0xFF, save);
    pack_putc(r.wohnort_x & 0xFF, save);
    pack_putc(r.wohnort_y & 0xFF, save);
    pack_iputl(r.geldbeutel, save);
  }
  return pack_ferror(save) ? 0 : 1;
}

// A short read or a rejected pruefeBlock returns 0 and leaves every record as it was, with the
// reason in grund when one is given.
int Einwohner::Einwohnerdaten_laden(PACKFILE* save, std::string* grund) {
  std::vector<unsigned char> block(BLOCK);
  if (pack_fread(block.data(), BLOCK, save) != BLOCK) {
    if (grund) *grund = "the file ends inside a population block";
    return 0;
  }
  // The block is checked against the island as this population sees it.
  static Felder felder;
  for (int x = 0; x < GROESSE; x++) {
    for (int y = 0; y < GROESSE; y++) {
      Feld* f = insel_array[x][y];
      felder.kind[x][y] = static_cast<unsigned char>(kindOf(f));
      felder.owner[x][y] = static_cast<unsigned char>(f->Get_owner());
      felder.anzahl[x][y] = static_cast<unsigned char>(f->Get_arbeiter());
      felder.plaetze[x][y] = static_cast<unsigned char>(f->Get_max_arbeiter());
    }
  }
  // An empty message means the block fits the island.
  const std::string fehler = pruefeBlock(block.data(), owner, felder);
  if (!fehler.empty()) {
    if (grund) *grund = fehler;
    return 0;
  }
  Einwohnerdaten_uebernehmen(block.data());
  return 1;
}

// Reads in the write order: 13 head bytes, then 9 bytes per record; a price byte of 125 gives
// 12.5.
void Einwohner::Einwohnerdaten_uebernehmen(const unsigned char* block) {
  Leser l(block);
  anzahl_einwohner = l.lang();
  const int saetze = l.lang();
  anzahl_arbeitslose = l.lang();
  preis_nahrung = static_cast<float>(l.byte() / 10.0);
  for (int i = 0; i < saetze && i < MAX_EINWOHNER; i++) {
    Identity& r = identity[i];
    // The due time comes back as the 0 to 99 that faelligkeit stored.
    r.needsRefresh = l.byte();
    // Bytes go into the signed 8-bit fields unchanged: 255 becomes -1.
    r.arbeitsplatz_x = static_cast<int8_t>(l.byte());
    r.arbeitsplatz_y = static_cast<int8_t>(l.byte());
    r.wohnort_x = static_cast<int8_t>(l.byte());
    r.wohnort_y = static_cast<int8_t>(l.byte());
    r.geldbeutel = l.lang();
  }
  // The full record count is kept whatever the head says, and verzeichnisNeu runs on the records
  // just read.
  max_einwohner = MAX_EINWOHNER;
  verzeichnisNeu();
}

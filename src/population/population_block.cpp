// One population in a saved game: its counts, its food price and its 10000 records.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "population/einwohner.h"

#include "world/save_layout.h"
#include "world/objects.h"

#include <vector>

using namespace savefile;

int Einwohner::Einwohnerdaten_speichern(PACKFILE* save) {
  pack_iputl(anzahl_einwohner, save);
  pack_iputl(max_einwohner, save);
  pack_iputl(anzahl_arbeitslose, save);
  pack_putc(priceByte(preis_nahrung), save);
  for (int i = 0; i < max_einwohner; i++) {
    const Identity& r = identity[i];
    pack_putc(dueByte(r.needsRefresh), save);
    // -1 ("none") goes out as 255.
    pack_putc(r.arbeitsplatz_x & 0xFF, save);
    pack_putc(r.arbeitsplatz_y & 0xFF, save);
    pack_putc(r.wohnort_x & 0xFF, save);
    pack_putc(r.wohnort_y & 0xFF, save);
    pack_iputl(r.geldbeutel, save);
  }
  return pack_ferror(save) ? 0 : 1;
}

int Einwohner::Einwohnerdaten_laden(PACKFILE* save, std::string* reason) {
  std::vector<unsigned char> block(BLOCK);
  if (pack_fread(block.data(), BLOCK, save) != BLOCK) {
    if (reason) *reason = "the file ends inside a population block";
    return 0;
  }
  // The block is checked against the island as this population sees it.
  static FieldBytes fields;
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel_array[x][y];
      fields.kind[x][y] = static_cast<unsigned char>(kindOf(f));
      fields.owner[x][y] = static_cast<unsigned char>(f->Get_owner());
      fields.count[x][y] = static_cast<unsigned char>(f->Get_arbeiter());
      fields.places[x][y] = static_cast<unsigned char>(f->Get_max_arbeiter());
    }
  }
  const std::string error = checkBlock(block.data(), owner, fields);
  if (!error.empty()) {
    if (reason) *reason = error;
    return 0;
  }
  takeOverBlock(block.data());
  return 1;
}

void Einwohner::takeOverBlock(const unsigned char* block) {
  Reader l(block);
  anzahl_einwohner = l.long32();
  const int records = l.long32();
  anzahl_arbeitslose = l.long32();
  preis_nahrung = static_cast<float>(l.byte() / 10.0);
  for (int i = 0; i < records && i < MAX_EINWOHNER; i++) {
    Identity& r = identity[i];
    r.needsRefresh = l.byte();
    // Bytes go into the signed 8-bit fields unchanged: 255 becomes -1.
    r.arbeitsplatz_x = static_cast<int8_t>(l.byte());
    r.arbeitsplatz_y = static_cast<int8_t>(l.byte());
    r.wohnort_x = static_cast<int8_t>(l.byte());
    r.wohnort_y = static_cast<int8_t>(l.byte());
    r.geldbeutel = l.long32();
  }
  max_einwohner = MAX_EINWOHNER;
  rebuildIndex();
}

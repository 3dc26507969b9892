// One population in a saved game: its counts, its food price and its 10000 records.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "population/einwohner.h"

#include "world/save_layout.h"
#include "world/objects.h"

#include <vector>

using namespace savefile;

// Writes the head (residents, record count, unemployed, food price) with put and the BLOCK_HEAD
// layout, then each of the max_einwohner records with the RESIDENT layout; the result is 1 only
// when the stream reports no error afterwards.
int Einwohner::Einwohnerdaten_speichern(PACKFILE* save) {
  double head[HEAD_FIELDS];
  head[H_RESIDENTS] = anzahl_einwohner;
  head[H_RECORDS] = max_einwohner;
  head[H_UNEMPLOYED] = anzahl_arbeitslose;
  head[H_PRICE] = preis_nahrung;
  put(save, BLOCK_HEAD, head);
  // Free records (purse -1) go out too, so the block always holds max_einwohner records.
  for (int i = 0; i < max_einwohner; i++) {
    const Identity& r = identity[i];
    double v[RESIDENT_FIELDS];
    v[R_DUE] = r.needsRefresh;
    v[R_WORK_X] = r.arbeitsplatz_x;  // -1 ("none") goes out as 255
    v[R_WORK_Y] = r.arbeitsplatz_y;
    v[R_HOME_X] = r.wohnort_x;
    v[R_HOME_Y] = r.wohnort_y;
    v[R_PURSE] = r.geldbeutel;
    put(save, RESIDENT, v);
  }
  return pack_ferror(save) ? 0 : 1;
}

// Nothing is changed before the whole block is checked: a short read or a rejected check returns
// 0, with the message in reason when one is given.
int Einwohner::Einwohnerdaten_laden(PACKFILE* save, std::string* reason) {
  std::vector<unsigned char> block(BLOCK);
  if (pack_fread(block.data(), BLOCK, save) != BLOCK) {
    if (reason) *reason = "the file ends inside a population block";
    return 0;
  }
  // The block is checked against the island as this population sees it.
  static FieldBytes fields;
  // The island is described from this population's own grid copy: the kind by picture, the owner,
  // and the worker count and places of each field, cut to bytes as the check compares them.
  for (int x = 0; x < ISLAND_SIDE; x++) {
    for (int y = 0; y < ISLAND_SIDE; y++) {
      Feld* f = insel_array[x][y];
      fields.kind[x][y] = static_cast<unsigned char>(kindOf(f));
      fields.owner[x][y] = static_cast<unsigned char>(f->Get_owner());
      fields.count[x][y] = static_cast<unsigned char>(f->Get_arbeiter());
      fields.places[x][y] = static_cast<unsigned char>(f->Get_max_arbeiter());
    }
  }
  // An empty message means the block passed.
  const std::string error = checkBlock(block.data(), owner, fields);
  if (!error.empty()) {
    if (reason) *reason = error;
    return 0;
  }
  takeOverBlock(block.data());
  return 1;
}

// Reads the checked block in the order it was written; the stored price counts tenths, so a head
// value of 123 becomes 12.3.
void Einwohner::takeOverBlock(const unsigned char* block) {
  Reader l(block);
  int32_t head[HEAD_FIELDS];
  take(l, BLOCK_HEAD, head);
  anzahl_einwohner = head[H_RESIDENTS];
  const int records = head[H_RECORDS];
  anzahl_arbeitslose = head[H_UNEMPLOYED];
  preis_nahrung = static_cast<float>(head[H_PRICE] / 10.0);
  int32_t v[RESIDENT_FIELDS];
  // Records beyond MAX_EINWOHNER are not read, so identity is not overrun whatever the head says.
  for (int i = 0; i < records && i < MAX_EINWOHNER; i++) {
    Identity& r = identity[i];
    take(l, RESIDENT, v);
    r.needsRefresh = v[R_DUE];
    // Bytes go into the signed 8-bit fields unchanged: 255 becomes -1.
    r.arbeitsplatz_x = static_cast<int8_t>(v[R_WORK_X]);
    r.arbeitsplatz_y = static_cast<int8_t>(v[R_WORK_Y]);
    r.wohnort_x = static_cast<int8_t>(v[R_HOME_X]);
    r.wohnort_y = static_cast<int8_t>(v[R_HOME_Y]);
    r.geldbeutel = v[R_PURSE];
  }
  // The full capacity is kept whatever the head says, and rebuildIndex then rebuilds the
  // bookkeeping from the records just read.
  max_einwohner = MAX_EINWOHNER;
  rebuildIndex();
}

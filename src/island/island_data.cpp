// The island in a saved game: every field, both owners' levers and populations, both stocks.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/island.h"

#include "population/einwohner.h"
#include "world/save_layout.h"
#include "world/objects.h"
#include "world/scheduler.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace savefile;

namespace {

// The body of a file, checked and held in memory, read again through the library's file
// routines: the island hands each population block to Einwohnerdaten_laden as a file.
struct MemoryFile {
  const unsigned char* data;
  long size;
  long pos;
};
MemoryFile* memory(void* userdata) { return static_cast<MemoryFile*>(userdata); }
int memoryClose(void*) { return 0; }
int memoryGetc(void* u) { return memory(u)->pos < memory(u)->size ? memory(u)->data[memory(u)->pos++] : EOF; }
int memoryUngetc(int c, void* u) { return memory(u)->pos > 0 ? (memory(u)->pos--, c) : EOF; }
long memoryRead(void* p, long n, void* u) {
  MemoryFile* m = memory(u);
  const long k = n < m->size - m->pos ? n : m->size - m->pos;
  if (k > 0) std::memcpy(p, m->data + m->pos, static_cast<size_t>(k));
  m->pos += k > 0 ? k : 0;
  return k > 0 ? k : 0;
}
int memoryPutc(int, void*) { return EOF; }
long memoryWrite(const void*, long, void*) { return 0; }
int memorySeek(void* u, int offset) {
  MemoryFile* m = memory(u);
  if (offset < 0 || offset > m->size - m->pos) return -1;
  m->pos += offset;
  return 0;
}
int memoryEof(void* u) { return memory(u)->pos >= memory(u)->size; }
int memoryError(void*) { return 0; }
const PACKFILE_VTABLE MEMORY_FILE = {memoryClose, memoryGetc,  memoryUngetc, memoryRead, memoryPutc,
                                     memoryWrite, memorySeek, memoryEof,    memoryError};

}  // namespace

Insel::OwnerParts Insel::ownerParts(int owner) {
  if (owner == 2) return {&ki_einkommen, &ki_miete, &ki_grundsteuer, ki_einwohner, ki_lager};
  return {&einkommen, &miete, &grundsteuer, einwohner, lager};
}

int Insel::Inseldaten_speichern(PACKFILE* save) {
  for (const Part& part : BODY_PARTS) {
    const OwnerParts o = ownerParts(part.owner);
    switch (part.kind) {
      case PartKind::GRID:
        for (int x = 0; x < size_x; x++) {
          for (int y = 0; y < size_y; y++) {
            // Meadows and roads answer 0 for everything a building has, as the layout wants.
            Feld* f = array[x][y];
            double v[GRID_FIELDS];
            v[G_KIND] = Get_kind(x, y);
            v[G_OWNER] = f->Get_owner();
            v[G_PRODUCTION] = f->getproduktion();
            v[G_DUE] = f->Get_needsRefresh();
            v[G_COUNT] = f->Get_arbeiter();
            v[G_PLACES] = f->Get_max_arbeiter();
            v[G_CASH] = f->Get_kasse();
            v[G_STOCK] = f->Get_zwischenlager();
            v[G_PRICE] = f->Get_verkaufspreis();
            put(save, GRID_FIELD, v);
          }
        }
        break;
      case PartKind::LEVERS: {
        double v[LEVER_FIELDS];
        v[L_WAGE] = *o.einkommen;
        v[L_RENT] = *o.miete;
        v[L_TAX] = *o.grundsteuer;
        put(save, LEVERS_OF, v);
        break;
      }
      case PartKind::POPULATION: o.people->Einwohnerdaten_speichern(save); break;
      case PartKind::STOCK: {
        double v[STOCK_FIELDS];
        v[S_WOOD] = o.stock->getholz();
        v[S_ORE] = o.stock->geterz();
        v[S_FOOD] = o.stock->getnahrung();
        v[S_GOLD] = o.stock->getgold();
        put(save, STOCK, v);
        break;
      }
    }
  }
  return pack_ferror(save) ? 0 : 1;
}

int Insel::Inseldaten_laden(PACKFILE* save, std::string* reason) {
  // One byte more than a save has, to tell a file that is too long.
  std::vector<unsigned char> body(BODY + 1);
  const long got = pack_fread(body.data(), BODY + 1, save);
  if (got != BODY) {
    if (reason) *reason = lengthProblem(got > BODY ? -1 : NAME + got);
    return 0;
  }
  const std::string error = checkBody(body.data());
  if (!error.empty()) {
    if (reason) *reason = error;
    return 0;
  }

  // From here on nothing can fail: the file has been checked as a whole.
  einwohner->DeleteLists();
  ki_einwohner->DeleteLists();
  Reader l(body.data());
  for (const Part& part : BODY_PARTS) {
    const OwnerParts o = ownerParts(part.owner);
    switch (part.kind) {
      case PartKind::GRID: {
        const SettingsCache once;  // 16384 new fields: each building's settings are read once, not each time
        int32_t v[GRID_FIELDS];
        for (int x = 0; x < size_x; x++) {
          for (int y = 0; y < size_y; y++) {
            take(l, GRID_FIELD, v);
            countField(array[x][y], -1);
            delete array[x][y];
            // Buildings read their settings again; the file's values then overwrite them.
            const short owner = static_cast<short>(v[G_OWNER]);
            Feld* f = makeField(v[G_KIND], owner);
            f->Set_owner(owner);
            f->setproduktion(static_cast<float>(v[G_PRODUCTION]));
            f->Set_needsRefresh(v[G_DUE]);
            f->Set_arbeiter(v[G_COUNT], 0);
            f->Set_max_arbeiter(v[G_PLACES], 0);
            f->Set_kasse(v[G_CASH], 0);
            f->Set_zwischenlager(static_cast<float>(v[G_STOCK]), 0);
            f->Set_verkaufspreis(static_cast<float>(v[G_PRICE]), 0);
            f->set_feld_x(x);
            f->set_feld_y(y);
            array[x][y] = f;
            countField(f, 1);
            // The building lists come back in grid order, not in the order of construction.
            einwohner->Neuzuweisung(f);
            ki_einwohner->Neuzuweisung(f);
          }
        }
        break;
      }
      case PartKind::LEVERS: {
        // Each owner's levers, handed on to its population before the population itself.
        int32_t v[LEVER_FIELDS];
        take(l, LEVERS_OF, v);
        *o.einkommen = v[L_WAGE];
        *o.miete = v[L_RENT];
        *o.grundsteuer = v[L_TAX];
        o.people->Set_einkommen(*o.einkommen, 0);
        o.people->Set_miete(*o.miete, 0);
        break;
      }
      case PartKind::POPULATION: {
        // The block passed the same check against the grid just rebuilt from this file: it loads.
        MemoryFile block{body.data() + l.pos, BLOCK, 0};
        PACKFILE* file = pack_fopen_vtable(&MEMORY_FILE, &block);
        o.people->Einwohnerdaten_laden(file);
        pack_fclose(file);
        l.pos += BLOCK;
        break;
      }
      case PartKind::STOCK: {
        int32_t v[STOCK_FIELDS];
        take(l, STOCK, v);
        o.stock->setholz(v[S_WOOD], 0);
        o.stock->seterz(v[S_ORE], 0);
        o.stock->setnahrung(v[S_FOOD], 0);
        o.stock->setgold(v[S_GOLD], 0);
        break;
      }
    }
  }
  // What the first step would otherwise do once for the whole island, done here, where a moment
  // more is not seen: the timetable learns which fields have something to do, and the owners'
  // building lists and living quality are made.
  scheduler->placeAll(array);
  einwohner->Prepare();
  ki_einwohner->Prepare();
  return 1;
}

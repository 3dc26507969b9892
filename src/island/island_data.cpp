// The island in a saved game: every field, both owners' levers and populations, both stocks.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/island.h"

#include "population/einwohner.h"
#include "world/save_layout.h"
#include "world/objects.h"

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

int Insel::Inseldaten_speichern(PACKFILE* save) {
  for (int x = 0; x < size_x; x++) {
    for (int y = 0; y < size_y; y++) {
      Feld* f = array[x][y];
      // Meadows and roads answer 0 for everything a building has, as the layout wants. Counts and
      // coordinates are signed bytes and go out as their low 8 bits, which come back exactly.
      pack_putc(Get_kind(x, y) & 0xFF, save);
      pack_putc(f->Get_owner() & 0xFF, save);
      pack_putc(byteOf(f->getproduktion()), save);
      pack_putc(dueByte(f->Get_needsRefresh()), save);
      pack_putc(f->Get_arbeiter() & 0xFF, save);
      pack_putc(f->Get_max_arbeiter() & 0xFF, save);
      pack_iputl(saturated(f->Get_kasse()), save);
      pack_putc(byteOf(f->Get_zwischenlager()), save);
      pack_putc(byteOf(f->Get_verkaufspreis()), save);
    }
  }
  pack_iputw(wordOf(einkommen), save);
  pack_iputw(wordOf(miete), save);
  pack_iputw(wordOf(grundsteuer), save);
  einwohner->Einwohnerdaten_speichern(save);
  pack_iputw(wordOf(ki_einkommen), save);
  pack_iputw(wordOf(ki_miete), save);
  pack_iputw(wordOf(ki_grundsteuer), save);
  ki_einwohner->Einwohnerdaten_speichern(save);
  for (Lager* l : {lager, ki_lager}) {
    pack_iputl(saturated(l->getholz()), save);
    pack_iputl(saturated(l->geterz()), save);
    pack_iputl(saturated(l->getnahrung()), save);
    pack_iputl(saturated(l->getgold()), save);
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
  const SettingsCache once;  // 16384 new fields: each building's settings are read once, not each time
  for (int x = 0; x < size_x; x++) {
    for (int y = 0; y < size_y; y++) {
      const int kind = l.byte();
      const short owner = static_cast<short>(l.byte());
      const int produktion = l.byte();
      const int due = l.byte();
      const int count = l.byte();
      const int places = l.byte();
      const int32_t kasse = l.long32();
      const int zwischenlager = l.byte();
      const int price = l.byte();

      delete array[x][y];
      // Buildings read their settings again; the file's values then overwrite them.
      Feld* f = makeField(kind, owner);
      f->Set_owner(owner);
      f->setproduktion(static_cast<float>(produktion));
      f->Set_needsRefresh(due);
      f->Set_arbeiter(count, 0);
      f->Set_max_arbeiter(places, 0);
      f->Set_kasse(kasse, 0);
      f->Set_zwischenlager(static_cast<float>(zwischenlager), 0);
      f->Set_verkaufspreis(static_cast<float>(price), 0);
      f->set_feld_x(x);
      f->set_feld_y(y);
      array[x][y] = f;
      // The building lists come back in grid order, not in the order of construction.
      einwohner->Neuzuweisung(f);
      ki_einwohner->Neuzuweisung(f);
    }
  }
  Register_fields();

  // Each owner's levers, handed on to its population, then the population itself.
  const struct {
    int* einkommen;
    int* miete;
    int* grundsteuer;
    Einwohner* people;
  } owners[2] = {{&einkommen, &miete, &grundsteuer, einwohner},
                   {&ki_einkommen, &ki_miete, &ki_grundsteuer, ki_einwohner}};
  for (const auto& b : owners) {
    *b.einkommen = l.word();
    *b.miete = l.word();
    *b.grundsteuer = l.word();
    b.people->Set_einkommen(*b.einkommen, 0);
    b.people->Set_miete(*b.miete, 0);
    // The block passed the same check against the grid just rebuilt from this file: it loads.
    MemoryFile block{body.data() + l.pos, BLOCK, 0};
    PACKFILE* file = pack_fopen_vtable(&MEMORY_FILE, &block);
    b.people->Einwohnerdaten_laden(file);
    pack_fclose(file);
    l.pos += BLOCK;
  }

  for (Lager* stock : {lager, ki_lager}) {
    stock->setholz(l.long32(), 0);
    stock->seterz(l.long32(), 0);
    stock->setnahrung(l.long32(), 0);
    stock->setgold(l.long32(), 0);
  }
  return 1;
}

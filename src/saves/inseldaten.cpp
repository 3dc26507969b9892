// The island in a saved game: every field, both owners' levers and populations, both stocks.
#include "world/world.h"

#include "population/einwohner.h"
#include "saves/format.h"
#include "world/objects.h"

#include <vector>

using namespace spielstand;

int Insel::Inseldaten_speichern(PACKFILE* save) {
  for (int x = 0; x < size_x; x++) {
    for (int y = 0; y < size_y; y++) {
      Feld* f = array[x][y];
      // Meadows and roads answer 0 for everything a building has, as the layout wants. Counts and
      // coordinates are signed bytes and go out as their low 8 bits, which come back exactly.
      pack_putc(Get_kind(x, y) & 0xFF, save);
      pack_putc(f->Get_owner() & 0xFF, save);
      pack_putc(byteOf(f->getproduktion()), save);
      pack_putc(faelligkeit(f->Get_needsRefresh()), save);
      pack_putc(f->Get_arbeiter() & 0xFF, save);
      pack_putc(f->Get_max_arbeiter() & 0xFF, save);
      pack_iputl(gekappt(f->Get_kasse()), save);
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
    pack_iputl(gekappt(l->getholz()), save);
    pack_iputl(gekappt(l->geterz()), save);
    pack_iputl(gekappt(l->getnahrung()), save);
    pack_iputl(gekappt(l->getgold()), save);
  }
  return pack_ferror(save) ? 0 : 1;
}

int Insel::Inseldaten_laden(PACKFILE* save, std::string* grund) {
  // One byte more than a save has, to tell a file that is too long.
  std::vector<unsigned char> rumpf(RUMPF + 1);
  const long gelesen = pack_fread(rumpf.data(), RUMPF + 1, save);
  if (gelesen != RUMPF) {
    if (grund) *grund = laengenFehler(gelesen > RUMPF ? -1 : NAME + gelesen);
    return 0;
  }
  const std::string fehler = pruefeRumpf(rumpf.data());
  if (!fehler.empty()) {
    if (grund) *grund = fehler;
    return 0;
  }

  // From here on nothing can fail: the file has been checked as a whole.
  einwohner->DeleteLists();
  ki_einwohner->DeleteLists();
  Leser l(rumpf.data());
  const Kennwerte einmal;  // 16384 new fields: each building's settings are read once, not each time
  for (int x = 0; x < size_x; x++) {
    for (int y = 0; y < size_y; y++) {
      const int kind = l.byte();
      const short owner = static_cast<short>(l.byte());
      const int produktion = l.byte();
      const int faellig = l.byte();
      const int anzahl = l.byte();
      const int plaetze = l.byte();
      const int32_t kasse = l.lang();
      const int zwischenlager = l.byte();
      const int preis = l.byte();

      delete array[x][y];
      // Buildings read their settings again; the file's values then overwrite them.
      Feld* f = erzeugeFeld(kind, owner);
      f->Set_owner(owner);
      f->setproduktion(static_cast<float>(produktion));
      f->Set_needsRefresh(faellig);
      f->Set_arbeiter(anzahl, 0);
      f->Set_max_arbeiter(plaetze, 0);
      f->Set_kasse(kasse, 0);
      f->Set_zwischenlager(static_cast<float>(zwischenlager), 0);
      f->Set_verkaufspreis(static_cast<float>(preis), 0);
      f->set_feld_x(x);
      f->set_feld_y(y);
      array[x][y] = f;
      // The building lists come back in grid order, not in the order of construction.
      einwohner->Neuzuweisung(f);
      ki_einwohner->Neuzuweisung(f);
    }
  }
  Felder_anmelden();

  // Each owner's levers, handed on to its population, then the population itself.
  const struct {
    int* einkommen;
    int* miete;
    int* grundsteuer;
    Einwohner* leute;
  } besitzer[2] = {{&einkommen, &miete, &grundsteuer, einwohner},
                   {&ki_einkommen, &ki_miete, &ki_grundsteuer, ki_einwohner}};
  for (const auto& b : besitzer) {
    *b.einkommen = l.wort();
    *b.miete = l.wort();
    *b.grundsteuer = l.wort();
    b.leute->Set_einkommen(*b.einkommen, 0);
    b.leute->Set_miete(*b.miete, 0);
    b.leute->Einwohnerdaten_uebernehmen(rumpf.data() + l.pos);
    l.pos += BLOCK;
  }

  for (Lager* stock : {lager, ki_lager}) {
    stock->setholz(l.lang(), 0);
    stock->seterz(l.lang(), 0);
    stock->setnahrung(l.lang(), 0);
    stock->setgold(l.lang(), 0);
  }
  return 1;
}

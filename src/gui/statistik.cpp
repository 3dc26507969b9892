// Samples of the economy every game minute, read from the island without changing it.
#include "gui/statistik.h"

#include "population/einwohner.h"
#include "world/objects.h"
#include "world/world.h"

// Returns until uhr reaches naechste. For example, beginn 0 and uhr 1250 give minute 1250 / 600 =
// 2, and the next sample falls due at 3 * 600 = 1800.
void Statistik::Beobachten(Insel* insel, int uhr) {
  if (uhr < naechste) return;
  Messung m;
  m.minute = (uhr - beginn) / INTERVALL;
  // Slot 0 holds the player's figures and slot 1 the opponent's, as in Messung.
  Einwohner* leute[2] = {insel->Give_einwohner(), insel->Give_ki_einwohner()};
  Lager* lager[2] = {insel->give_lager(), insel->give_ki_lager()};
  for (int o = 0; o < 2; o++) {
    m.einwohner[o] = leute[o]->Get_anzahl_einwohner();
    m.arbeitslose[o] = leute[o]->Get_anzahl_arbeitslose();
    m.preis[o] = leute[o]->Get_preis_nahrung();
    m.gold[o] = lager[o]->getgold();
    m.holz[o] = lager[o]->getholz();
    m.erz[o] = lager[o]->geterz();
    m.nahrung[o] = lager[o]->getnahrung();
  }
  // When Get_kassenbuch(1) gives null, buch stays default-constructed.
  if (const Kassenbuch* b = insel->Get_kassenbuch(1)) m.buch = *b;
  messungen.push_back(m);
  // The next whole minute after now: a clock that jumped ahead gives one sample, not many.
  naechste = beginn + ((uhr - beginn) / INTERVALL + 1) * INTERVALL;
}

// With naechste equal to uhr, the next Beobachten call samples minute 0 at once.
void Statistik::Neu_beginnen(int uhr) {
  messungen.clear();
  beginn = uhr;
  naechste = uhr;
}

// Each flow is the later sample's running total minus the earlier one's; the gold values compare
// slot 0, the player's stock.
bool Statistik::Letzte_minute(Kassenbuch* flows, double* gold_vorher, double* gold_nachher) const {
  if (messungen.size() < 2) return false;
  const Messung& a = messungen[messungen.size() - 2];
  const Messung& b = messungen.back();
  flows->grundsteuer = b.buch.grundsteuer - a.buch.grundsteuer;
  flows->miete = b.buch.miete - a.buch.miete;
  flows->nahrung = b.buch.nahrung - a.buch.nahrung;
  flows->minengold = b.buch.minengold - a.buch.minengold;
  flows->loehne = b.buch.loehne - a.buch.loehne;
  flows->einkaeufe = b.buch.einkaeufe - a.buch.einkaeufe;
  flows->arbeitsschritte = b.buch.arbeitsschritte - a.buch.arbeitsschritte;
  *gold_vorher = a.gold[0];
  *gold_nachher = b.gold[0];
  return true;
}

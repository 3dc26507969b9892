// Samples of the economy every game minute, read from the island without changing it.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/statistics.h"

#include "population/einwohner.h"
#include "world/objects.h"
#include "island/island.h"

// Nothing happens before the clock reaches nextSample. For example, origin 1000 and now 2300 give
// minute (2300 - 1000) / 600 = 2, and the next sample falls due at 1000 + 3 * 600 = 2800.
void Statistics::Observe(Insel* insel, int now) {
  if (now < nextSample) return;
  Sample m;
  m.minute = (now - origin) / INTERVAL;
  // Both arrays follow Sample's order: slot 0 reads the player's figures, slot 1 the opponent's.
  Einwohner* people[2] = {insel->Give_einwohner(), insel->Give_ki_einwohner()};
  Lager* lager[2] = {insel->give_lager(), insel->give_ki_lager()};
  for (int o = 0; o < 2; o++) {
    m.einwohner[o] = people[o]->Get_anzahl_einwohner();
    m.unemployed[o] = people[o]->Get_anzahl_arbeitslose();
    m.price[o] = people[o]->Get_preis_nahrung();
    m.gold[o] = lager[o]->getgold();
    m.holz[o] = lager[o]->getholz();
    m.erz[o] = lager[o]->geterz();
    m.nahrung[o] = lager[o]->getnahrung();
  }
  // When Get_ledger(1) gives null, the sample keeps a default-constructed GoldLedger.
  if (const GoldLedger* b = insel->Get_ledger(1)) m.ledger = *b;
  samples.push_back(m);
  // The next whole minute after now: a clock that jumped ahead gives one sample, not many.
  nextSample = origin + ((now - origin) / INTERVAL + 1) * INTERVAL;
}

// Only the latest warning is kept: each call overwrites both the text pointer and its minute,
// which uses the same formula as a sample's minute.
void Statistics::Note_warning(int now, const char* text) {
  warningText = text;
  warningMinute = (now - origin) / INTERVAL;
}

bool Statistics::Last_warning(int* minute, const char** text) const {
  if (!warningText) return false;
  *minute = warningMinute;
  *text = warningText;
  return true;
}

// Setting nextSample to now makes the first Observe at or after now take the minute-0 sample; the
// last warning is forgotten as well.
void Statistics::Start_over(int now) {
  samples.clear();
  warningText = nullptr;
  origin = now;
  nextSample = now;
}

// Each flow is the difference of the running ledger between the last two samples, so miete 120 and
// then 150 gives 30; the gold figures come from slot 0, the player's stock.
bool Statistics::Last_minute(GoldLedger* flows, double* gold_before, double* gold_after) const {
  if (samples.size() < 2) return false;
  const Sample& a = samples[samples.size() - 2];
  const Sample& b = samples.back();
  flows->grundsteuer = b.ledger.grundsteuer - a.ledger.grundsteuer;
  flows->miete = b.ledger.miete - a.ledger.miete;
  flows->nahrung = b.ledger.nahrung - a.ledger.nahrung;
  flows->mineGold = b.ledger.mineGold - a.ledger.mineGold;
  flows->wages = b.ledger.wages - a.ledger.wages;
  flows->purchases = b.ledger.purchases - a.ledger.purchases;
  flows->workSteps = b.ledger.workSteps - a.ledger.workSteps;
  *gold_before = a.gold[0];
  *gold_after = b.gold[0];
  return true;
}

// Warnings of the player's town: their causes, once each until the cause has gone, and how the
// interface shows them (the panel, the sign by the stock, the line in the graphs).
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/warnings.h"

#include "frame/config.h"
#include "frame/interface_clock.h"
#include "frame/util.h"
#include "gfx/texte.h"
#include "gui/graphs.h"
#include "gui/gui.h"
#include "gui/statistics.h"
#include "island/island.h"
#include "sound/sound.h"
#include "population/einwohner.h"
#include "world/objects.h"

namespace {

// Per warning: its key in [warnungen], its text, and the top bar's figure its sign stands by
// (x, y of the sign's centre).
const struct {
  const char* key;
  const char* text;
  int x, y;
} WARNINGS[WARNING_COUNT] = {
    {"nahrung_knapp", "00781", 130, 10},      // by the food icon
    {"gold_unter_null", "00782", 130, 42},    // by the gold icon
    {"viele_arbeitslose", "00783", 193, 24},  // before the unemployed figure
    {"sterbende", "00784", 193, 9},           // before the residents' figure
    {"lager_voll", "00785", 0, 0},            // by the icon of the standing workplace's good
};
// The goods icons' signs, for a standing workplace: wood, ore, food, gold.
const int GOOD_SIGN[4][2] = {{30, 10}, {30, 42}, {130, 10}, {130, 42}};

const int64_t BLINK_MS = 5000;   // the sign blinks this long after the warning, then stays
const int64_t BLINK_HALF = 250;  // on and off in halves of this
const int WARNING_MS = 6000;     // the panel's lines stay this long

}  // namespace

TownFacts townFacts(Insel* insel) {
  TownFacts f;
  const Lager* l = insel->give_lager();
  f.food = l->getnahrung();
  f.gold = l->getgold();
  const Einwohner* e = insel->Give_einwohner();
  f.residents = e->Get_anzahl_einwohner();
  f.unemployed = e->Get_anzahl_arbeitslose();
  f.deaths = e->Get_deaths();
  for (Feld* b : e->Get_buildingList()) {
    if (b->Get_owner() != 1 || b->Get_arbeiter() <= 0 || b->Get_zwischenlager() < Einwohner::STOCK_LIMIT) continue;
    const int kind = insel->Get_kind(b->get_feld_x(), b->get_feld_y());
    if (!isProducer(kind)) continue;
    f.fullGood = kindRow(kind).good;
    break;
  }
  return f;
}

double foodPerMinute(int residents) { return residents * 600.0 / Einwohner::WORK_INTERVAL; }

bool foodShort(const TownFacts& f) { return f.residents > 0 && f.food < foodPerMinute(f.residents); }
bool goldBelowZero(const TownFacts& f) { return f.gold < 0; }
bool manyUnemployed(const TownFacts& f) { return f.residents > 0 && 4L * f.unemployed > f.residents; }

void Warnings::Read_settings() {
  for (int i = 0; i < WARNING_COUNT; i++) enabled[i] = rangedSetting("warnungen", WARNINGS[i].key) != 0;
}

std::vector<Warning> Warnings::Check(const TownFacts& facts, int now) {
  // A death since the last look; residents are dying until a game minute has passed without one.
  if (deathsSeen >= 0 && facts.deaths > deathsSeen) {
    anyDeath = true;
    lastDeath = now;
  }
  deathsSeen = facts.deaths;
  if (anyDeath && now - lastDeath >= DYING_QUIET) anyDeath = false;
  fullGood = facts.fullGood;

  const bool cause[WARNING_COUNT] = {foodShort(facts), goldBelowZero(facts), manyUnemployed(facts), anyDeath,
                                     facts.fullGood >= 0};
  std::vector<Warning> come;
  for (int i = 0; i < WARNING_COUNT; i++) {
    const bool holds = cause[i] && enabled[i];
    if (holds && !raised[i]) come.push_back(static_cast<Warning>(i));
    raised[i] = holds;
  }
  return come;
}

void Warnings::Start_over() {
  for (bool& r : raised) r = false;
  deathsSeen = -1;
  anyDeath = false;
  fullGood = -1;
}

// ---------------------------------------------------------------------------------------------

void Gui::Warn(Warning w) {
  const int i = static_cast<int>(w);
  Message((*words)("00780"), (*words)(WARNINGS[i].text), true, std::chrono::milliseconds(WARNING_MS));
  warned_at[i] = interfaceMillis();
  statistics->Note_warning(clockCounter.load(), WARNINGS[i].text);
  playEffect(Effect::Warning);
}

void Gui::Check_warnings() {
  for (Warning w : warnings->Check(townFacts(insel), clockCounter.load())) Warn(w);
}

bool Gui::Warning_sign(int i, int* x, int* y) const {
  const Warning w = static_cast<Warning>(i);
  if (!warnings->Active(w)) return false;
  // Blinking at first, then steady while the cause lasts.
  const int64_t since = interfaceMillis() - warned_at[i];
  if (since < BLINK_MS && (since / BLINK_HALF) % 2 == 1) return false;
  *x = WARNINGS[i].x;
  *y = WARNINGS[i].y;
  if (w == Warning::StockFull) {
    const int good = warnings->Full_good();
    if (good < 0 || good > 3) return false;
    *x = GOOD_SIGN[good][0];
    *y = GOOD_SIGN[good][1];
  }
  return true;
}

void Gui::Draw_warning_signs() {
  for (int i = 0; i < WARNING_COUNT; i++) {
    int x, y;
    if (!Warning_sign(i, &x, &y)) continue;
    circlefill(screenbuffer, x, y, 6, makecol(200, 20, 20));
    circle(screenbuffer, x, y, 6, makecol(90, 0, 0));
    vline(screenbuffer, x, y - 3, y + 1, makecol(255, 255, 255));
    putpixel(screenbuffer, x, y + 3, makecol(255, 255, 255));
  }
}

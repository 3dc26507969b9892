// The economy over the game: a sample of both owners' figures every game minute, and the
// player's gold account, for the graphs.
#pragma once

#include "world/kassenbuch.h"

#include <vector>

class Insel;

// Both owners' figures at one moment; index 0 the player, 1 the opponent.
struct Messung {
  int minute = 0;  // game minutes since the start (or since loading)
  double einwohner[2] = {0, 0};
  double arbeitslose[2] = {0, 0};
  double gold[2] = {0, 0};
  double holz[2] = {0, 0};
  double erz[2] = {0, 0};
  double nahrung[2] = {0, 0};
  double preis[2] = {0, 0};
  Kassenbuch buch;  // the player's running account at that moment
};

class Statistik {
 public:
  // Clock counts in a game minute.
  static const int INTERVALL = 600;

  // After a logic step: takes a sample when the next game minute has come (the first one at
  // once). Reads the island only.
  void Beobachten(Insel* insel, int uhr);
  // A game was loaded and the clock starts again at `uhr`: the samples of before are dropped.
  void Neu_beginnen(int uhr);

  const std::vector<Messung>& Get_messungen() const { return messungen; }
  // The player's gold flows of the last complete minute and the change of the stock over it;
  // false before there are two samples.
  bool Letzte_minute(Kassenbuch* flows, double* gold_vorher, double* gold_nachher) const;

 private:
  std::vector<Messung> messungen;
  int naechste = 0;  // the clock value of the next sample
  int beginn = 0;    // the clock value of minute 0
};

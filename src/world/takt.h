// The island's timetable: which fields' Produce can change anything in a logic step.
#pragma once

#include <list>
#include <vector>

class Feld;
class Lager;

// Sprites that tick alike: each tick that finds them due moves their frame on by one and their due
// time by one count. The timetable ticks the group once instead of every member; a member learns
// how far the group went when it is drawn, read or visited (Feld::aufholen).
struct Gleichtakt {
  int needsRefresh = 0;     // the members' common due time
  long long schritte = 0;   // frame steps the group has taken
  int mitglieder = 0;
};

class Takt {
 public:
  static constexpr int SEITE = 128;

  Takt();
  ~Takt();
  Takt(const Takt&) = delete;
  Takt& operator=(const Takt&) = delete;

  // The field object `f` now stands at (x, y); it is visited in the next step.
  void neu(int x, int y, Feld* f);
  // The field at (x, y) is visited in the next step.
  void wecke(int x, int y) {
    naechste[x * SEITE + y] = FRUEH;
    zeileAb[x] = FRUEH;
  }

  // One pass of Produce over the island, in grid order, as if every field had been called:
  // only fields whose call can change anything are called; grouped sprites tick as a group.
  void schritt(Feld* array[SEITE][SEITE], Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer,
               int einkommen, int ki_einkommen);

  // For the tests: how many fields the last step called (of them how many grouped buildings had
  // only their cycle run), and how many sprites are grouped.
  int Get_besucht() const { return besucht; }
  int Get_zyklen() const { return zyklen; }
  int Get_gruppiert() const;

 private:
  static constexpr int FRUEH = -2147483647 - 1;
  static constexpr int NIE = 2147483647;
  // After a field's Produce: group its sprite when it can be, and note when it is next due.
  void einordnen(int p, Feld* f);
  Gleichtakt* gruppeFuer(int needsRefresh);

  // Per field (x * 128 + y): the clock value from which its Produce can change something.
  std::vector<int> naechste;
  // Per row x: the smallest of its fields' values.
  std::vector<int> zeileAb;
  std::list<Gleichtakt> gruppen;
  std::vector<int> besuchte;
  std::vector<int> zeilen;
  int besucht = 0;
  int zyklen = 0;  // grouped buildings whose cycle alone ran
};

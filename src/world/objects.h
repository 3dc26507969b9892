// Goods stocks and the field objects of the island: meadow, road and the six buildings.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>
#include <cmath>
#include <cstdint>

class Image;
class Animation;
class Scheduler;
struct LockstepGroup;

// Set (mode 0), add (1) or subtract (-1) `p`; any other mode leaves `variable` as it is.
// Inline, as saturated below: the work step calls both several times for each resident.
inline double Set_variable(double variable, double p, int i) {
  switch (i) {
    case -1: return variable - p;
    case 1: return variable + p;
    case 0: return p;
    default: return variable;
  }
}

// `v` truncated toward zero to an int; beyond the int range it saturates and NaN gives 0, where a
// plain conversion would be undefined. Settings, scripts and save files can hold any number.
// This is the game's one rule from double to int; only the script language keeps its own
// (scriptInt in ki/script.h: what does not fit becomes -2147483648).
inline int saturated(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Selling price of one unit: wages of all workers plus the land tax per unit made, plus 4 %.
float Preiskalkulation(int arbeiter, int einkommen, int grundsteuer, float produktion);

// While one lives, buildings read each of their configuration values once and then take it from a
// copy: for loops that place thousands of buildings (loading a game) during which the
// configuration cannot change. The configuration lookups were most of a load's time.
class SettingsCache {
 public:
  SettingsCache();
  ~SettingsCache();
  SettingsCache(const SettingsCache&) = delete;
  SettingsCache& operator=(const SettingsCache&) = delete;

 private:
  bool outermost = false;  // the outermost one keeps the copy
};

// The four goods of one owner. Nothing clamps them: the treasury may go below zero.
class Lager {
 public:
  Lager();
  double getholz() const { return holz; }
  double geterz() const { return erz; }
  double getnahrung() const { return nahrung; }
  double getgold() const { return gold; }
  void setholz(double p, int i) { holz = Set_variable(holz, p, i); }
  void seterz(double p, int i) { erz = Set_variable(erz, p, i); }
  void setnahrung(double p, int i) { nahrung = Set_variable(nahrung, p, i); }
  void setgold(double p, int i) { gold = Set_variable(gold, p, i); }
  bool genug_gold(double p) const { return gold >= p; }

 private:
  double holz;
  double erz;
  double nahrung;
  double gold;
};

// One grid field. A plain Feld is meadow; the kind of a field is told by its picture.
class Feld {
 public:
  Feld();
  explicit Feld(Image* temp);  // a meadow
  virtual ~Feld();
  Feld(const Feld&) = delete;
  Feld& operator=(const Feld&) = delete;

  virtual int Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                      int ki_einkommen);
  // Meadows and roads have no workers, stock, cash or price: getters give 0, setters do nothing.
  virtual int Get_arbeiter() { return 0; }
  virtual int Set_arbeiter(int p, int i);
  virtual int Get_max_arbeiter() { return 0; }
  virtual int Set_max_arbeiter(int p, int i);
  virtual float Get_zwischenlager() { return 0; }
  virtual float Set_zwischenlager(float p, int i);
  virtual double Get_kasse() { return 0; }
  virtual double Set_kasse(double p, int i);
  virtual float Get_verkaufspreis() { return 0; }
  virtual float Set_verkaufspreis(float p, int i);

  void Draw(BITMAP* dest, int dest_x, int dest_y);
  Image* Get_bild();
  // The sprite, brought up to date; the island visits the field in its next step, as the caller
  // may change the sprite.
  Animation* Get_ani();
  // The sprite brought up to date, for reading only.
  const Animation* Peek_ani();

  short Get_owner() const { return owner; }
  void Set_owner(short p) { owner = p; }
  int get_feld_x() const { return feld_x; }
  int get_feld_y() const { return feld_y; }
  void set_feld_x(int p) { feld_x = p; }
  void set_feld_y(int p) { feld_y = p; }
  float getproduktion() const { return produktion; }
  void setproduktion(float p) { produktion = p; }
  int Get_needsRefresh() const { return needsRefresh; }
  void Set_needsRefresh(int p);

 protected:
  friend class Scheduler;
  // Whether Produce does more than tick the sprite: start and stop it, and a production cycle.
  bool isBuilding() const { return building; }
  // A sprite that the island's timetable ticks as one of a group is brought up to date (catchUp)
  // or taken out of the group, after which the island visits the field in its next step (leaveGroup).
  void catchUp();
  void leaveGroup();
  // The island's timetable must visit this field in its next step.
  void wake();

  Animation* ani = nullptr;  // owned; it draws the kind's picture over the meadow, under the owner's mark
  float produktion = 0;
  short owner = 0;  // 0 nobody, 1 the player, 2 the opponent
  int feld_x = 0;
  int feld_y = 0;
  int needsRefresh = 0;  // clockCounter value of the next production cycle
  bool building = false;
  Scheduler* scheduler = nullptr;             // the timetable of the island the field stands on, if any
  LockstepGroup* group = nullptr;     // the sprite's group while the timetable ticks it that way
  long long groupBase = 0;       // the group's steps when the sprite was last brought up to date
  int8_t unitFrames = -1;              // 1: every frame lasts one count, 0: not, -1: not known yet
};

class Feldweg : public Feld {
 public:
  Feldweg(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
              int ki_einkommen) override;
};

// Base of the six buildings: workers (residents, for a house), cash, stock of the product, price.
class Building : public Feld {
 public:
  Building();
  int Get_arbeiter() override { return arbeiter; }
  int Set_arbeiter(int p, int i) override;
  int Get_max_arbeiter() override { return max_arbeiter; }
  int Set_max_arbeiter(int p, int i) override;
  float Get_zwischenlager() override { return zwischenlager; }
  float Set_zwischenlager(float p, int i) override;
  double Get_kasse() override { return kasse; }
  double Set_kasse(double p, int i) override;
  // Produce's production cycle alone (the land tax, or for houses and market houses the due time):
  // the island's timetable runs only this for a building whose sprite it ticks with a group.
  void Cycle(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen, int ki_einkommen);
  // Rises whenever some building's count falls or its places grow: a building that was full may
  // have room again. Searches for room may skip what they found full while it stands still.
  static long Get_roomChanges() { return roomChanges; }
  float Get_verkaufspreis() override { return verkaufspreis; }
  float Set_verkaufspreis(float p, int i) override;

 protected:
  // Reads the kind's production, workplace and cash keys ("<prefix>_produktion", ...).
  void readKindValues(const char* prefix);
  // The kind's values and its sprite of 15 frames of 0.1 s over the meadow, under the owner's mark.
  void setUpKind(const char* prefix, Image* picture, Image* ground, Image* mark);
  // The production cycle shared by huts and mines: land tax to the owner, new selling price.
  void produceTaxed(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                    int ki_einkommen);
  // Houses and market houses only animate and keep their cycle time.
  void produceIdle();
  // A cycle without land tax: only the due time moves on.
  void cycleUntaxed();
  void cycleTaxed(Lager* lager, Lager* ki_lager, int grundsteuer, int ki_grundsteuer, int einkommen,
                       int ki_einkommen);

  static long roomChanges;
  bool taxed = false;  // a hut or mine: its cycle pays land tax
  int8_t arbeiter = 0;
  int8_t max_arbeiter = 0;
  double kasse = 0;
  float zwischenlager = 0;
  float verkaufspreis = 0;
};

class Lumberjackshut : public Building {
 public:
  Lumberjackshut(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

class Erzmine : public Building {
 public:
  Erzmine(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

class Farm : public Building {
 public:
  Farm(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

class Haus : public Building {
 public:
  Haus(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

class Markthaus : public Building {
 public:
  Markthaus(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

class Goldmine : public Building {
 public:
  Goldmine(Image* temp, Image* temp_2, Image* temp_3);
  int Produce(Lager*, Lager*, int, int, int, int) override;
};

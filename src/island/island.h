// The island: 128 x 128 fields, both owners' stocks, populations and levers, building and drawing.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "gfx/graphics.h"
#include "gfx/iso.h"
#include "world/gold_ledger.h"
#include "world/kinds.h"

#include <allegro.h>

#include <string>
#include <vector>

class Feld;
class Image;
class Lager;
class Einwohner;
class Texte;
class Scheduler;

// 1 when the screen point (sx, sy) lies in the map view and over the island while the view shows
// island pixel (pixel_x, pixel_y) at its top-left corner, else 0. Callers that pick a field after
// this test pass one reading of the mouse to both, so the two always agree.
int View_point_on_island(int sx, int sy, int pixel_x, int pixel_y);

// Why a build or demolition would be refused (REFUSAL_NONE: it would be done).
enum RefusalReason {
  REFUSAL_NONE = 0,
  REFUSAL_SHORT = 1,     // a good is short: `good` (0 wood, 1 ore, 2 food, 3 gold), `inStock` of `cost`
  REFUSAL_TAKEN = 2,     // a road or building stands on the field
  REFUSAL_NOT_YOURS = 3, // demolition of another owner's road or building
  REFUSAL_OFF_ISLAND = 4, // the field is not on the island
  REFUSAL_NOTHING = 5,     // demolition of a meadow; a build of no known kind or from no stock
};
struct Refusal {
  int reason = REFUSAL_NONE;
  int good = -1;
  double inStock = 0;
  int cost = 0;
};

class Insel {
 public:
  explicit Insel(Texte* texte);
  ~Insel();
  Insel(const Insel&) = delete;
  Insel& operator=(const Insel&) = delete;

  // Construction: 1 when placed, 0 when the field is taken, off the island or the stock is short.
  int build_lumberjackshut(int x, int y, Lager* lager, short owner);
  int build_erzmine(int x, int y, Lager* lager, short owner);
  int build_farm(int x, int y, Lager* lager, short owner);
  int build_haus(int x, int y, Lager* lager, short owner);
  int build_markthaus(int x, int y, Lager* lager, short owner);
  int build_goldmine(int x, int y, Lager* lager, short owner);
  int build_feldweg(int x, int y, Lager* lager, short owner);
  // The shared body of the seven, by kind (any buildable kind of the kinds table).
  int build(int kind, int x, int y, Lager* lager, short owner);
  int Control_feld_empty(int pos_x, int pos_y);
  void Destroy_feld(int pos_x, int pos_y, int owner, Lager* lager);
  // Buildings (not roads or meadows) of a kind an owner has; read from the counts kept, not walked.
  int Get_number_of_buildings(int which, int owner);
  // Fields of any kind (meadows, roads, owner layers too) that carry `owner` (0 to 2); 0 otherwise.
  int Get_number_of_fields(int kind, int owner) const;
  // Why build(kind, ...) or Destroy_feld(...) would be refused now; changes nothing.
  Refusal Check_build(int kind, int x, int y, const Lager* lager, short owner);
  Refusal Check_demolition(int x, int y, int owner);

  // One logic step of the whole economy.
  int tick();
  const Scheduler& Get_scheduler() const { return *scheduler; }
  // Gold accounts of owner 1 and 2, kept from the call of Keep_ledger() on; nullptr before.
  void Keep_ledger();
  const GoldLedger* Get_ledger(int owner) const;

  // Levers: the player's move one step at a time; the opponent's set, add or subtract.
  void inc_dec_preis_nahrung(int p);
  void inc_dec_einkommen(int p);
  void inc_dec_miete(int p);
  void inc_dec_grundsteuer(int p);
  // The player's wage and land tax set the way a script sets the opponent's (vantorra-sim's
  // script for owner 1).
  void Set_einkommen(int p, int i);
  void Set_grundsteuer(int p, int i);
  void Set_ki_einkommen(int p, int i);
  void Set_ki_miete(int p, int i);
  void Set_ki_grundsteuer(int p, int i);

  // The view: status figures and fields, picking, costs, the information box.
  void Draw(BITMAP* dest, int start_x, int start_y, int end_x, int end_y, int pixel_x, int pixel_y);
  // The status figures of the top bar alone (Draw writes them too, unless the interface draws
  // them with its panels: Set_status_with_fields(false)).
  void Draw_status();
  void Set_status_with_fields(bool on) { status_with_fields = on; }
  bool Status_with_fields() const { return status_with_fields; }
  // Whether Draw with these arguments would paint exactly what it painted when `looks` was last
  // filled by this call: the looks of the fields it would paint, in its order, against `looks`,
  // which then holds the new ones. Draws nothing.
  bool Same_picture(std::vector<Animation::Look>& looks, const BITMAP* dest, int start_x, int start_y, int end_x,
                    int end_y, int pixel_x, int pixel_y);
  int check_coordinates(int pixel_x, int pixel_y);
  int find_iso_x_position(int focus_x, int focus_y);
  int find_iso_y_position(int focus_x, int focus_y);
  // The field whose painted picture the player sees at island point (px, py): the frontmost
  // building whose picture covers that pixel, else the field of the diamond there (as
  // find_iso_x_position and find_iso_y_position say, -1 off the island).
  void Pick_seen(int px, int py, int* fx, int* fy);
  void Draw_Kosten(int welche);
  void Show_information(int pos_x, int pos_y, int korrektur);

  Lager* give_lager() { return lager; }
  Lager* give_ki_lager() { return ki_lager; }
  Einwohner* Give_einwohner() { return einwohner; }
  Einwohner* Give_ki_einwohner() { return ki_einwohner; }
  int Get_einkommen() const { return einkommen; }
  int Get_miete() const { return miete; }
  int Get_grundsteuer() const { return grundsteuer; }
  int Get_ki_einkommen() const { return ki_einkommen; }
  int Get_ki_miete() const { return ki_miete; }
  int Get_ki_grundsteuer() const { return ki_grundsteuer; }
  const Kosten& Get_kosten() const { return kosten; }
  int Get_size_x() const { return size_x; }
  int Get_size_y() const { return size_y; }

  // The field object at (x, y), or nullptr off the island.
  Feld* Get_feld(int x, int y);
  // The kind number of the field at (x, y) (its picture's index), or -1 off the island.
  int Get_kind(int x, int y);
  Image* Get_image(int index) { return images_vz[index]; }

  // Saved games (written and read by the save code).
  int Inseldaten_speichern(PACKFILE* save);
  // Reads everything after the name. The whole rest of the file is read and checked before any
  // field is touched: on a damaged file it returns 0, says why in `reason` and changes nothing.
  int Inseldaten_laden(PACKFILE* save, std::string* reason = nullptr);

 private:
  // A new field object of a kind (meadow for anything not buildable) with the owner's marking; its
  // coordinates and owner are left to the caller.
  Feld* makeField(int kind, short owner);
  // Adds `delta` to the count of f's kind (by its picture) and owner: -1 before a field object
  // leaves the grid, +1 once one is in it with its owner set.
  void countField(Feld* f, int delta);
  static bool onIsland(int x, int y) { return x >= 0 && x < ISLAND_SIDE && y >= 0 && y < ISLAND_SIDE; }
  // One owner's part of a saved game (the grid, owner 0, goes with the player's): its levers,
  // residents and stock, which writing and reading walk alike.
  struct OwnerParts {
    int* einkommen;
    int* miete;
    int* grundsteuer;
    Einwohner* people;
    Lager* stock;
  };
  OwnerParts ownerParts(int owner);

  Feld* array[ISLAND_SIDE][ISLAND_SIDE];
  Scheduler* scheduler;  // which fields a step visits
  // Fields of each kind each owner (0 to 2) has: follows every field placed or replaced.
  int counts[3][KIND_COUNT] = {};
  Image* images_vz[KIND_COUNT];
  Lager* lager;
  Lager* ki_lager;
  Einwohner* einwohner;
  Einwohner* ki_einwohner;
  Texte* texte;
  bool status_with_fields = true;
  int size_x;
  int size_y;
  Kosten kosten;
  int einkommen;
  int miete;
  int grundsteuer;
  int ki_einkommen;
  int ki_miete;
  int ki_grundsteuer;
  GoldLedger ledger[2];
  bool ledgerOn = false;
};

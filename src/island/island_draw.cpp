// The island seen from above: status figures, fields painted back to front, picking, costs, field information.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "island/island.h"

#include "frame/util.h"
#include "gfx/graphics.h"
#include "gfx/texte.h"
#include "population/einwohner.h"
#include "world/objects.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Fields lie as fieldPixelX/fieldPixelY say. For picking, an island point (fx, fy) is turned into u = fy + fx/2, which only changes across
// lines of equal x, and v = fy - fx/2, which only changes across lines of equal y.

namespace {

// The fields Draw paints, back to front, and where: row by row, and left to right within a row,
// so whatever stands in front is painted later and covers what stands behind it. A range
// reaching past the grid is cut to it rather than read out of bounds.
template <typename Paint>
void eachVisibleField(const BITMAP* dest, int start_x, int start_y, int end_x, int end_y, int pixel_x, int pixel_y,
                      Paint paint) {
  if (start_x < 0) start_x = 0;
  if (start_y < 0) start_y = 0;
  if (end_x > ISLAND_SIDE - 1) end_x = ISLAND_SIDE - 1;
  if (end_y > ISLAND_SIDE - 1) end_y = ISLAND_SIDE - 1;
  for (int y = start_y; y <= end_y; y++) {
    for (int x = start_x; x <= end_x; x++) {
      const int sx = fieldPixelX(x, y) - pixel_x;
      const int sy = fieldPixelY(x, y) - pixel_y;
      // Pictures rise up to 100 pixels above their diamond, so fields just below the view count.
      if (sy <= -40 || sy - 100 >= dest->h || sx <= -100 || sx >= dest->w + 10) continue;
      paint(x, y, sx, sy);
    }
  }
}

}  // namespace

void Insel::Draw_status() {
  if (!texte) return;
  texte->Show_text_0f("00010", 40, 4, static_cast<float>(lager->getholz()));
  texte->Show_text_0f("00020", 40, 36, static_cast<float>(lager->geterz()));
  texte->Show_text_0f("00030", 140, 4, static_cast<float>(lager->getnahrung()));
  texte->Show_text_0f("00040", 140, 36, static_cast<float>(lager->getgold()));
  texte->Show_text("00050", 200, 2, einwohner->Get_anzahl_einwohner());
  texte->Show_text("00060", 200, 17, einwohner->Get_anzahl_arbeitslose());
  texte->Show_text("00070", 200, 32, einwohner->Get_average_geldbeutel());
  texte->Show_text_1f("00080", 200, 47, einwohner->Get_preis_nahrung());
  texte->Show_text("00090", 400, 2, einkommen);
  texte->Show_text("00100", 400, 17, miete);
  texte->Show_text("00110", 400, 32, grundsteuer);
}

void Insel::Draw(BITMAP* dest, int start_x, int start_y, int end_x, int end_y, int pixel_x, int pixel_y) {
  if (status_with_fields) Draw_status();
  eachVisibleField(dest, start_x, start_y, end_x, end_y, pixel_x, pixel_y,
                   [&](int x, int y, int sx, int sy) { array[x][y]->Draw(dest, sx, sy); });
}

bool Insel::Same_picture(std::vector<Animation::Look>& looks, const BITMAP* dest, int start_x, int start_y,
                         int end_x, int end_y, int pixel_x, int pixel_y) {
  // Each field's sprite is brought up to date as Draw would (Peek_ani), so the looks are the
  // ones Draw would paint; a field object replaced by another of the same look paints the same.
  size_t n = 0;
  bool same = true;
  eachVisibleField(dest, start_x, start_y, end_x, end_y, pixel_x, pixel_y, [&](int x, int y, int, int) {
    const Animation::Look look = array[x][y]->Peek_ani()->Get_look();
    if (n < looks.size()) {
      if (!(looks[n] == look)) {
        same = false;
        looks[n] = look;
      }
    } else {
      same = false;
      looks.push_back(look);
    }
    n++;
  });
  if (n != looks.size()) {
    same = false;
    looks.resize(n);
  }
  return same;
}

int View_point_on_island(int sx, int sy, int pixel_x, int pixel_y) {
  if (sx < VIEW_LEFT || sx > 799 || sy < VIEW_TOP || sy > 600) return 0;
  const double fx = sx + pixel_x - VIEW_LEFT;
  const double fy = sy + pixel_y - VIEW_TOP;
  const double u = fy + fx / 2;  // constant along a line of equal field x
  const double v = fy - fx / 2;  // constant along a line of equal field y
  return (v >= -1947 && v <= 2148 && u >= 2150 && u <= 6240) ? 1 : 0;
}

int Insel::check_coordinates(int pixel_x, int pixel_y) {
  return View_point_on_island(mouseX(), mouseY(), pixel_x, pixel_y);
}

int Insel::find_iso_x_position(int focus_x, int focus_y) {
  const double u = focus_y + focus_x / 2.0;
  for (int i = 0; i < size_x; i++)
    if (32 * i + 5 <= u && u <= 32 * i + 2178) return i;
  return -1;
}

int Insel::find_iso_y_position(int focus_x, int focus_y) {
  const double v = focus_y - focus_x / 2.0;
  for (int i = 0; i < size_y; i++)
    if (32 * i - 1947 <= v && v <= 32 * i - 1915) return i;
  return -1;
}

void Insel::Pick_seen(int px, int py, int* fx, int* fy) {
  *fx = find_iso_x_position(px, py);
  *fy = find_iso_y_position(px, py);
  // The fields whose picture box holds the point: the picture stands on the diamond's bounding
  // box and rises as high as the tallest picture, so only a column of boxes a few rows deep can.
  int tallest = 32;
  for (Image* i : images_vz)
    if (i) tallest = std::max(tallest, i->Get_h());
  const int dHigh = static_cast<int>(std::floor((px - fieldPixelX(0, 0)) / 32.0));
  const int sLow = static_cast<int>(std::ceil((py - fieldPixelY(0, 0) - 31) / 16.0));
  const int sHigh = static_cast<int>(std::floor((py - fieldPixelY(0, 0) + tallest - 32) / 16.0));
  std::vector<std::pair<int, int>> boxes;  // (y, x)
  for (int s = sLow; s <= sHigh; s++)
    for (int d = dHigh - 1; d <= dHigh; d++) {
      if ((s + d) % 2 != 0) continue;
      const int x = (s + d) / 2, y = (s - d) / 2;
      if (onIsland(x, y)) boxes.push_back({y, x});
    }
  // Frontmost first: the reverse of the order Draw paints in (row by row, left to right).
  std::sort(boxes.rbegin(), boxes.rend());
  for (const auto& [y, x] : boxes) {
    const Animation::Layer layer =
        array[x][y]->Peek_ani()->Layer_at(px - fieldPixelX(x, y), py - fieldPixelY(x, y));
    if (layer == Animation::NO_LAYER) continue;
    // Ground, meadow and roads lie flat: their diamond's field, as before.
    if (layer == Animation::GROUND || !isBuilding(Get_kind(x, y))) return;
    *fx = x;
    *fy = y;
    return;
  }
}

void Insel::Draw_Kosten(int welche) {
  const int* cost = kosten.of(welche);
  if (!cost || !texte) return;
  // Each just below the stock figure of the same good.
  texte->Show_text_0f("00120", 40, 16, static_cast<float>(cost[0]));
  texte->Show_text_0f("00120", 40, 48, static_cast<float>(cost[1]));
  texte->Show_text_0f("00120", 140, 16, static_cast<float>(cost[2]));
  texte->Show_text_0f("00120", 140, 48, static_cast<float>(cost[3]));
}

void Insel::Show_information(int pos_x, int pos_y, int korrektur) {
  Feld* feld = Get_feld(pos_x, pos_y);
  if (!feld || !texte) return;

  const int X = mouseX() + korrektur;
  int Y = mouseY();
  // Near the bottom edge the box opens upwards, so its last lines stay on the screen.
  const int last_row = screenbuffer->h - 1;
  if (Y + 90 > last_row) Y = last_row - 90;
  rectfill(screenbuffer, X - 10, Y - 10, X + 220, Y + 90, makecol(230, 120, 0));

  const short owner = feld->Get_owner();
  if (owner == 0)
    texte->Show_text_font("00130", X, Y);
  else if (owner == 1)
    texte->Show_text_font("00140", X, Y);
  else
    texte->Show_text_font("00150", X, Y);

  const int kind = Get_kind(pos_x, pos_y);
  if (!isBuilding(kind)) return;  // meadow and road: the owner line says it all
  const KindRow& row = kindRow(kind);
  switch (row.role) {
    case KindRole::House:
      // The rent the residents of this house pay: their owner's.
      texte->Show_text_font_0f(row.infoText, X, Y + 15, static_cast<float>(owner == 2 ? ki_miete : miete));
      texte->Show_text_font_0f("00215", X, Y + 30, static_cast<float>(feld->Get_arbeiter()));
      return;
    case KindRole::Market:
      texte->Show_text_font(row.infoText, X, Y + 15);
      texte->Show_text_font_0f("00210", X, Y + 30, static_cast<float>(feld->Get_arbeiter()));
      return;
    default: break;
  }
  texte->Show_text_font_0f(row.infoText, X, Y + 15, feld->getproduktion());
  texte->Show_text_font_0f("00210", X, Y + 30, static_cast<float>(feld->Get_arbeiter()));
  texte->Show_text_font_0f("00220", X, Y + 45, feld->Get_zwischenlager());
  texte->Show_text_font_0f("00230", X, Y + 60, static_cast<float>(feld->Get_kasse()));
  texte->Show_text_font_1f("00240", X, Y + 75, feld->Get_verkaufspreis());
}

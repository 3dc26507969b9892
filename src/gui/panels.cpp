// The panels drawn only when what they show has changed: their key, what passes over them, their drawing.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/interface_clock.h"
#include "frame/util.h"
#include "gui/gui.h"
#include "gui/minimap.h"
#include "island/camera.h"
#include "island/island.h"
#include "population/einwohner.h"
#include "world/objects.h"

#include <cstring>
#include <string>

namespace {

// The key is the bytes of every value the panels are drawn from, one after another.
template <typename T>
void put(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put(std::string& key, const std::string& text) {
  put(key, text.size());
  key += text;
}

bool isSelected(const DIALOG& d) { return (d.flags & D_SELECTED) != 0; }

}  // namespace

bool Gui::Message_visible() const {
  if (message[0].empty() && message[1].empty()) return false;
  return !message_shown || interfaceMillis() < message_until;
}

bool Gui::Over_panels() const {
  // The information box may reach into the top bar; the tooltips lie wherever the pointer is.
  if ((mouse_b & 2) && !graphs_on) return true;
  if (Tooltip_shown()) return true;
  for (int i = GDLG_WOOD; i <= GDLG_GOLD; i++)
    if (isSelected(gameDLG[i]) && gameDLG[i].dp2) return true;
  return false;
}

std::string Gui::Panel_key() {
  std::string key;
  key.reserve(256);
  // The back buffer itself: another one, or one drawn over by a dialog, holds no panels.
  put(key, screenbuffer);
  put(key, backBufferEpoch());
  // The dialogs' pictures, and the build menu's only while it is open.
  const bool building = isSelected(gameDLG[GDLG_BUILD]);
  for (int i = 0; i < GDLG_COUNT; i++) put(key, gameDLG[i].dp);
  put(key, building);
  int tool = -1;
  for (int t = 0; t < TOOL_COUNT; t++) {
    if (building) put(key, subGameDLG[t].dp);
    if (isSelected(subGameDLG[t])) tool = t;
  }
  // The status line: a message, or the chosen tool's description and costs.
  put(key, tool);
  const bool shown = Message_visible();
  put(key, shown);
  if (shown) {
    put(key, message[0]);
    put(key, message[1]);
    put(key, message_error);
  }
  // The status figures.
  const Lager* stock = insel->give_lager();
  const Einwohner* people = insel->Give_einwohner();
  put(key, stock->getholz());
  put(key, stock->geterz());
  put(key, stock->getnahrung());
  put(key, stock->getgold());
  put(key, people->Get_anzahl_einwohner());
  put(key, people->Get_anzahl_arbeitslose());
  put(key, people->Get_average_geldbeutel());
  put(key, people->Get_preis_nahrung());
  put(key, insel->Get_einkommen());
  put(key, insel->Get_miete());
  put(key, insel->Get_grundsteuer());
  // The minimap in the side panel, with the view's frame on it.
  put(key, minimap_on);
  if (minimap_on) {
    put(key, minimap->Get_paint_count());
    put(key, camera->Get_x());
    put(key, camera->Get_y());
  }
  // The time, the warning signs and the keys' hint in the corner.
  put(key, clockText(clockCounter.load(), speed));
  for (int i = 0; i < WARNING_COUNT; i++) {
    int x = -1, y = -1;
    const bool sign = Warning_sign(i, &x, &y);
    put(key, sign);
    put(key, x);
    put(key, y);
  }
  put(key, clockCounter.load() < 3000);
  return key;
}

bool Gui::Panels_due() {
  const bool over = Over_panels();
  std::string key = Panel_key();
  // What lay over the panels in the last frame is wiped by drawing them again.
  const bool due = !panels_kept || over || panels_over || key != panel_key;
  panels_over = over;
  panel_key = std::move(key);
  if (due) panel_drawings++;
  return due;
}

void Gui::Draw_panels() {
  // Every entry in its order, as the dialog manager draws them when all are dirty.
  BITMAP* const real_screen = screen;
  screen = screenbuffer;
  for (int i = 0; i < GDLG_COUNT; i++) object_message(&gameDLG[i], MSG_DRAW, 0);
  if (isSelected(gameDLG[GDLG_BUILD]))
    for (int t = 0; t < TOOL_COUNT; t++) object_message(&subGameDLG[t], MSG_DRAW, 0);
  screen = real_screen;
}

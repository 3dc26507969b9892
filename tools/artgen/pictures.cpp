// The list of every picture the game loads, painted in a fixed order.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "art.h"

namespace art {

namespace {

// A field picture over its meadow, as the map shows it (for the tool icons).
Canvas onMeadow(const Canvas& strip, int frameWidth, int frame) {
  Canvas scene(frameWidth, strip.h());
  scene.draw(meadowFrame(0), 0, strip.h() - 32);
  scene.drawPart(strip, 0, 0, frameWidth, strip.h(), 0, 0);
  if (frame > 0) scene.drawPart(strip, frame * frameWidth, 0, frameWidth, strip.h(), 0, 0);
  return scene;
}

// Below the diamond's side corners a field picture must stay on its own diamond: the fields in
// front paint their meadow there, and at the island's edge anything outside would hang in the void.
Canvas clipToField(Canvas c, int frameWidth) {
  const int base = c.h() - 32;
  for (int y = base + 16; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x)
      if (!inDiamond(x % frameWidth, y - base)) c.erase(x, y);
  return c;
}

}  // namespace

std::vector<Picture> paintAll() {
  std::vector<Picture> out;
  const Canvas hut = clipToField(paintLumberjackHut(), 64);
  const Canvas oreMine = clipToField(paintOreMine(), 64), goldMine = clipToField(paintGoldMine(), 64),
               farm = clipToField(paintFarm(), 64), house = clipToField(paintHouse(), 64),
               market = clipToField(paintMarketHouse(), 64), road = paintRoad();
  out.push_back({"Wiese.bmp", paintMeadow()});
  out.push_back({"feldweg.bmp", road});
  out.push_back({"Lumberjackshut.bmp", hut});
  out.push_back({"erzmine.bmp", oreMine});
  out.push_back({"Farm.bmp", farm});
  out.push_back({"haus.bmp", house});
  out.push_back({"Markthaus.bmp", market});
  out.push_back({"goldmine.bmp", goldMine});
  out.push_back({"besitzer1.bmp", clipToField(paintOwnerMark(1), 64)});
  out.push_back({"besitzer2.bmp", clipToField(paintOwnerMark(2), 64)});
  out.push_back({"baumarkierung.bmp", paintBuildMarker(false)});
  out.push_back({"red_baumarkierung.bmp", paintBuildMarker(true)});
  out.push_back({"abreissen.bmp", paintAxeCursor()});
  out.push_back({"empty.bmp", Canvas(64, 32)});
  out.push_back({"holz.bmp", paintGoodsIcon(0)});
  out.push_back({"eisenerz.bmp", paintGoodsIcon(1)});
  out.push_back({"nahrung.bmp", paintGoodsIcon(2)});
  out.push_back({"gold.bmp", paintGoodsIcon(3)});
  out.push_back({"inc_button.bmp", paintLeverButton(true)});
  out.push_back({"dec_button.bmp", paintLeverButton(false)});
  out.push_back({"icon_lumberjack.bmp", paintToolIcon(onMeadow(hut, 64, 8))});
  out.push_back({"icon_erzmine.bmp", paintToolIcon(onMeadow(oreMine, 64, 0))});
  out.push_back({"icon_farm.bmp", paintToolIcon(onMeadow(farm, 64, 0))});
  out.push_back({"icon_haus.bmp", paintToolIcon(onMeadow(house, 64, 0))});
  out.push_back({"icon_markthaus.bmp", paintToolIcon(onMeadow(market, 64, 0))});
  out.push_back({"icon_goldmine.bmp", paintToolIcon(onMeadow(goldMine, 64, 0))});
  out.push_back({"icon_feldweg.bmp", paintRoadIcon(road)});
  out.push_back({"icon_abreissen.bmp", paintDemolishIcon()});
  out.push_back({"Leiste.bmp", paintTopBar()});
  out.push_back({"Baumenu.bmp", paintSidePanel()});
  out.push_back({"stdbutton.bmp", paintButton()});
  out.push_back({"help.tga", paintHelpPage()});
  out.push_back({"input.tga", paintInputDialog()});
  return out;
}

}  // namespace art

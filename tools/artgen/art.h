// The game's pictures: one painter per file, the shared palette and the list of all outputs.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// Shared palette, so every picture sits in the same world.
namespace pal {
constexpr Rgb ink = rgb(38, 26, 20);
constexpr Rgb grassDark = rgb(52, 104, 42);
constexpr Rgb grass = rgb(88, 150, 60);
constexpr Rgb grassLight = rgb(132, 186, 80);
constexpr Rgb wood = rgb(150, 98, 56);
constexpr Rgb woodDark = rgb(98, 62, 36);
constexpr Rgb woodLight = rgb(192, 140, 84);
constexpr Rgb stone = rgb(146, 144, 140);
constexpr Rgb stoneDark = rgb(96, 96, 102);
constexpr Rgb stoneLight = rgb(196, 192, 182);
constexpr Rgb roofRed = rgb(184, 64, 44);
constexpr Rgb plaster = rgb(234, 220, 184);
constexpr Rgb parchment = rgb(238, 224, 186);
constexpr Rgb gold = rgb(246, 198, 52);
constexpr Rgb goldDark = rgb(178, 120, 24);
constexpr Rgb goldLight = rgb(255, 244, 170);
constexpr Rgb ore = rgb(156, 74, 46);
constexpr Rgb oreDark = rgb(104, 46, 32);
constexpr Rgb skin = rgb(232, 178, 136);
constexpr Rgb glass = rgb(44, 58, 78);
}  // namespace pal

struct Picture {
  std::string file;  // name in the output folder, case as the game expects
  Canvas canvas;
};

// Every picture the game loads, in a fixed order.
std::vector<Picture> paintAll();

// Ground.
Canvas paintMeadow();                    // 10 frames of 64 x 32
const Canvas& meadowFrame(int frame);    // one frame, 64 x 32, cached
Canvas paintRoad();
Canvas paintOwnerMark(int owner);        // 8 frames of 64 x 32
Canvas paintBuildMarker(bool demolish);
// Darkened meadow for shadows that fall outside a building on the grass of its own field.
void castShadow(Canvas& c, int x, int y, float strength = 0.72f);

// Buildings (64 wide, bottom 32 rows on the field).
Canvas paintLumberjackHut();  // 32 frames: the still scene, then only the moving parts
Canvas paintOreMine();
Canvas paintGoldMine();
Canvas paintFarm();
Canvas paintHouse();
// The house `scale` times as large standing on `ground` (64 * scale square), without its path.
Canvas paintHouseLarge(int scale, const Canvas& ground);
Canvas paintMarketHouse();

// Interface.
Canvas paintAxeCursor();  // 6 frames of 32 x 32
Canvas paintGoodsIcon(int good);  // 0 wood, 1 ore, 2 food, 3 gold
Canvas paintLeverButton(bool up);
Canvas paintToolIcon(const Canvas& scene);  // scene: a field picture over its meadow
Canvas paintRoadIcon(const Canvas& road);
Canvas paintDemolishIcon();
Canvas paintTopBar();
Canvas paintSidePanel();
Canvas paintButton();
Canvas paintHelpPage();
Canvas paintInputDialog();
// The desktop icon, size x size: the island in detail at 128 and 256 (reduced from 128 for 32 to
// 64), a simplified house on the island at 16 and 24.
Canvas paintIcon(int size);

// Area-averaged reduction of src laid over dest at (dx, dy): smooth edges, and no mask fringe
// because dest's own pixels fill in where src is partly transparent.
void shrinkInto(Canvas& dest, int dx, int dy, const Canvas& src, float scale);
// A compass rose, used as an emblem on the panels and the help page.
void compassRose(Canvas& c, float cx, float cy, float r);
// A short axe swung around its grip; angle in degrees (0 right, 90 down).
void drawAxe(Canvas& c, float gripX, float gripY, float angle, float length, float scale, int tag);

}  // namespace art

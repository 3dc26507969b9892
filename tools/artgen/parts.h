// Building parts shared by the building painters: wall and roof textures, openings, roofs, rocks.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "art.h"

namespace art {

// Wall and roof surfaces (s along the face, t up or up the slope, in iso units).
FaceShader logWall(Rgb base);
FaceShader plankWall(Rgb base, float plank = 3.0f);
FaceShader plasterWall(Rgb base);
FaceShader stoneWall(Rgb base);
FaceShader tileRoof(Rgb base);
FaceShader shingleRoof(Rgb base);
FaceShader thatchRoof(Rgb base);

// A rectangle on a wall plane: origin is the wall's lower corner, axisS runs along the wall.
void wallRect(Canvas& c, const Iso& iso, P3 origin, P3 axisS, float s0, float s1, float z0, float z1,
              const FaceShader& shader, int tag);
FaceShader windowPane(float w, float h, Rgb frame);
FaceShader doorLeaf(float w, float h, Rgb wood);

// Walls of a block with a gable roof whose ridge runs along i; the gable end faces lower right.
struct House {
  float i0, i1, j0, j1;     // wall footprint
  float wallHeight;
  float rise;               // ridge above the eaves
  float overhang;
  FaceShader leftWall, rightWall, gable, roof;
  Rgb trim;                 // barge boards and fascia
};
void drawWalls(Canvas& c, const Iso& iso, const House& h, int tag);
void drawRoof(Canvas& c, const Iso& iso, const House& h, int tag);

// A boulder shaded as a sphere lit from the upper left.
void boulder(Canvas& c, float cx, float cy, float rx, float ry, const std::vector<Rgb>& ramp, int seed, int tag);
// The ground a block's shadow covers, falling to the lower right.
std::vector<Pt> shadowHull(const Iso& iso, float i0, float i1, float j0, float j1, float height);
// Shadow of a block on the grass of the picture's own field, falling to the lower right.
void blockShadow(Canvas& c, const Iso& iso, float i0, float i1, float j0, float j1, float height);
// A conifer standing at screen point (x, y).
void pineTree(Canvas& c, float x, float y, float height, int seed, int tag);
// A round leafy bush or crown.
void bush(Canvas& c, float x, float y, float r, int seed, int tag);
// An upright log or stump: a short cylinder whose base centre is at the ground point.
void stump(Canvas& c, const Iso& iso, P3 base, float radius, float height, Rgb bark, int tag);

}  // namespace art

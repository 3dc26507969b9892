// The economy graphs over the map view: both owners' figures per game minute as line charts,
// and the player's gold account of the last minute.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <allegro.h>

#include <map>
#include <string>

class Texte;
class Statistics;

// Texts by number in the current language, fetched once and kept until the language may have
// changed (Forget).
class TextCache {
 public:
  explicit TextCache(Texte* texte) : texte(texte) {}
  const std::string& operator()(const char* num);
  void Forget() { cache.clear(); }

 private:
  Texte* texte;
  std::map<std::string, std::string> cache;
};

// The upper end of an axis that shows values up to v: 1, 2 or 5 times a power of ten, at least 1.
double axisTop(double v);

// Where the panel goes: the map view (200, 70, 600 x 530) in the game; a picture of its own in
// vantorra-sim --plot. The charts grow with the width and height.
struct PanelArea {
  int left = 200, top = 70, width = 600, height = 530;
  bool keyHint = true;  // "G: close" in the corner; a picture has no key
};

// Draws the panel into `area` of `dest`; `opponent`, when given, is named beside the opponent's
// charts.
void Draw_graphs(BITMAP* dest, Texte* texte, TextCache& words, const Statistics& statistics,
                 const PanelArea& area = PanelArea(), const std::string& opponent = "");

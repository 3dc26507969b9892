// The graph panel: four rows of charts (residents, gold, stock, food price) for the player and
// the opponent side by side on shared axes, a legend per row, and the gold account below.
#include "gui/diagramme.h"

#include "gfx/camera.h"
#include "gfx/texte.h"
#include "gui/statistik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

const std::string& Textvorrat::operator()(const char* num) {
  auto it = cache.find(num);
  if (it != cache.end()) return it->second;
  char* s = texte->GetString(num);
  // A language file from before these texts existed has none of them: show nothing, as the
  // rest of the game does for a missing text, rather than the lookup's marker.
  std::string text = s && std::strcmp(s, "fake") != 0 ? s : "";
  delete[] s;
  return cache[num] = text;
}

double Achsenmass(double v) {
  if (!(v > 1)) return 1;
  double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= v) return f * p;
  return 10 * p;
}

namespace {

struct Reihe {
  const char* name;
  double (Messung::*werte)[2];
  int r, g, b;
};

struct Zeile {
  const char* titel;
  const char* einheit;
  std::vector<Reihe> reihen;
  bool dezimal;  // axis labels with one decimal
};

const int LINKS = VIEW_LEFT;
const int OBEN = VIEW_TOP;
const int PLOT_X[2] = {LINKS + 56, LINKS + 346};
const int PLOT_W = 236;
const int ZEILE_Y = OBEN + 48;
const int ZEILE_H = 80;
const int PLOT_TOP = 12;  // plot below the row's title line
const int PLOT_H = 52;

int ink() { return makecol(60, 40, 20); }

void zahl(char* out, size_t n, double v, bool dezimal) {
  std::snprintf(out, n, dezimal ? "%.1f" : "%.0f", v);
}

// One chart: the owner's series of a row on the row's axis from lo to hi.
void chart(BITMAP* d, const std::vector<Messung>& m, const Zeile& z, int owner, int px, int top, double lo,
           double hi, const std::string& minuten) {
  const int bottom = top + PLOT_H - 1;
  const int right = px + PLOT_W - 1;
  const int grid = makecol(215, 203, 178);
  auto y_of = [&](double v) { return bottom - static_cast<int>(std::lround((v - lo) / (hi - lo) * (PLOT_H - 1))); };
  hline(d, px, top, right, grid);
  hline(d, px, (top + bottom) / 2, right, grid);
  if (lo < 0) hline(d, px, y_of(0), right, makecol(170, 150, 120));
  vline(d, px, top, bottom, ink());
  hline(d, px, bottom, right, ink());

  char text[32];
  zahl(text, sizeof text, hi, z.dezimal);
  textout_right_ex(d, font, text, px - 3, top - 3, ink(), -1);
  zahl(text, sizeof text, (hi + lo) / 2, z.dezimal);
  textout_right_ex(d, font, text, px - 3, (top + bottom) / 2 - 3, ink(), -1);
  zahl(text, sizeof text, lo, z.dezimal);
  textout_right_ex(d, font, text, px - 3, bottom - 3, ink(), -1);

  const int first = m.front().minute;
  const int last = std::max(m.back().minute, first + 1);
  auto x_of = [&](int minute) { return px + (minute - first) * (PLOT_W - 1) / (last - first); };
  std::snprintf(text, sizeof text, "%d", first);
  textout_ex(d, font, text, px, bottom + 3, ink(), -1);
  std::snprintf(text, sizeof text, "%d %s", m.back().minute, minuten.c_str());
  textout_right_ex(d, font, text, right, bottom + 3, ink(), -1);

  for (const Reihe& r : z.reihen) {
    const int c = makecol(r.r, r.g, r.b);
    if (m.size() == 1) {
      circlefill(d, x_of(m[0].minute), y_of((m[0].*r.werte)[owner]), 2, c);
      continue;
    }
    for (size_t i = 1; i < m.size(); i++) {
      const int x0 = x_of(m[i - 1].minute), x1 = x_of(m[i].minute);
      const int y0 = y_of((m[i - 1].*r.werte)[owner]), y1 = y_of((m[i].*r.werte)[owner]);
      line(d, x0, y0, x1, y1, c);
      line(d, x0, y0 - 1, x1, y1 - 1, c);  // two pixels thick
    }
  }
}

}  // namespace

void Diagramme_zeichnen(BITMAP* d, Texte* texte, Textvorrat& w, const Statistik& statistik) {
  FONT* gross = texte ? texte->GetFont(1) : nullptr;
  if (!gross) gross = font;
  const int papier = makecol(244, 236, 214);
  rectfill(d, LINKS, OBEN, LINKS + VIEW_W - 1, OBEN + VIEW_H - 1, papier);
  rect(d, LINKS + 1, OBEN + 1, LINKS + VIEW_W - 2, OBEN + VIEW_H - 2, ink());
  rect(d, LINKS + 2, OBEN + 2, LINKS + VIEW_W - 3, OBEN + VIEW_H - 3, ink());
  textout_ex(d, gross, w("00500").c_str(), LINKS + 12, OBEN + 6, ink(), -1);
  textout_right_ex(d, font, w("00501").c_str(), LINKS + VIEW_W - 12, OBEN + 10, makecol(110, 90, 60), -1);

  const int owner_farbe[2] = {makecol(30, 70, 220), makecol(200, 30, 25)};
  const char* owner_text[2] = {"00502", "00503"};
  for (int o = 0; o < 2; o++)
    textout_centre_ex(d, gross, w(owner_text[o]).c_str(), PLOT_X[o] + PLOT_W / 2, OBEN + 26, owner_farbe[o], -1);

  const std::vector<Messung>& m = statistik.Get_messungen();
  if (m.empty()) {
    textout_centre_ex(d, gross, w("00504").c_str(), LINKS + VIEW_W / 2, OBEN + 200, ink(), -1);
    return;
  }

  const Zeile zeilen[4] = {
      {"00510", "00520", {{"00510", &Messung::einwohner, 40, 80, 200}, {"00511", &Messung::arbeitslose, 225, 120, 0}},
       false},
      {"00512", "00521", {{"00512", &Messung::gold, 185, 135, 0}}, false},
      {"00524",
       "00522",
       {{"00513", &Messung::holz, 135, 80, 30},
        {"00514", &Messung::erz, 95, 95, 110},
        {"00515", &Messung::nahrung, 40, 150, 40}},
       false},
      {"00516", "00523", {{"00516", &Messung::preis, 150, 40, 150}}, true},
  };
  for (int zi = 0; zi < 4; zi++) {
    const Zeile& z = zeilen[zi];
    const int y = ZEILE_Y + zi * ZEILE_H;
    // Title with unit, then the legend: a short line in each series' colour and its name.
    std::string titel = w(z.titel) + " (" + w(z.einheit) + ")";
    textout_ex(d, font, titel.c_str(), LINKS + 12, y, ink(), -1);
    int lx = LINKS + 20 + text_length(font, titel.c_str());
    // A row of one series needs no legend: the title names it; its line keeps the colour.
    for (const Reihe& r : z.reihen) {
      if (z.reihen.size() == 1) break;
      const int c = makecol(r.r, r.g, r.b);
      hline(d, lx, y + 3, lx + 12, c);
      hline(d, lx, y + 4, lx + 12, c);
      textout_ex(d, font, w(r.name).c_str(), lx + 16, y, ink(), -1);
      lx += 28 + text_length(font, w(r.name).c_str());
    }
    // Both owners on one axis, so the two charts of a row compare at a glance.
    double lo = 0, hi = 0;
    for (const Messung& s : m)
      for (const Reihe& r : z.reihen)
        for (int o = 0; o < 2; o++) {
          lo = std::min(lo, (s.*r.werte)[o]);
          hi = std::max(hi, (s.*r.werte)[o]);
        }
    hi = z.dezimal && hi <= 5 ? std::max(1.0, std::ceil(hi)) : Achsenmass(hi);
    if (lo < 0) lo = -Achsenmass(-lo);
    for (int o = 0; o < 2; o++) chart(d, m, z, o, PLOT_X[o], y + PLOT_TOP, lo, hi, w("00505"));
  }

  // The player's gold account of the last complete minute.
  const int ay = ZEILE_Y + 4 * ZEILE_H + 8;
  hline(d, LINKS + 10, ay - 4, LINKS + VIEW_W - 11, ink());
  textout_ex(d, gross, w("00530").c_str(), LINKS + 12, ay, ink(), -1);
  Kassenbuch k;
  double vorher = 0, nachher = 0;
  if (!statistik.Letzte_minute(&k, &vorher, &nachher)) {
    textout_ex(d, gross, w("00541").c_str(), LINKS + 12, ay + 22, makecol(110, 90, 60), -1);
    return;
  }
  const double ein = k.grundsteuer + k.miete + k.nahrung + k.minengold;
  const double aus = k.loehne + k.einkaeufe;
  // Construction and anything not counted is what is left of the stock's change.
  const double rest = (nachher - vorher) - (ein - aus);
  struct Posten {
    const char* name;
    double wert;
  };
  const Posten einnahmen[4] = {
      {"00531", k.grundsteuer}, {"00532", k.miete}, {"00533", k.nahrung}, {"00534", k.minengold}};
  const Posten ausgaben[3] = {{"00535", -k.loehne}, {"00536", -k.einkaeufe}, {"00537", rest}};
  const int gruen = makecol(30, 120, 30), rot = makecol(180, 30, 20);
  // A row's name at x, its signed value ending at `rechts`.
  auto posten = [&](const Posten& p, int x, int rechts, int y) {
    char text[32];
    // Whole gold; a flow that rounds to nothing reads 0, not +0 or -0.
    if (std::fabs(p.wert) < 0.5)
      std::snprintf(text, sizeof text, "0");
    else
      std::snprintf(text, sizeof text, "%+.0f", p.wert);
    textout_ex(d, gross, w(p.name).c_str(), x, y, ink(), -1);
    textout_right_ex(d, gross, text, rechts, y, p.wert < 0 ? rot : gruen, -1);
  };
  textout_ex(d, font, w("00539").c_str(), LINKS + 12, ay + 22, ink(), -1);
  textout_ex(d, font, w("00540").c_str(), LINKS + 312, ay + 22, ink(), -1);
  for (int i = 0; i < 4; i++) posten(einnahmen[i], LINKS + 12, LINKS + 262, ay + 34 + 16 * i);
  for (int i = 0; i < 3; i++) posten(ausgaben[i], LINKS + 312, LINKS + 562, ay + 34 + 16 * i);
  // The net of both columns: a line of its own under them, not a row of the spending.
  const int summe_y = ay + 34 + 16 * 4 + 4;
  hline(d, LINKS + 12, summe_y - 3, LINKS + 562, ink());
  posten({"00538", nachher - vorher}, LINKS + 12, LINKS + 562, summe_y);
}

// The graph panel: four rows of charts (residents, gold, stock, food price) for the player and
// the opponent side by side on shared axes, a legend per row, and the gold account below.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/graphs.h"

#include "frame/util.h"
#include "gfx/texte.h"
#include "gui/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

const std::string& TextCache::operator()(const char* num) {
  auto it = cache.find(num);
  if (it != cache.end()) return it->second;
  char* s = texte->GetString(num);
  // A language file from before these texts existed has none of them: show nothing, as the
  // rest of the game does for a missing text, rather than the lookup's marker.
  std::string text = s && std::strcmp(s, "fake") != 0 ? s : "";
  delete[] s;
  return cache[num] = text;
}

double axisTop(double v) {
  if (!(v > 1)) return 1;
  double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= v) return f * p;
  return 10 * p;
}

namespace {

struct Series {
  const char* name;
  double (Sample::*values)[2];
  int r, g, b;
};

struct ChartRow {
  const char* title;
  const char* unit;
  std::vector<Series> series;
  bool decimal;  // axis labels with one decimal
};

// The panel's layout in an area: two columns of charts, four rows, the gold account below
// (162 pixels); at 600 x 530 the charts are 236 x 52 in rows of 80.
struct Layout {
  explicit Layout(const PanelArea& a)
      : left(a.left), top(a.top), width(a.width), height(a.height), half(a.width / 2),
        margin(a.width >= 1000 ? 80 : 56),  // a wide panel has room for seven-digit axis labels
        plotX{a.left + margin, a.left + half + margin - 10}, plotW(half - margin - 8), rowY(a.top + 48),
        rowH((a.height - 48 - 162) / 4), plotH(rowH - 28) {}
  int left, top, width, height, half;
  int margin;  // left of each chart, for its axis labels
  int plotX[2];
  int plotW;
  int rowY;
  int rowH;
  int plotH;
};

const int PLOT_TOP = 12;  // plot below the row's title line

int ink() { return makecol(60, 40, 20); }

void formatNumber(char* out, size_t n, double v, bool decimal) {
  std::snprintf(out, n, decimal ? "%.1f" : "%.0f", v);
}

// One chart: the owner's series of a row on the row's axis from lo to hi.
void chart(BITMAP* d, const Layout& g, const std::vector<Sample>& m, const ChartRow& z, int owner, int px, int top,
           double lo, double hi, const std::string& minutes) {
  const int bottom = top + g.plotH - 1;
  const int right = px + g.plotW - 1;
  const int grid = makecol(215, 203, 178);
  auto y_of = [&](double v) { return bottom - static_cast<int>(std::lround((v - lo) / (hi - lo) * (g.plotH - 1))); };
  hline(d, px, top, right, grid);
  hline(d, px, (top + bottom) / 2, right, grid);
  if (lo < 0) hline(d, px, y_of(0), right, makecol(170, 150, 120));
  vline(d, px, top, bottom, ink());
  hline(d, px, bottom, right, ink());

  char text[32];
  formatNumber(text, sizeof text, hi, z.decimal);
  textout_right_ex(d, font, text, px - 3, top - 3, ink(), -1);
  formatNumber(text, sizeof text, (hi + lo) / 2, z.decimal);
  textout_right_ex(d, font, text, px - 3, (top + bottom) / 2 - 3, ink(), -1);
  formatNumber(text, sizeof text, lo, z.decimal);
  textout_right_ex(d, font, text, px - 3, bottom - 3, ink(), -1);

  const int first = m.front().minute;
  const int last = std::max(m.back().minute, first + 1);
  auto x_of = [&](int minute) { return px + (minute - first) * (g.plotW - 1) / (last - first); };
  std::snprintf(text, sizeof text, "%d", first);
  textout_ex(d, font, text, px, bottom + 3, ink(), -1);
  std::snprintf(text, sizeof text, "%d %s", m.back().minute, minutes.c_str());
  textout_right_ex(d, font, text, right, bottom + 3, ink(), -1);

  for (const Series& r : z.series) {
    const int c = makecol(r.r, r.g, r.b);
    if (m.size() == 1) {
      circlefill(d, x_of(m[0].minute), y_of((m[0].*r.values)[owner]), 2, c);
      continue;
    }
    for (size_t i = 1; i < m.size(); i++) {
      const int x0 = x_of(m[i - 1].minute), x1 = x_of(m[i].minute);
      const int y0 = y_of((m[i - 1].*r.values)[owner]), y1 = y_of((m[i].*r.values)[owner]);
      line(d, x0, y0, x1, y1, c);
      line(d, x0, y0 - 1, x1, y1 - 1, c);  // two pixels thick
    }
  }
}

}  // namespace

void Draw_graphs(BITMAP* d, Texte* texte, TextCache& w, const Statistics& statistics, const PanelArea& area,
                 const std::string& opponent) {
  const Layout g(area);
  FONT* large = texte ? texte->GetFont(1) : nullptr;
  if (!large) large = font;
  const int paper = makecol(244, 236, 214);
  rectfill(d, g.left, g.top, g.left + g.width - 1, g.top + g.height - 1, paper);
  rect(d, g.left + 1, g.top + 1, g.left + g.width - 2, g.top + g.height - 2, ink());
  rect(d, g.left + 2, g.top + 2, g.left + g.width - 3, g.top + g.height - 3, ink());
  textout_ex(d, large, w("00500").c_str(), g.left + 12, g.top + 6, ink(), -1);
  if (area.keyHint)
    textout_right_ex(d, font, w("00501").c_str(), g.left + g.width - 12, g.top + 10, makecol(110, 90, 60), -1);

  const int owner_colour[2] = {makecol(30, 70, 220), makecol(200, 30, 25)};
  const std::string owner_text[2] = {w("00502"), opponent.empty() ? w("00503") : w("00503") + " (" + opponent + ")"};
  for (int o = 0; o < 2; o++)
    textout_centre_ex(d, large, owner_text[o].c_str(), g.plotX[o] + g.plotW / 2, g.top + 26, owner_colour[o], -1);

  // The last warning, on a line of its own at the foot of the panel.
  int minute = 0;
  const char* warning = nullptr;
  if (statistics.Last_warning(&minute, &warning)) {
    const std::string line = w("00786") + " " + std::to_string(minute) + ": " + w(warning);
    textout_ex(d, font, line.c_str(), g.left + 12, g.top + g.height - 16, makecol(180, 30, 20), -1);
  }

  const std::vector<Sample>& m = statistics.Get_samples();
  if (m.empty()) {
    textout_centre_ex(d, large, w("00504").c_str(), g.left + g.width / 2, g.top + 200, ink(), -1);
    return;
  }

  const ChartRow rows[4] = {
      {"00510", "00520", {{"00510", &Sample::einwohner, 40, 80, 200}, {"00511", &Sample::unemployed, 225, 120, 0}},
       false},
      {"00512", "00521", {{"00512", &Sample::gold, 185, 135, 0}}, false},
      {"00524",
       "00522",
       {{"00513", &Sample::holz, 135, 80, 30},
        {"00514", &Sample::erz, 95, 95, 110},
        {"00515", &Sample::nahrung, 40, 150, 40}},
       false},
      {"00516", "00523", {{"00516", &Sample::price, 150, 40, 150}}, true},
  };
  for (int ri = 0; ri < 4; ri++) {
    const ChartRow& z = rows[ri];
    const int y = g.rowY + ri * g.rowH;
    // Title with unit, then the legend: a short line in each series' colour and its name.
    std::string title = w(z.title) + " (" + w(z.unit) + ")";
    textout_ex(d, font, title.c_str(), g.left + 12, y, ink(), -1);
    int lx = g.left + 20 + text_length(font, title.c_str());
    // A row of one series needs no legend: the title names it; its line keeps the colour.
    for (const Series& r : z.series) {
      if (z.series.size() == 1) break;
      const int c = makecol(r.r, r.g, r.b);
      hline(d, lx, y + 3, lx + 12, c);
      hline(d, lx, y + 4, lx + 12, c);
      textout_ex(d, font, w(r.name).c_str(), lx + 16, y, ink(), -1);
      lx += 28 + text_length(font, w(r.name).c_str());
    }
    // Both owners on one axis, so the two charts of a row compare at a glance.
    double lo = 0, hi = 0;
    for (const Sample& s : m)
      for (const Series& r : z.series)
        for (int o = 0; o < 2; o++) {
          lo = std::min(lo, (s.*r.values)[o]);
          hi = std::max(hi, (s.*r.values)[o]);
        }
    hi = z.decimal && hi <= 5 ? std::max(1.0, std::ceil(hi)) : axisTop(hi);
    if (lo < 0) lo = -axisTop(-lo);
    for (int o = 0; o < 2; o++) chart(d, g, m, z, o, g.plotX[o], y + PLOT_TOP, lo, hi, w("00505"));
  }

  // The player's gold account of the last complete minute.
  const int ay = g.rowY + 4 * g.rowH + 8;
  hline(d, g.left + 10, ay - 4, g.left + g.width - 11, ink());
  textout_ex(d, large, w("00530").c_str(), g.left + 12, ay, ink(), -1);
  GoldLedger k;
  double before = 0, after = 0;
  if (!statistics.Last_minute(&k, &before, &after)) {
    textout_ex(d, large, w("00541").c_str(), g.left + 12, ay + 22, makecol(110, 90, 60), -1);
    return;
  }
  const double income = k.grundsteuer + k.miete + k.nahrung + k.mineGold;
  const double spending = k.wages + k.purchases;
  // Construction and anything not counted is what is left of the stock's change.
  const double rest = (after - before) - (income - spending);
  struct Item {
    const char* name;
    double value;
  };
  const Item incomeItems[4] = {
      {"00531", k.grundsteuer}, {"00532", k.miete}, {"00533", k.nahrung}, {"00534", k.mineGold}};
  const Item spendingItems[3] = {{"00535", -k.wages}, {"00536", -k.purchases}, {"00537", rest}};
  const int green = makecol(30, 120, 30), red = makecol(180, 30, 20);
  // A row's name at x, its signed value ending at `right`.
  auto item = [&](const Item& p, int x, int right, int y) {
    char text[32];
    // Whole gold; a flow that rounds to nothing reads 0, not +0 or -0.
    if (std::fabs(p.value) < 0.5)
      std::snprintf(text, sizeof text, "0");
    else
      std::snprintf(text, sizeof text, "%+.0f", p.value);
    textout_ex(d, large, w(p.name).c_str(), x, y, ink(), -1);
    textout_right_ex(d, large, text, right, y, p.value < 0 ? red : green, -1);
  };
  textout_ex(d, font, w("00539").c_str(), g.left + 12, ay + 22, ink(), -1);
  textout_ex(d, font, w("00540").c_str(), g.left + g.half + 12, ay + 22, ink(), -1);
  for (int i = 0; i < 4; i++) item(incomeItems[i], g.left + 12, g.left + g.half - 38, ay + 34 + 16 * i);
  for (int i = 0; i < 3; i++) item(spendingItems[i], g.left + g.half + 12, g.left + g.width - 38, ay + 34 + 16 * i);
  // The net of both columns: a line of its own under them, not a row of the spending.
  const int sum_y = ay + 34 + 16 * 4 + 4;
  hline(d, g.left + 12, sum_y - 3, g.left + g.width - 38, ink());
  item({"00538", after - before}, g.left + 12, g.left + g.width - 38, sum_y);
}

// The island's own sounds: the wind's seamless loop, birds, and the work of lumberjacks, miners
// and builders.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <algorithm>

namespace {

using namespace synth;

// Noise through two moving bands, rising and falling in slow gusts. Made longer than the loop;
// the extra end is laid over the start so the loop's end runs into its start without a seam.
Buffer wind() {
  Random r(21);
  const double loop = 18, overlap = 2;
  const size_t n = at(loop + overlap), cross = at(overlap);
  Buffer b(n, 0.0f);
  Filter low = Filter::bandpass(350, 1.2), high = Filter::bandpass(900, 2.0);
  // The gusts: three slow swells that seldom meet.
  const double swells[3][3] = {{4.3, 0.2, r.between(0, 6.28)}, {6.1, 0.15, r.between(0, 6.28)}, {9.7, 0.12, r.between(0, 6.28)}};
  for (size_t i = 0; i < n; i++) {
    const double t = i / RATE;
    if (i % 32 == 0) {
      low.retune(350 + 180 * std::sin(2 * M_PI * t / 7.1) + 60 * std::sin(2 * M_PI * t / 3.3));
      high.retune(900 + 350 * std::sin(2 * M_PI * t / 5.3 + 1));
    }
    double strength = 0.6;
    for (const auto& s : swells) strength += s[1] * std::sin(2 * M_PI * t / s[0] + s[2]);
    const float x = r.noise();
    b[i] = static_cast<float>(strength * (0.7 * low.run(x) + 0.25 * high.run(x) * strength));
  }
  Buffer seamless(at(loop));
  for (size_t i = 0; i < seamless.size(); i++) {
    if (i < cross) {
      // Two unrelated noises: equal power keeps the level through the overlap.
      const double a = 0.5 * M_PI * i / cross;
      seamless[i] = static_cast<float>(b[seamless.size() + i] * std::cos(a) + b[i] * std::sin(a));
    } else {
      seamless[i] = b[i];
    }
  }
  level(seamless, -20, -8);
  return seamless;
}

// Three quick rising calls and a falling one.
Buffer bird1() {
  Buffer b = silence(0.42);
  for (double t : {0.0, 0.09, 0.18}) chirp(b, t, 0.06, 2800, 4300, 0.7);
  chirp(b, 0.27, 0.1, 4300, 3200, 0.6);
  level(b, -24, -10);
  return b;
}

// A whistle: tee-yoo.
Buffer bird2() {
  Buffer b = silence(0.42);
  chirp(b, 0.0, 0.12, 3400, 3500, 0.6);
  chirp(b, 0.14, 0.22, 3600, 2500, 0.7);
  chirp(b, 0.14, 0.22, 7200, 5000, 0.06);
  level(b, -24, -10);
  return b;
}

// A trill of short rising notes.
Buffer bird3() {
  Buffer b = silence(0.55);
  for (int i = 0; i < 12; i++) chirp(b, 0.04 * i, 0.026, 3800, 4600, 0.5 + 0.04 * (i % 3));
  level(b, -24, -10);
  return b;
}

// An axe into a log: the blow, the wood splitting.
Buffer chop() {
  Random r(22);
  Buffer b = silence(0.35);
  knock(b, 0, 260, 1.0, r, 1.4);
  ring(b, 0, 110, 0.4, 0.05, 0.003);
  Buffer split = silence(0.06);
  burst(split, 0, 0.06, 0.4, 0.02, r);
  Filter::bandpass(1500, 1.0).apply(split);
  mix(b, split, 0.004);
  fade(b, 0, 0.05);
  level(b, -20, -7);
  return b;
}

// A saw: a push and a pull, its teeth heard in the noise.
Buffer saw() {
  Random r(23);
  const double stroke = 0.32;
  Buffer b = silence(2 * stroke + 0.04);
  for (int s = 0; s < 2; s++) {
    Buffer one = silence(stroke);
    Filter teeth = Filter::bandpass(3000, 2.0), body = Filter::bandpass(1200, 3.0);
    for (size_t i = 0; i < one.size(); i++) {
      const double t = i / RATE;
      const double cut = 0.5 + 0.5 * std::sin(2 * M_PI * (s ? 64 : 72) * t);
      const float x = r.noise();
      one[i] = static_cast<float>(std::sin(M_PI * t / stroke) * cut * cut * (teeth.run(x) + 0.6 * body.run(x)));
    }
    mix(b, one, s * (stroke + 0.02), s ? 0.8 : 1.0);
  }
  fade(b, 0.01, 0.03);
  level(b, -24, -10);
  return b;
}

// A pick on stone: a metal clink, then a little grit.
Buffer pick() {
  Random r(24);
  Buffer b = silence(0.35);
  ring(b, 0, 1900, 0.6, 0.05, 0.001);
  ring(b, 0, 3150, 0.35, 0.035, 0.001);
  ring(b, 0, 4700, 0.2, 0.02, 0.001);
  Buffer grit = silence(0.14);
  for (int i = 0; i < 10; i++) burst(grit, r.between(0, 0.1), 0.008, r.between(0.1, 0.3), 0.003, r);
  Filter::bandpass(2500, 1.0).apply(grit);
  mix(b, grit, 0.01);
  fade(b, 0, 0.05);
  level(b, -21, -7);
  return b;
}

// A hammer at work on a frame.
Buffer hammer() {
  Random r(25);
  Buffer b = silence(0.3);
  knock(b, 0, 440, 1.0, r);
  ring(b, 0, 3000, 0.18, 0.03);
  ring(b, 0, 150, 0.4, 0.05, 0.003);
  fade(b, 0, 0.05);
  level(b, -21, -7);
  return b;
}

}  // namespace

namespace sounds {

std::vector<Made> ambience() {
  return {{"wind", toWave(wind())}, {"bird1", toWave(bird1())}, {"bird2", toWave(bird2())},
          {"bird3", toWave(bird3())}, {"chop", toWave(chop())},   {"saw", toWave(saw())},
          {"pick", toWave(pick())},   {"hammer", toWave(hammer())}};
}

}  // namespace sounds

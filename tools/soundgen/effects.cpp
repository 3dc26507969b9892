// The effects: what the interface answers with, and what the island tells the player.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <algorithm>

namespace {

using namespace synth;

// A mallet on a wooden bar: the note and the bar's high overtones, which die first.
void marimba(Buffer& b, double when, double note, double amp) {
  const double f = hz(note);
  ring(b, when, f, amp, 0.42, 0.002);
  ring(b, when, f * 3.93, amp * 0.16, 0.06, 0.001);
  ring(b, when, f * 9.8, amp * 0.04, 0.02, 0.001);
}

// A small bell: its partials, the higher dying sooner.
void bell(Buffer& b, double when, double note, double amp) {
  const double f = hz(note);
  ring(b, when, f, amp, 0.38, 0.003);
  ring(b, when, f * 2.0, amp * 0.35, 0.2, 0.002);
  ring(b, when, f * 3.01, amp * 0.14, 0.1, 0.002);
}

// A held tone of a few harmonics, soft at both ends: a low reed or a horn.
void tone(Buffer& b, double when, double seconds, double note, double amp, int harmonics, double brightness,
          double vibrato = 0) {
  const size_t start = at(when), length = at(seconds);
  if (b.size() < start + length) b.resize(start + length, 0.0f);
  const double f = hz(note), attack = 0.06, release = 0.12;
  double phase = 0;
  for (size_t i = 0; i < length; i++) {
    const double t = i / RATE;
    const double env = std::min({1.0, t / attack, (seconds - t) / release});
    const double wobble = t > 0.2 ? vibrato * std::sin(2 * M_PI * 5 * t) : 0;
    phase += 2 * M_PI * f * (1 + wobble) / RATE;
    double v = 0;
    // The louder the note, the brighter, as with a blown instrument.
    for (int k = 1; k <= harmonics; k++)
      if (k * f < RATE / 2) v += std::exp(-(k - 1) / (0.5 + brightness * env)) / k * std::sin(k * phase);
    b[start + i] += static_cast<float>(amp * env * v);
  }
}

Buffer click() {
  Random r(11);
  Buffer b = silence(0.06);
  knock(b, 0, 1500, 1, r, 0.45);
  fade(b, 0, 0.01);
  level(b, -30, -16);
  return b;
}

// Three blows of a hammer on a nail into wood, then a plank laid down.
Buffer build() {
  Random r(12);
  Buffer b = silence(1.05);
  const double blows[3][2] = {{0.0, 1.0}, {0.21, 1.03}, {0.42, 0.98}};
  for (const auto& blow : blows) {
    knock(b, blow[0], 420 * blow[1], 0.8 + 0.1 * blow[1], r);
    ring(b, blow[0], 2900 * blow[1], 0.22, 0.03);
    ring(b, blow[0], 4150 * blow[1], 0.1, 0.02);
    ring(b, blow[0], 140, 0.5, 0.05, 0.003);
  }
  knock(b, 0.7, 205, 1.1, r, 1.8);
  Buffer rattle = silence(0.12);
  burst(rattle, 0, 0.12, 0.3, 0.04, r);
  Filter::lowpass(1200).apply(rattle);
  mix(b, rattle, 0.7);
  fade(b, 0, 0.05);
  level(b, -18, -6);
  return b;
}

// A spade in gravel: many small grains, fewer as it settles.
Buffer road() {
  Random r(13);
  Buffer grains = silence(0.32);
  for (int i = 0; i < 26; i++) {
    const double t = 0.22 * r.next() * r.next();
    burst(grains, t, r.between(0.006, 0.014), r.between(0.3, 1.0) * (1 - t / 0.3), 0.004, r);
  }
  Filter::bandpass(1800, 0.8).apply(grains);
  Filter::lowpass(5000).apply(grains);
  ring(grains, 0, 95, 0.4, 0.05, 0.004);
  fade(grains, 0.002, 0.05);
  level(grains, -22, -9);
  return grains;
}

// A crack, the wood giving way, the thud, and the rubble settling.
Buffer demolish() {
  Random r(14);
  Buffer b = silence(1.3);
  Buffer crack = silence(0.04);
  burst(crack, 0, 0.04, 1.0, 0.008, r);
  Filter::highpass(900).apply(crack);
  mix(b, crack, 0);
  chirp(b, 0.02, 0.28, 240, 150, 0.22);
  chirp(b, 0.02, 0.28, 480, 300, 0.1);
  ring(b, 0.28, 62, 1.0, 0.12, 0.004);
  ring(b, 0.28, 95, 0.5, 0.08, 0.004);
  Buffer rubble = silence(1.0);
  burst(rubble, 0, 1.0, 0.6, 0.3, r, 0.01);
  Filter::lowpass(700).apply(rubble);
  mix(b, rubble, 0.28);
  double t = 0.3;
  for (int i = 0; i < 30 && t < 1.2; i++) {
    knock(b, t, r.between(300, 900), r.between(0.05, 0.25) * (1.25 - t), r, 0.5);
    t += r.between(0.005, 0.05);
  }
  fade(b, 0, 0.1);
  level(b, -17, -6);
  return b;
}

// Two low notes going down: short, not harsh.
Buffer refusal() {
  Buffer b = silence(0.36);
  tone(b, 0.0, 0.13, 55, 0.6, 4, 1.0);
  tone(b, 0.14, 0.2, 50, 0.6, 4, 1.0);
  fade(b, 0.002, 0.02);
  level(b, -21, -9);
  return b;
}

Buffer saved() {
  Buffer b = silence(1.0);
  marimba(b, 0, 76, 0.7);
  marimba(b, 0.11, 81, 0.8);
  fade(b, 0, 0.1);
  level(b, -22, -8);
  return b;
}

Buffer loaded() {
  Buffer b = silence(1.1);
  marimba(b, 0, 69, 0.6);
  marimba(b, 0.09, 73, 0.65);
  marimba(b, 0.18, 76, 0.75);
  fade(b, 0, 0.1);
  level(b, -22, -8);
  return b;
}

// Two coins touching: a bright ring of a few inharmonic partials.
Buffer coin() {
  Random r(15);
  Buffer b = silence(0.9);
  const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.37};
  const double amps[] = {1.0, 0.6, 0.45, 0.3, 0.2};
  const double decays[] = {0.45, 0.3, 0.22, 0.15, 0.1};
  for (double when : {0.0, 0.08}) {
    const double base = when == 0 ? 1568 : 2093;
    for (int i = 0; i < 5; i++) ring(b, when, base * ratios[i], amps[i] * 0.5, decays[i], 0.001);
    Buffer tick = silence(0.004);
    burst(tick, 0, 0.004, 0.3, 0.001, r);
    Filter::highpass(3000).apply(tick);
    mix(b, tick, when);
  }
  fade(b, 0, 0.1);
  level(b, -24, -9);
  return b;
}

// Ding-dong, twice: heard, not alarming.
Buffer warning() {
  Buffer b = silence(1.15);
  for (int i = 0; i < 4; i++) bell(b, 0.2 * i, i % 2 ? 77 : 81, 0.6);
  fade(b, 0, 0.12);
  level(b, -19, -7);
  return b;
}

// Knocking at the new door, and a small friendly chime.
Buffer resident() {
  Random r(16);
  Buffer b = silence(0.95);
  knock(b, 0, 330, 0.9, r, 1.3);
  knock(b, 0.12, 330, 0.8, r, 1.3);
  marimba(b, 0.32, 79, 0.35);
  marimba(b, 0.42, 84, 0.35);
  fade(b, 0, 0.1);
  level(b, -22, -8);
  return b;
}

// A low horn call from across the island: the neighbour has come.
Buffer rival() {
  Buffer b = silence(1.6);
  tone(b, 0.0, 0.5, 50, 0.5, 12, 4.0, 0.004);
  tone(b, 0.48, 1.0, 45, 0.55, 12, 4.0, 0.004);
  fade(b, 0.005, 0.1);
  level(b, -18, -7);
  return b;
}

}  // namespace

namespace sounds {

std::vector<Made> effects() {
  return {{"click", toWave(click())},     {"build", toWave(build())},   {"road", toWave(road())},
          {"demolish", toWave(demolish())}, {"refusal", toWave(refusal())}, {"saved", toWave(saved())},
          {"loaded", toWave(loaded())},   {"coin", toWave(coin())},     {"warning", toWave(warning())},
          {"resident", toWave(resident())}, {"rival", toWave(rival())}};
}

}  // namespace sounds

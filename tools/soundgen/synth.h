// The sound generator's toolbox: buffers of samples, tones that ring and fade, noise, filters,
// and the finishing of a sound (soft edges, a set level).
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "sound/score.h"
#include "sound/wave.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

const double RATE = SOUND_RATE;
using Buffer = std::vector<float>;

// The same numbers on every run: every sound is made again to the bit.
class Random {
 public:
  explicit Random(uint32_t seed) : state(seed ? seed : 1) {}
  double next() {  // 0 to 1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 4294967296.0;
  }
  double between(double a, double b) { return a + (b - a) * next(); }
  float noise() { return static_cast<float>(2 * next() - 1); }

 private:
  uint32_t state;
};

Buffer silence(double seconds);
size_t at(double seconds);

// A partial that starts at `when`, rises in `attack` seconds and dies away with the time
// constant `decay` (its level falls to 1/e in that time).
void ring(Buffer& b, double when, double freq, double amp, double decay, double attack = 0.002);
// A tone whose frequency glides from `from` to `to` in `seconds`, shaped by a sine arch.
void chirp(Buffer& b, double when, double seconds, double from, double to, double amp);
// White noise of `seconds` at `when`, rising in `attack` and dying with `decay`.
void burst(Buffer& b, double when, double seconds, double amp, double decay, Random& r, double attack = 0.001);

// Second-order filters (the usual cookbook forms).
class Filter {
 public:
  static Filter lowpass(double freq, double q = 0.707);
  static Filter highpass(double freq, double q = 0.707);
  static Filter bandpass(double freq, double q);
  float run(float x);
  void apply(Buffer& b, size_t from = 0, size_t to = SIZE_MAX);
  // The frequency of a band-pass moved while it runs, its width kept.
  void retune(double freq);

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double q = 1;
};

// Wood struck (a board, a door, a beam): its modes at f0 and above, and the click of the blow;
// `length` stretches how long it rings.
void knock(Buffer& b, double when, double f0, double amp, Random& r, double length = 1.0);

// Adds `src` into `dst` from `when` on, times `gain`.
void mix(Buffer& dst, const Buffer& src, double when, double gain = 1);
// Soft edges: a rise of `in` and a fall of `out` seconds, so no sound starts or ends on a step.
void fade(Buffer& b, double in, double out);
// Scales so that the loudest tenth of a second has the level `rmsDb` (dB of full scale), the
// peak never above `peakDb`.
void level(Buffer& b, double rmsDb, double peakDb);
// The buffer as a mono sample; nothing clips.
Wave toWave(const Buffer& b);

// MIDI note number to frequency.
inline double hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace synth

namespace sounds {

struct Made {
  std::string name;  // its file below data/sounds, without ".ani"
  Wave wave;
};

// Every effect of the interface and the island.
std::vector<Made> effects();
// The wind's loop, the birds and the work of the island.
std::vector<Made> ambience();
// The instruments' notes (one per row of INSTRUMENTS) and the score that plays them.
std::vector<Made> instruments();
Score score();

}  // namespace sounds

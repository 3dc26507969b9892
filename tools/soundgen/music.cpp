// The music: four instruments, each one recorded note, and a calm piece in D major for them that
// the game mixes into a loop of a little over two minutes.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <algorithm>

namespace {

using namespace synth;

// A plucked string: its harmonics, a touch sharp as a real string's, the higher dying sooner.
Buffer pluck() {
  Random r(31);
  const double f = hz(INSTRUMENTS[0].baseNote);
  Buffer b = silence(3.2);
  for (int k = 1; k <= 15; k++) {
    const double fk = k * f * std::sqrt(1 + 0.00008 * k * k);
    // Plucked a fifth of the way along: some harmonics are weak.
    const double amp = std::fabs(std::sin(M_PI * k * 0.2)) / std::pow(k, 1.2);
    ring(b, 0, fk, amp, 1.8 / (1 + 0.35 * (k - 1)), 0.002);
  }
  Buffer finger = silence(0.01);
  burst(finger, 0, 0.01, 0.03, 0.003, r);
  Filter::bandpass(2000, 1.0).apply(finger);
  mix(b, finger, 0);
  fade(b, 0, 0.05);
  level(b, 0, -3);
  return b;
}

// Soft strings: three voices a few cents apart, mellow, slow to rise.
Buffer pad() {
  Random r(32);
  const double f = hz(INSTRUMENTS[1].baseNote), seconds = 8.5;
  Buffer b = silence(seconds);
  for (double cents : {-6.0, 0.0, 7.0}) {
    const double fv = f * std::pow(2.0, cents / 1200);
    for (int k = 1; k <= 14; k++) {
      if (k * fv > 5000) break;
      const double amp = std::exp(-(k - 1) / 3.5) / k, phase = r.between(0, 2 * M_PI), w = 2 * M_PI * k * fv / RATE;
      for (size_t i = 0; i < b.size(); i++) b[i] += static_cast<float>(amp * std::sin(w * i + phase));
    }
  }
  for (size_t i = 0; i < b.size(); i++) {
    const double t = i / RATE;
    const double rise = t < 0.7 ? std::pow(std::sin(t / 0.7 * M_PI / 2), 2) : 1.0;
    b[i] *= static_cast<float>(rise * (1 - 0.15 * t / seconds));
  }
  Filter::lowpass(2500).apply(b);
  fade(b, 0, 0.3);
  level(b, 0, -3);
  return b;
}

// A wooden flute: few harmonics, a breath in the tone, a gentle vibrato that comes late.
Buffer flute() {
  Random r(33);
  const double f = hz(INSTRUMENTS[2].baseNote), seconds = 4.5;
  Buffer b = silence(seconds);
  const double harmonics[] = {1.0, 0.22, 0.09, 0.035, 0.015};
  Filter breath = Filter::bandpass(2 * f, 3.0);
  double phase = 0;
  for (size_t i = 0; i < b.size(); i++) {
    const double t = i / RATE;
    const double depth = std::clamp((t - 0.35) / 0.55, 0.0, 1.0);
    const double wobble = std::sin(2 * M_PI * 5.2 * t);
    phase += 2 * M_PI * f * (1 + 0.0035 * depth * wobble) / RATE;
    double v = 0;
    for (int k = 0; k < 5; k++) v += harmonics[k] * std::sin((k + 1) * phase);
    const double env = std::min(1.0, t / 0.07) * (1 + 0.04 * depth * wobble);
    b[i] = static_cast<float>(env * (v + 0.2 * breath.run(r.noise())));
  }
  Buffer chiff = silence(0.03);
  burst(chiff, 0, 0.03, 0.05, 0.01, r);
  Filter::bandpass(3 * f, 2.0).apply(chiff);
  mix(b, chiff, 0);
  fade(b, 0.002, 0.1);
  level(b, 0, -3);
  return b;
}

// A round bass: a low string, its fundamental ringing longest.
Buffer bass() {
  const double f = hz(INSTRUMENTS[3].baseNote);
  Buffer b = silence(3.5);
  const double amps[] = {1.0, 0.4, 0.15, 0.06}, decays[] = {1.6, 0.9, 0.5, 0.3};
  for (int k = 0; k < 4; k++) ring(b, 0, f * (k + 1), amps[k], decays[k], 0.006);
  fade(b, 0, 0.05);
  level(b, 0, -3);
  return b;
}

// ---- The piece: 36 bars at 66 beats a minute, four beats a bar.

enum { PLUCK = 0, PAD = 1, FLUTE = 2, BASS = 3 };
const double BEAT = SOUND_RATE * 60.0 / 66.0;  // frames
const int BARS = 36;

// A chord: the strings' four notes (F#3 to B4), and the bass's root and fifth below.
struct Chord {
  int pad[4];
  int root, fifth;
};
const Chord D = {{57, 62, 66, 69}, 38, 45}, G = {{55, 59, 62, 67}, 43, 38}, Bm = {{54, 59, 62, 66}, 35, 42},
            A = {{57, 61, 64, 69}, 45, 40}, Fsm = {{54, 57, 61, 66}, 42, 37}, Em = {{55, 59, 64, 67}, 40, 35};

// Intro, A, B, a breath, A again closing on D, and a close that leads back to the start.
const Chord* const CHORDS[BARS] = {
    &D, &G,  &Bm,  &A,                            // intro
    &D, &A,  &Bm,  &Fsm, &G, &D, &Em, &A,         // A
    &G, &A,  &Fsm, &Bm,  &G, &A, &D,  &D,         // B
    &Bm, &G, &D,   &A,                            // interlude
    &D, &A,  &Bm,  &Fsm, &G, &D, &Em, &D,         // A again
    &G, &D,  &Em,  &A,                            // close, back to the intro's D
};

// How the string's arpeggio moves in each part: eighths, or quarters under the tune.
enum class Harp { Eighths, Quarters };
Harp harpIn(int bar) { return (bar >= 4 && bar < 12) || (bar >= 24 && bar < 32) ? Harp::Quarters : Harp::Eighths; }

// The tunes: (note, beats); 0 is a rest.
struct Step {
  int note;
  double beats;
};
const std::vector<Step> TUNE_A = {
    {69, 1}, {74, 1}, {78, 2},            {76, 1.5}, {74, 0.5}, {73, 1}, {69, 1},
    {71, 2}, {74, 1}, {78, 1},            {78, 1.5}, {76, 0.5}, {73, 2},
    {79, 1.5}, {78, 0.5}, {76, 1}, {74, 1}, {78, 2}, {81, 1}, {78, 1},
    {79, 1.5}, {78, 0.5}, {76, 2},        {76, 2}, {73, 1}, {69, 1},
};
const std::vector<Step> TUNE_B = {
    {71, 0.5}, {74, 0.5}, {79, 1.5}, {78, 0.5}, {76, 1}, {76, 1}, {73, 1}, {76, 1}, {81, 1},
    {81, 1.5}, {78, 0.5}, {73, 2},            {74, 1}, {78, 1}, {76, 1}, {74, 1},
    {74, 2}, {71, 1}, {74, 1},                {76, 1.5}, {78, 0.5}, {76, 1}, {73, 1},
    {74, 4},                                  {0, 4},
};
// The A tune again, its last two bars closing on the home note.
std::vector<Step> tuneAgain() {
  std::vector<Step> t(TUNE_A.begin(), TUNE_A.end() - 6);
  for (Step s : {Step{79, 1.5}, Step{78, 0.5}, Step{76, 1}, Step{73, 1}, Step{74, 3}, Step{0, 1}}) t.push_back(s);
  return t;
}

class Writer {
 public:
  explicit Writer(Score& s) : score(s), random(34) {}
  // A note at `beat` (from the piece's start) lasting `beats`; a little human in time and touch.
  void note(int instrument, int pitch, double beat, double beats, int gain, int pan) {
    Note n;
    const double loose = random.between(-0.006, 0.006) * SOUND_RATE;
    n.start = static_cast<uint32_t>(std::max(0.0, beat * BEAT + loose));
    n.length = static_cast<uint32_t>(std::max(0.05, beats) * BEAT);
    n.instrument = static_cast<uint8_t>(instrument);
    n.note = static_cast<uint8_t>(pitch);
    n.gain = static_cast<uint16_t>(std::clamp(gain * random.between(0.9, 1.1), 0.0, 1000.0));
    n.pan = static_cast<int16_t>(pan);
    score.notes.push_back(n);
  }
  void tune(const std::vector<Step>& steps, int firstBar, int gain, int pan) {
    double beat = firstBar * 4.0;
    for (const Step& s : steps) {
      if (s.note) note(FLUTE, s.note, beat, s.beats - 0.05, gain, pan);
      beat += s.beats;
    }
  }

 private:
  Score& score;
  Random random;
};

}  // namespace

namespace sounds {

std::vector<Made> instruments() {
  return {{INSTRUMENTS[PLUCK].file, toWave(pluck())},
          {INSTRUMENTS[PAD].file, toWave(pad())},
          {INSTRUMENTS[FLUTE].file, toWave(flute())},
          {INSTRUMENTS[BASS].file, toWave(bass())}};
}

Score score() {
  Score s;
  s.rate = SOUND_RATE;
  s.frames = static_cast<uint32_t>(BARS * 4 * BEAT);
  Writer w(s);
  const int padPans[4] = {-45, -15, 15, 45};
  for (int bar = 0; bar < BARS; bar++) {
    const Chord& c = *CHORDS[bar];
    const double b0 = bar * 4.0;
    const bool quiet = bar < 4 || bar >= 32 || (bar >= 20 && bar < 24);
    for (int i = 0; i < 4; i++) w.note(PAD, c.pad[i], b0 + 0.03 * i, 3.9, quiet ? 150 : 130, padPans[i]);
    if (quiet) {
      w.note(BASS, c.root, b0, 3.8, 420, 0);
    } else {
      w.note(BASS, c.root, b0, 1.9, 460, 0);
      w.note(BASS, c.fifth, b0 + 2, 1.9, 360, 0);
    }
    // The string's five notes: the chord, and its second note an octave up; up and down again.
    const int tones[5] = {c.pad[0], c.pad[1], c.pad[2], c.pad[3], c.pad[1] + 12};
    if (harpIn(bar) == Harp::Eighths) {
      const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
      for (int i = 0; i < 8; i++)
        w.note(PLUCK, tones[order[i]], b0 + 0.5 * i, 1.5, i == 0 ? 300 : 240, -35 + 14 * order[i]);
    } else {
      const int order[4] = {0, 2, 4, 2};
      for (int i = 0; i < 4; i++) w.note(PLUCK, tones[order[i]], b0 + i, 1.8, 210, -35 + 14 * order[i]);
    }
  }
  w.tune(TUNE_A, 4, 430, 10);
  w.tune(TUNE_B, 12, 430, 10);
  w.tune(tuneAgain(), 24, 430, 10);
  return s;
}

}  // namespace sounds

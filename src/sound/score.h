// The music as the game plays it: the generator's instrument notes and its score, mixed by the
// game into one seamless loop (a few hundred kilobytes on disk instead of megabytes).
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "sound/wave.h"

#include <cstdint>
#include <string>
#include <vector>

// The instruments a score plays: each one note of the generator's, pitched from its base note.
struct InstrumentRow {
  const char* file;  // below data/sounds, packed
  int baseNote;      // MIDI note number of the recorded note (69 is the A of 440 Hz)
  int releaseMs;     // how long a note fades out after its end
};
const InstrumentRow INSTRUMENTS[] = {
    {"pluck", 62, 300},  // a plucked string, D4
    {"pad", 62, 1200},   // soft strings, D4
    {"flute", 74, 150},  // a wooden flute, D5
    {"bass", 38, 250},   // a round bass, D2
};
const int INSTRUMENT_COUNT = static_cast<int>(sizeof INSTRUMENTS / sizeof INSTRUMENTS[0]);

struct Note {
  uint32_t start = 0;   // frame of the loop where it begins
  uint32_t length = 0;  // frames until it fades out
  uint8_t instrument = 0;
  uint8_t note = 60;    // MIDI note number
  uint16_t gain = 500;  // per mille
  int16_t pan = 0;      // -100 left to 100 right
};

struct Score {
  int rate = SOUND_RATE;
  uint32_t frames = 0;  // the loop's length
  std::vector<Note> notes;
};

// The loop at most: ten minutes; and a note at most a minute.
const uint32_t MAX_SCORE_FRAMES = 10 * 60 * 48000;
const uint32_t MAX_NOTE_FRAMES = 60 * 48000;
const size_t MAX_NOTES = 20000;

std::string scoreBytes(const Score& s);
// A score file's bytes; false with the reason in `why` when it is none or a note lies outside
// what the game can play (an instrument it lacks, a start beyond the loop, a note too long or
// too high).
bool readScore(const std::string& bytes, Score* s, std::string* why);

// The peak of the rendered loop, as a share of full scale: about -6 dB, room for the effects.
const double MUSIC_PEAK = 0.5;

// The loop in stereo: each note from its instrument's sample, read faster or slower for its
// pitch, faded out after its length, placed left or right, its tail wrapped round to the start;
// then a room's echo that also runs round the loop's end, and the whole scaled to MUSIC_PEAK.
// `instruments` holds one mono sample per row of INSTRUMENTS, at the score's rate.
Wave renderScore(const Score& score, const std::vector<Wave>& instruments);

// Fuzz target: a sound as the game gets it: a WAV sample, the music's score (mixed when its loop
// is short), or a packed sound file of data/sounds; each read, refused with a reason or taken.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "common.h"

#include "sound/score.h"
#include "sound/sound.h"
#include "sound/wave.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  startGameEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the kind of file.
  const int form = data[0] % 3;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string why;
  if (form == 2) {
    writeDataFile("data/sounds/fuzz.ani", data + 1, size - 1);
    if (!readSoundFile("fuzz", &bytes, &why)) return 0;
  }
  if (form != 1) {
    Wave w;
    if (readWave(bytes, &w, &why)) (void)wavePeak(w.samples);
    return 0;
  }
  Score score;
  if (!readScore(bytes, &score, &why) || score.frames > 48000) return 0;
  // Short notes of every instrument, as the game would have them.
  std::vector<Wave> instruments(INSTRUMENT_COUNT);
  for (Wave& w : instruments) w.samples.assign(2000, 1000);
  const Wave loop = renderScore(score, instruments);
  if (loop.frames() != score.frames || wavePeak(loop.samples) > MUSIC_PEAK + 0.01) __builtin_trap();
  return 0;
}

// Sound samples as the game keeps them: 16-bit PCM in WAV files, read with every size checked.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Frames a second of every sound the generator makes; the device mixes them up to its own rate.
const int SOUND_RATE = 22050;

// 16-bit samples, interleaved when there are two channels.
struct Wave {
  int rate = SOUND_RATE;
  int channels = 1;
  std::vector<int16_t> samples;
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The longest sample a file may hold: four minutes at the highest rate taken.
const size_t MAX_WAVE_FRAMES = 4 * 60 * 48000;

// The bytes of a WAV file holding `w`.
std::string waveBytes(const Wave& w);
// A WAV file's bytes as a Wave: 16-bit PCM, one or two channels, 8000 to 48000 frames a
// second, at most MAX_WAVE_FRAMES. False, with the reason in `why`, for anything else.
bool readWave(const std::string& bytes, Wave* w, std::string* why);

// The level of samples as a share of full scale (1.0): the largest magnitude, and the root mean square.
double wavePeak(const std::vector<int16_t>& samples, size_t from = 0, size_t count = SIZE_MAX);
double waveRms(const std::vector<int16_t>& samples, size_t from = 0, size_t count = SIZE_MAX);

// Writing and reading the WAV files of the game's sounds.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/wave.h"
#include "sound/bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Writes the 44-byte header and then the samples, two bytes each in put16's order. The RIFF size
// counts everything after its own 8 bytes, which is 36 plus the data. For example, 22050 mono
// samples make 44100 data bytes, a RIFF size of 44136, a byte rate of 44100 and a block align of
// 2.
std::string waveBytes(const Wave& w) {
  const uint32_t data = static_cast<uint32_t>(w.samples.size() * 2);
  std::string s = "RIFF";
  put32(s, 36 + data);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, w.channels);
  put32(s, w.rate);
  put32(s, w.rate * w.channels * 2);
  put16(s, w.channels * 2);
  put16(s, 16);
  s += "data";
  put32(s, data);
  for (int16_t v : w.samples) put16(s, static_cast<uint16_t>(v));
  return s;
}

// Walks the chunks until the first "data" chunk that follows a "fmt " chunk. `w` is only written
// once every check has passed, so a refused file leaves it as it was.
bool readWave(const std::string& bytes, Wave* w, std::string* why) {
  auto refuse = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return refuse("it is not a WAV file");
  bool haveFormat = false;
  int channels = 0, rate = 0;
  // Chunks follow each other, each padded to an even length; unknown ones are skipped.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = get32(bytes, at + 4);
    const size_t body = at + 8;
    // The size is compared with the bytes left after the chunk header, so a huge declared size
    // cannot wrap around when added to the position.
    if (size > bytes.size() - body) return refuse("a part of it is longer than the file");
    if (id == "fmt ") {
      if (size < 16) return refuse("its format part is too short");
      channels = static_cast<int>(get16(bytes, body + 2));
      rate = static_cast<int>(get32(bytes, body + 4));
      // Format tag 1 means PCM; the bits per sample sit at offset 14 of the format body.
      if (get16(bytes, body) != 1 || get16(bytes, body + 14) != 16) return refuse("it is not 16-bit PCM");
      if (channels < 1 || channels > 2) return refuse("it has neither one nor two channels");
      if (rate < 8000 || rate > 48000) return refuse("its rate is not between 8000 and 48000");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return refuse("its samples come before their format");
      const size_t frameBytes = static_cast<size_t>(channels) * 2;
      // These checks run before the resize, so an odd or oversized chunk never allocates. For
      // stereo, a frame is 4 bytes, so a size of 10 is refused.
      if (size % frameBytes != 0) return refuse("its samples end in the middle of a frame");
      if (size / frameBytes > MAX_WAVE_FRAMES) return refuse("it is longer than any sound of the game");
      if (size == 0) return refuse("it holds no samples");
      w->rate = rate;
      w->channels = channels;
      w->samples.resize(size / 2);
      for (size_t i = 0; i < w->samples.size(); i++) w->samples[i] = static_cast<int16_t>(get16(bytes, body + 2 * i));
      return true;
    }
    // Odd-sized chunks carry one pad byte: a size of 7 puts the next chunk at body + 8.
    at = body + size + (size & 1);
  }
  return refuse(haveFormat ? "it holds no samples" : "it has no format part");
}

// The range is clamped to the vector. With 10 samples, from 8 and count 5, end is 10; a `from`
// past the end leaves the range empty and gives 0. Since it divides by 32768, a sample of -32768
// gives 1.0.
double wavePeak(const std::vector<int16_t>& samples, size_t from, size_t count) {
  const size_t end = from + std::min(count, samples.size() - std::min(from, samples.size()));
  int peak = 0;
  for (size_t i = from; i < end; i++) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak / 32768.0;
}

double waveRms(const std::vector<int16_t>& samples, size_t from, size_t count) {
  const size_t end = from + std::min(count, samples.size() - std::min(from, samples.size()));
  // An empty range returns 0 before the division by its length.
  if (end <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < end; i++) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(end - from)) / 32768.0;
}

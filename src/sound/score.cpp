// The score's file and the mixing of its notes into the music loop.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/score.h"
#include "sound/bytes.h"

#include <algorithm>
#include <cmath>

namespace {

const char MAGIC[4] = {'V', 'S', 'C', 'O'};
const size_t HEAD = 20;       // magic, version, instruments, rate, frames, notes
const size_t NOTE_SIZE = 14;  // start, length, instrument, note, gain, pan
// A note may lie this far from its instrument's recorded one: beyond, it would sound strained.
const int MAX_TRANSPOSE = 24;

// A small room: four damped combs into two all-passes on each side, the right one a little
// longer so the two sides differ (the plan of the well-known "Freeverb", at our rate).
class Room {
 public:
  explicit Room(int rate) {
    const double scale = rate / 44100.0;
    const int combs[4] = {1116, 1188, 1277, 1356};
    const int passes[2] = {556, 441};
    for (int side = 0; side < 2; side++) {
      const int spread = side ? 23 : 0;
      for (int i = 0; i < 4; i++) comb[side][i].line.assign(static_cast<size_t>((combs[i] + spread) * scale), 0.0f);
      for (int i = 0; i < 2; i++) pass[side][i].line.assign(static_cast<size_t>((passes[i] + spread) * scale), 0.0f);
    }
  }
  float Run(int side, float in) {
    float out = 0;
    for (Comb& c : comb[side]) {
      float& slot = c.line[c.at];
      const float y = slot;
      c.store = y * (1 - DAMP) + c.store * DAMP;
      slot = in + c.store * FEEDBACK;
      if (++c.at == c.line.size()) c.at = 0;
      out += y;
    }
    for (Pass& p : pass[side]) {
      float& slot = p.line[p.at];
      const float y = slot;
      slot = out + y * 0.5f;
      out = y - out;
      if (++p.at == p.line.size()) p.at = 0;
    }
    return out;
  }

 private:
  static constexpr float FEEDBACK = 0.8f;
  static constexpr float DAMP = 0.35f;
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
  };
  struct Pass {
    std::vector<float> line;
    size_t at = 0;
  };
  Comb comb[2][4];
  Pass pass[2][2];
};

}  // namespace

std::string scoreBytes(const Score& s) {
  std::string b(MAGIC, 4);
  put16(b, 1);
  put16(b, INSTRUMENT_COUNT);
  put32(b, static_cast<uint32_t>(s.rate));
  put32(b, s.frames);
  put32(b, static_cast<uint32_t>(s.notes.size()));
  for (const Note& n : s.notes) {
    put32(b, n.start);
    put32(b, n.length);
    b += static_cast<char>(n.instrument);
    b += static_cast<char>(n.note);
    put16(b, n.gain);
    put16(b, static_cast<uint16_t>(n.pan));
  }
  return b;
}

bool readScore(const std::string& bytes, Score* s, std::string* why) {
  auto refuse = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (bytes.size() < HEAD || bytes.compare(0, 4, MAGIC, 4) != 0) return refuse("it is not a score");
  if (get16(bytes, 4) != 1) return refuse("it is a score of another version");
  if (get16(bytes, 6) != static_cast<uint32_t>(INSTRUMENT_COUNT))
    return refuse("it is written for " + std::to_string(get16(bytes, 6)) + " instruments, not " +
                  std::to_string(INSTRUMENT_COUNT));
  Score read;
  const uint32_t rate = get32(bytes, 8);
  read.frames = get32(bytes, 12);
  const uint32_t count = get32(bytes, 16);
  if (rate < 8000 || rate > 48000) return refuse("its rate is not between 8000 and 48000");
  read.rate = static_cast<int>(rate);
  if (read.frames == 0 || read.frames > MAX_SCORE_FRAMES) return refuse("its loop is empty or longer than ten minutes");
  if (count > MAX_NOTES || bytes.size() != HEAD + count * NOTE_SIZE)
    return refuse("its length does not match its " + std::to_string(count) + " notes");
  for (uint32_t i = 0; i < count; i++) {
    const size_t at = HEAD + i * NOTE_SIZE;
    Note n;
    n.start = get32(bytes, at);
    n.length = get32(bytes, at + 4);
    n.instrument = static_cast<uint8_t>(bytes[at + 8]);
    n.note = static_cast<uint8_t>(bytes[at + 9]);
    n.gain = static_cast<uint16_t>(get16(bytes, at + 10));
    n.pan = static_cast<int16_t>(get16(bytes, at + 12));
    const std::string which = "note " + std::to_string(i + 1);
    if (n.instrument >= INSTRUMENT_COUNT) return refuse(which + " has no instrument of the game");
    if (n.start >= read.frames) return refuse(which + " begins after the loop's end");
    if (n.length == 0 || n.length > MAX_NOTE_FRAMES) return refuse(which + " is empty or longer than a minute");
    if (std::abs(n.note - INSTRUMENTS[n.instrument].baseNote) > MAX_TRANSPOSE)
      return refuse(which + " lies more than two octaves from its instrument's note");
    if (n.gain > 1000 || n.pan < -100 || n.pan > 100) return refuse(which + " is louder than full or placed beyond a side");
    read.notes.push_back(n);
  }
  *s = std::move(read);
  return true;
}

Wave renderScore(const Score& score, const std::vector<Wave>& instruments) {
  const size_t frames = score.frames;
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
  for (const Note& n : score.notes) {
    if (n.instrument >= instruments.size() || n.instrument >= INSTRUMENT_COUNT) continue;
    const Wave& w = instruments[n.instrument];
    const size_t have = w.frames();
    if (have < 2 || w.channels != 1) continue;
    const InstrumentRow& row = INSTRUMENTS[n.instrument];
    const double step = std::pow(2.0, (n.note - row.baseNote) / 12.0) * w.rate / score.rate;
    const size_t release = static_cast<size_t>(row.releaseMs) * static_cast<size_t>(score.rate) / 1000;
    const size_t sounding = std::min(static_cast<size_t>(n.length) + release, static_cast<size_t>((have - 1) / step));
    // Equal power: a note in the middle is as loud as one at a side.
    const double angle = (n.pan + 100) / 200.0 * M_PI / 2;
    const float gain = static_cast<float>(n.gain / 1000.0 / 32768.0);
    const float toLeft = gain * static_cast<float>(std::cos(angle)), toRight = gain * static_cast<float>(std::sin(angle));
    size_t out = n.start % frames;
    for (size_t i = 0; i < sounding; i++) {
      const double at = i * step;
      const size_t k = static_cast<size_t>(at);
      const float frac = static_cast<float>(at - k);
      float v = w.samples[k] * (1 - frac) + w.samples[k + 1] * frac;
      if (i >= n.length) {
        // A quarter cosine to silence: no corner a listener would hear as a click.
        const double t = static_cast<double>(i - n.length) / static_cast<double>(release);
        v *= static_cast<float>(std::cos(t * M_PI / 2));
      }
      left[out] += v * toLeft;
      right[out] += v * toRight;
      if (++out == frames) out = 0;
    }
  }

  // The echo runs round the loop: it is first fed the loop's last seconds, so the echo of the
  // end is already ringing when the start comes round again.
  Room room(score.rate);
  const size_t warm = std::min(frames, static_cast<size_t>(score.rate) * 4);
  for (size_t i = frames - warm; i < frames; i++) {
    room.Run(0, left[i] + right[i]);
    room.Run(1, left[i] + right[i]);
  }
  const float WET = 0.025f;  // the combs add up to far more than their input
  double peak = 1e-9;
  for (size_t i = 0; i < frames; i++) {
    const float mono = left[i] + right[i];
    left[i] += WET * room.Run(0, mono);
    right[i] += WET * room.Run(1, mono);
    peak = std::max({peak, static_cast<double>(std::fabs(left[i])), static_cast<double>(std::fabs(right[i]))});
  }

  Wave loop;
  loop.rate = score.rate;
  loop.channels = 2;
  loop.samples.resize(frames * 2);
  const double scale = MUSIC_PEAK * 32767.0 / peak;
  for (size_t i = 0; i < frames; i++) {
    loop.samples[2 * i] = static_cast<int16_t>(std::lround(left[i] * scale));
    loop.samples[2 * i + 1] = static_cast<int16_t>(std::lround(right[i] * scale));
  }
  return loop;
}

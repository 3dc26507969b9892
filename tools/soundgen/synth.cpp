// The sound generator's toolbox.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <algorithm>

namespace synth {

Buffer silence(double seconds) { return Buffer(at(seconds), 0.0f); }

// Negative times become frame 0, and adding 0.5 before truncating rounds to the nearest frame.
size_t at(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * RATE + 0.5); }

void ring(Buffer& b, double when, double freq, double amp, double decay, double attack) {
  if (freq >= RATE / 2) return;  // above what the rate can carry
  const size_t start = at(when);
  // The ring runs nine decay times past its attack, by which point exp(-9) leaves about 0.0001 of
  // amp. It is clipped to what is left of the buffer and never grows it, so a start at or past the
  // end writes nothing.
  const size_t length = std::min(b.size() - std::min(start, b.size()), at(decay * 9 + attack));
  const double w = 2 * M_PI * freq / RATE;
  for (size_t i = 0; i < length; i++) {
    const double t = i / RATE;
    // A quarter-sine rise over the attack. With attack 0 the test t < 0 never holds, so rise stays
    // 1 and nothing is divided by zero.
    const double rise = t < attack ? std::sin(t / attack * M_PI / 2) : 1.0;
    b[start + i] += static_cast<float>(amp * rise * std::exp(-t / decay) * std::sin(w * i));
  }
}

void chirp(Buffer& b, double when, double seconds, double from, double to, double amp) {
  const size_t start = at(when);
  const size_t length = std::min(b.size() - std::min(start, b.size()), at(seconds));
  double phase = 0;
  for (size_t i = 0; i < length; i++) {
    // t runs from 0 to 1 across the call, so sin(M_PI * t) is an envelope that starts and ends at
    // zero.
    const double t = static_cast<double>(i) / static_cast<double>(length);
    // Glides by the ear's measure: the same interval in the same time.
    const double f = from * std::pow(to / from, t);
    // Summing the phase step by step, rather than taking sin(2πft), keeps the wave continuous
    // while f glides.
    phase += 2 * M_PI * f / RATE;
    b[start + i] += static_cast<float>(amp * std::sin(M_PI * t) * std::sin(phase));
  }
}

void burst(Buffer& b, double when, double seconds, double amp, double decay, Random& r, double attack) {
  const size_t start = at(when);
  const size_t length = std::min(b.size() - std::min(start, b.size()), at(seconds));
  for (size_t i = 0; i < length; i++) {
    const double t = i / RATE;
    // A linear rise. An attack of 0 gives a rise of 1 from the first frame.
    const double rise = t < attack ? t / attack : 1.0;
    b[start + i] += static_cast<float>(amp * rise * std::exp(-t / decay)) * r.noise();
  }
}

Filter Filter::lowpass(double freq, double q) {
  Filter f;
  // Coefficients are divided by a0 here, so run never has to divide.
  const double w = 2 * M_PI * freq / RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  f.b0 = (1 - c) / 2 / a0;
  f.b1 = (1 - c) / a0;
  f.b2 = (1 - c) / 2 / a0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - alpha) / a0;
  f.q = q;
  return f;
}

Filter Filter::highpass(double freq, double q) {
  Filter f;
  const double w = 2 * M_PI * freq / RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  f.b0 = (1 + c) / 2 / a0;
  f.b1 = -(1 + c) / a0;
  f.b2 = (1 + c) / 2 / a0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - alpha) / a0;
  f.q = q;
  return f;
}

Filter Filter::bandpass(double freq, double q) {
  Filter f;
  // q must be set before retune, which reads it.
  f.q = q;
  f.retune(freq);
  return f;
}

void Filter::retune(double freq) {
  // Peak gain 1 at the centre.
  const double w = 2 * M_PI * freq / RATE, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  b0 = alpha / a0;
  b1 = 0;
  b2 = -alpha / a0;
  a1 = -2 * c / a0;
  a2 = (1 - alpha) / a0;
}

float Filter::run(float x) {
  // The state carries across calls, so one filter run over two buffers continues from where the
  // first ended.
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return static_cast<float>(y);
}

void Filter::apply(Buffer& b, size_t from, size_t to) {
  for (size_t i = from; i < std::min(to, b.size()); i++) b[i] = run(b[i]);
}

void mix(Buffer& dst, const Buffer& src, double when, double gain) {
  const size_t start = at(when);
  // Unlike ring, chirp and burst, mix grows dst when src runs past its end.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); i++) dst[start + i] += static_cast<float>(src[i] * gain);
}

void fade(Buffer& b, double in, double out) {
  const size_t n = b.size(), rise = std::min(n, at(in)), fall = std::min(n, at(out));
  for (size_t i = 0; i < rise; i++) b[i] *= static_cast<float>(std::sin(0.5 * M_PI * i / rise));
  // The last frame gets sin(0) and becomes silent, as the first does on the way in. Where the two
  // ranges overlap, both gains multiply.
  for (size_t i = 0; i < fall; i++) b[n - 1 - i] *= static_cast<float>(std::sin(0.5 * M_PI * i / fall));
}

void level(Buffer& b, double rmsDb, double peakDb) {
  const size_t window = at(0.1);
  // The tiny floors keep a silent buffer from dividing by zero.
  double loudest = 1e-12, peak = 1e-12, sum = 0;
  for (size_t i = 0; i < b.size(); i++) {
    sum += static_cast<double>(b[i]) * b[i];
    // A sliding sum over 0.1 s. Early frames, and whole buffers shorter than the window, are still
    // divided by the full window.
    if (i >= window) sum -= static_cast<double>(b[i - window]) * b[i - window];
    loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / static_cast<double>(window)));
    peak = std::max(peak, static_cast<double>(std::fabs(b[i])));
  }
  // The smaller gain wins. For example, targets of -20 and -8 dB give 0.1 and 0.398. With a
  // loudest window of 0.05 and a peak of 0.5, the gains are 2 and 0.796, so the peak lands at -8
  // dB and the RMS stays under -20.
  const double gain = std::min(std::pow(10.0, rmsDb / 20) / loudest, std::pow(10.0, peakDb / 20) / peak);
  for (float& v : b) v = static_cast<float>(v * gain);
}

// Wood struck: the modes of a small board, a short click of the blow on top.
void knock(Buffer& b, double when, double f0, double amp, Random& r, double length) {
  const double ratios[] = {1.0, 2.32, 4.25, 6.63};
  const double amps[] = {1.0, 0.5, 0.25, 0.12};
  const double decays[] = {0.06, 0.035, 0.02, 0.012};
  for (int i = 0; i < 4; i++) ring(b, when, f0 * ratios[i], amp * amps[i], decays[i] * length, 0.0015);
  Buffer click = silence(0.012);
  burst(click, 0, 0.012, amp * 0.35, 0.003, r);
  // The click is filtered in its own buffer so that the band shapes only the click and not the
  // modes.
  Filter::bandpass(3000, 0.9).apply(click);
  mix(b, click, when);
}

Wave toWave(const Buffer& b) {
  Wave w;
  w.rate = SOUND_RATE;
  w.channels = 1;
  w.samples.reserve(b.size());
  // Clamping before scaling makes over-range samples saturate at ±32767 instead of wrapping.
  for (float v : b) w.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
  return w;
}

}  // namespace synth

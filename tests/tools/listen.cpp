// Test tool: what the game played into ALSA's file device, measured. The file holds 16-bit
// stereo frames as the library mixed them (unsigned on this library, signed elsewhere: told
// apart by where its silence lies).
// Usage: vantorra-listen FILE [FROM [TO [LEVEL]]]   (byte offsets; default the whole file)
// Prints "peak RMS FIRST": the peak and the root mean square of [FROM, TO) as shares of full
// scale, and the byte offset of the first frame there above LEVEL (a share of full scale,
// default 0.01; -1: none).
// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: vantorra-listen FILE [FROM [TO [LEVEL]]]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vantorra-listen: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t frames = bytes.size() / 4;
  std::vector<int> samples(frames * 2);
  size_t nearEnds = 0;
  for (size_t i = 0; i < samples.size(); i++) {
    const int v = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    samples[i] = v;
    if (std::abs(v) > 16384) nearEnds++;
  }
  // Unsigned samples read as signed put silence at the ends of the range.
  if (nearEnds * 2 > samples.size())
    for (int& v : samples) v = v < 0 ? v + 32768 : v - 32768;
  const size_t from = std::min(frames, argc > 2 ? std::strtoul(argv[2], nullptr, 10) / 4 : 0);
  const size_t to = std::max(from, std::min(frames, argc > 3 ? std::strtoul(argv[3], nullptr, 10) / 4 : frames));
  const double level = argc > 4 ? std::strtod(argv[4], nullptr) * 32768 : 328;
  double sum = 0;
  int peak = 0;
  long first = -1;
  for (size_t f = from; f < to; f++)
    for (int c = 0; c < 2; c++) {
      const int v = samples[2 * f + c];
      sum += static_cast<double>(v) * v;
      peak = std::max(peak, std::abs(v));
      if (first < 0 && std::abs(v) > level) first = static_cast<long>(f * 4);
    }
  const double rms = to > from ? std::sqrt(sum / (2.0 * static_cast<double>(to - from))) : 0;
  std::printf("%.6f %.6f %ld\n", peak / 32768.0, rms / 32768.0, first);
  return 0;
}

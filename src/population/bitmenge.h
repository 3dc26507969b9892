// A set of small whole numbers in two levels of bits: the smallest member from any point on is
// found without walking the gaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Bitmenge {
 public:
  explicit Bitmenge(int n = 0) { groesse(n); }

  // Empty, for the numbers 0 .. n - 1.
  void groesse(int n) {
    anzahl = n;
    worte.assign((n + 63) / 64, 0);
    ober.assign((worte.size() + 63) / 64 + 1, 0);
  }
  void setze(int i) {
    worte[i >> 6] |= uint64_t{1} << (i & 63);
    ober[i >> 12] |= uint64_t{1} << ((i >> 6) & 63);
  }
  void loesche(int i) {
    uint64_t& w = worte[i >> 6];
    w &= ~(uint64_t{1} << (i & 63));
    if (!w) ober[i >> 12] &= ~(uint64_t{1} << ((i >> 6) & 63));
  }
  void setze(int i, bool drin) {
    if (drin) setze(i);
    else loesche(i);
  }
  bool enthaelt(int i) const { return (worte[i >> 6] >> (i & 63)) & 1; }

  // The smallest member that is at least i, or -1.
  int ab(int i) const {
    if (i < 0) i = 0;
    if (i >= anzahl) return -1;
    std::size_t w = static_cast<std::size_t>(i) >> 6;
    const uint64_t hier = worte[w] & (~uint64_t{0} << (i & 63));
    if (hier) return static_cast<int>((w << 6) + __builtin_ctzll(hier));
    const std::size_t weiter = w + 1;
    std::size_t o = weiter >> 6;
    if (o >= ober.size()) return -1;
    uint64_t bits = ober[o] & (~uint64_t{0} << (weiter & 63));
    while (!bits) {
      if (++o >= ober.size()) return -1;
      bits = ober[o];
    }
    w = (o << 6) + __builtin_ctzll(bits);
    return static_cast<int>((w << 6) + __builtin_ctzll(worte[w]));
  }
  int erstes() const { return ab(0); }

 private:
  int anzahl = 0;
  std::vector<uint64_t> worte;
  std::vector<uint64_t> ober;  // bit w: word w is not empty
};

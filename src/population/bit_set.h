// A set of small whole numbers in two levels of bits: the smallest member from any point on is
// found without walking the gaps.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class BitSet {
 public:
  explicit BitSet(int n = 0) { resize(n); }

  // Empty, for the numbers 0 .. n - 1.
  void resize(int n) {
    count = n;
    words.assign((n + 63) / 64, 0);
    summary.assign((words.size() + 63) / 64 + 1, 0);
  }
  void set(int i) {
    words[i >> 6] |= uint64_t{1} << (i & 63);
    summary[i >> 12] |= uint64_t{1} << ((i >> 6) & 63);
  }
  void remove(int i) {
    uint64_t& w = words[i >> 6];
    w &= ~(uint64_t{1} << (i & 63));
    if (!w) summary[i >> 12] &= ~(uint64_t{1} << ((i >> 6) & 63));
  }
  void set(int i, bool member) {
    if (member) set(i);
    else remove(i);
  }
  bool contains(int i) const { return (words[i >> 6] >> (i & 63)) & 1; }
  // Adds every member of `other`, a set of the same size, a word at a time; only the words
  // `other` has members in are read, so a mostly empty `other` costs next to nothing.
  void unite(const BitSet& other) {
    for (std::size_t o = 0; o < summary.size(); o++) {
      for (uint64_t bits = other.summary[o]; bits; bits &= bits - 1) {
        const std::size_t w = (o << 6) + __builtin_ctzll(bits);
        words[w] |= other.words[w];
      }
      summary[o] |= other.summary[o];
    }
  }

  // The smallest member that is at least i, or -1.
  int from(int i) const {
    if (i < 0) i = 0;
    if (i >= count) return -1;
    std::size_t w = static_cast<std::size_t>(i) >> 6;
    const uint64_t here = words[w] & (~uint64_t{0} << (i & 63));
    if (here) return static_cast<int>((w << 6) + __builtin_ctzll(here));
    const std::size_t following = w + 1;
    std::size_t o = following >> 6;
    if (o >= summary.size()) return -1;
    uint64_t bits = summary[o] & (~uint64_t{0} << (following & 63));
    while (!bits) {
      if (++o >= summary.size()) return -1;
      bits = summary[o];
    }
    w = (o << 6) + __builtin_ctzll(bits);
    return static_cast<int>((w << 6) + __builtin_ctzll(words[w]));
  }
  int first() const { return from(0); }
  // Calls visit(i) for every member in ascending order and leaves the set empty, a word at a time:
  // cheaper than first, from and remove for each member. `visit` must not change this set.
  template <typename Visit>
  void drain(Visit visit) {
    for (std::size_t o = 0; o < summary.size(); o++) {
      for (uint64_t full = summary[o]; full; full &= full - 1) {
        const std::size_t w = (o << 6) + __builtin_ctzll(full);
        uint64_t bits = words[w];
        words[w] = 0;
        for (; bits; bits &= bits - 1) visit(static_cast<int>((w << 6) + __builtin_ctzll(bits)));
      }
      summary[o] = 0;
    }
  }

 private:
  int count = 0;
  std::vector<uint64_t> words;
  std::vector<uint64_t> summary;  // bit w: word w is not empty
};

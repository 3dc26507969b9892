// Build tool: makes every sound of the game into a folder (NAME.wav, and the music's score as
// music.score); --listen also mixes the music as the game does, into music.wav, for listening.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "synth.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::fprintf(stderr, "vantorra-soundgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool listen = argc == 3 && std::string(argv[1]) == "--listen";
  if (argc != 2 && !listen) {
    std::fprintf(stderr, "usage: vantorra-soundgen [--listen] FOLDER\n");
    return 2;
  }
  const std::string dir = argv[argc - 1];
  std::vector<sounds::Made> all = sounds::effects();
  for (auto* more : {sounds::ambience, sounds::instruments})
    for (sounds::Made& m : more()) all.push_back(std::move(m));
  std::vector<Wave> instruments;
  for (const sounds::Made& m : all) {
    if (!write(dir + "/" + m.name + ".wav", waveBytes(m.wave))) return 1;
    for (const InstrumentRow& row : INSTRUMENTS)
      if (m.name == row.file) instruments.push_back(m.wave);
  }
  const Score score = sounds::score();
  if (!write(dir + "/music.score", scoreBytes(score))) return 1;
  if (listen && !write(dir + "/music.wav", waveBytes(renderScore(score, instruments)))) return 1;
  return 0;
}

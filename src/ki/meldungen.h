// Script diagnostics: "FILE:LINE: message" on standard error, so script authors see where they erred.
#pragma once

#include <set>
#include <string>

class KiMeldungen {
 public:
  // `datei` is the script's name as its author knows it.
  explicit KiMeldungen(std::string datei) : datei_(std::move(datei)) {}

  // Writes the message; used while loading, where every line is looked at once.
  void immer(int zeile, const std::string& text);
  // Writes the message unless this line has already reported something in this game: a script
  // runs once a second, and one complaint per mistake is enough.
  void einmal(int zeile, const std::string& text);

  int anzahl() const { return anzahl_; }
  const std::string& datei() const { return datei_; }
  // The line and text of the first message (0 and "" while there is none).
  int firstLine() const { return firstLine_; }
  const std::string& firstText() const { return firstText_; }

 private:
  std::string datei_;
  std::set<int> gemeldet_;
  int anzahl_ = 0;
  int firstLine_ = 0;
  std::string firstText_;
};

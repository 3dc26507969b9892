// Script diagnostics: "FILE:LINE: message" on standard error, so script authors see where they erred.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <set>
#include <string>

class ScriptDiagnostics {
 public:
  // `file` is the script's name as its author knows it.
  explicit ScriptDiagnostics(std::string file) : file_(std::move(file)) {}

  // Writes the message; used while loading, where every line is looked at once.
  void always(int line, const std::string& text);
  // Writes the message unless this line has already reported something in this game: a script
  // runs once a second, and one complaint per mistake is enough.
  void once(int line, const std::string& text);

  // "FILE:LINE: warning: text": the line does what the language says, but likely not what its
  // author meant. Warnings are no mistakes: count() leaves them out.
  void warning(int line, const std::string& text);

  int count() const { return count_; }
  int warnings() const { return warnings_; }
  const std::string& file() const { return file_; }
  // The line and text of the first message (0 and "" while there is none).
  int firstLine() const { return firstLine_; }
  const std::string& firstText() const { return firstText_; }
  // The newest message when one came since the last call (the game shows it in its panel).
  bool takeNew(int* line, std::string* text);

 private:
  std::string file_;
  std::set<int> reported_;
  int count_ = 0;
  int warnings_ = 0;
  int firstLine_ = 0;
  std::string firstText_;
  int taken_ = 0;
  int lastLine_ = 0;
  std::string lastText_;
};

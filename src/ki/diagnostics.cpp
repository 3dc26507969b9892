// Writing script diagnostics, each line of a script at most once per game at run time.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/diagnostics.h"

#include <iostream>

void ScriptDiagnostics::always(int line, const std::string& text) {
  reported_.insert(line);
  if (count_++ == 0) {
    firstLine_ = line;
    firstText_ = text;
  }
  lastLine_ = line;
  lastText_ = text;
  std::cerr << file_ << ':' << line << ": " << text << '\n';
}

void ScriptDiagnostics::warning(int line, const std::string& text) {
  warnings_++;
  std::cerr << file_ << ':' << line << ": warning: " << text << '\n';
}

void ScriptDiagnostics::once(int line, const std::string& text) {
  if (reported_.count(line)) return;
  always(line, text);
}

bool ScriptDiagnostics::takeNew(int* line, std::string* text) {
  if (taken_ == count_) return false;
  taken_ = count_;
  *line = lastLine_;
  *text = lastText_;
  return true;
}

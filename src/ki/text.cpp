// Text handling of the script language: normalising, splitting and joining lines, finding functions.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "ki/script.h"

void replace_all(std::string& text, const std::string& fnd, const std::string& rep) {
  // An empty search text would match at every position without end, so the text is left as it is.
  if (fnd.empty()) return;
  // Replacing "a" by "aa" in "aa" gives "aaaa" and stops.
  size_t pos = text.find(fnd);
  while (pos != std::string::npos) {
    text.replace(pos, fnd.size(), rep);
    pos = text.find(fnd, pos + rep.size());  // inserted text is never searched again
  }
}

void replace_front(std::string& text) {
  size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') blanks++;
  // Tabs count only after the blanks: "  \tx" becomes "x", while "\t  x" becomes "  x".
  size_t tabs = blanks;
  while (tabs < text.size() && text[tabs] == '\t') tabs++;
  text.erase(0, tabs);
}

Words explode(const std::string& text) {
  Words words;
  // With no blank at all, the whole text is word 0.
  size_t blank = text.find(' ');
  words[0] = text.substr(0, blank);
  int filled = 1;
  // Text from the 21st word on is dropped, blanks included.
  while (blank != std::string::npos && filled < WORDS_PER_LINE) {
    const size_t wordStart = blank + 1;
    blank = text.find(' ', wordStart);
    words[filled++] = text.substr(wordStart, blank == std::string::npos ? std::string::npos : blank - wordStart);
  }
  return words;
}

std::string implode(const Words& words) {
  std::string text = words[0];
  for (int i = 1; i < WORDS_PER_LINE; i++) {
    text += ' ';
    text += words[i];
  }
  return text;
}

int FindFunction(const std::string& name, const std::vector<std::string>& lines) {
  // The first matching line wins; each call splits every stored line again.
  for (size_t i = 0; i < lines.size(); i++) {
    const Words w = explode(lines[i]);
    if (w[0] == "function" && w[1] == name) return static_cast<int>(i);
  }
  return -1;
}

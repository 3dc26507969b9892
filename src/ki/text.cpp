// Text handling of the script language: normalising, splitting and joining lines, finding functions.
#include "ki/skript.h"

void replace_all(std::string& text, const std::string& fnd, const std::string& rep) {
  if (fnd.empty()) return;
  size_t pos = text.find(fnd);
  while (pos != std::string::npos) {
    text.replace(pos, fnd.size(), rep);
    pos = text.find(fnd, pos + rep.size());  // inserted text is never searched again
  }
}

void replace_front(std::string& text) {
  size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') blanks++;
  size_t tabs = blanks;
  while (tabs < text.size() && text[tabs] == '\t') tabs++;
  text.erase(0, tabs);
}

Worte explode(const std::string& text) {
  Worte worte;
  size_t blank = text.find(' ');
  worte[0] = text.substr(0, blank);
  int gefuellt = 1;
  while (blank != std::string::npos && gefuellt < WORTE_PRO_ZEILE) {
    const size_t beginn = blank + 1;
    blank = text.find(' ', beginn);
    worte[gefuellt++] = text.substr(beginn, blank == std::string::npos ? std::string::npos : blank - beginn);
  }
  return worte;
}

std::string implode(const Worte& worte) {
  std::string text = worte[0];
  for (int i = 1; i < WORTE_PRO_ZEILE; i++) {
    text += ' ';
    text += worte[i];
  }
  return text;
}

int FindFunction(const std::string& name, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); i++) {
    const Worte w = explode(lines[i]);
    if (w[0] == "function" && w[1] == name) return static_cast<int>(i);
  }
  return -1;
}

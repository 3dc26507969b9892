// Settings files read line by line as the library reads them: "[section]" headers, "key = value"
// lines, "#" comments. Only what is asked for changes; every other byte stays.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/inifile.h"

#include <cctype>
#include <set>

namespace {

// One line of a settings text. Its begin and end index the original text, so edits splice there
// and every other byte stays. A header line carries its own section.
struct Line {
  size_t begin, end;    // the line's bytes, without its line break
  std::string section;  // lower case, "" before the first header
  std::string key;      // lower case, "" for headers, comments and blank lines
  bool header = false;
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// isspace includes '\r', so "  a = b \r" gives "a = b", and CRLF lines compare like LF lines.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) a++;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) b--;
  return s.substr(a, b - a);
}

// Splits at '\n' only, so end may keep a '\r' before the break. A text ending in '\n' gives no
// empty last line, and an empty text gives no lines at all.
std::vector<Line> parse(const std::string& text) {
  std::vector<Line> lines;
  std::string section;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    Line l{at, end, section, ""};
    const std::string t = trim(text.substr(at, end - at));
    if (!t.empty() && t[0] == '[') {
      const size_t close = t.find(']');
      // The section is the text between '[' and the first ']', or the rest of the line when there
      // is no ']': "[ Grafik ]" gives "grafik".
      section = lower(trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
      l.section = section;
      l.header = true;
    } else if (!t.empty() && t[0] != '#' && t.find('=') != std::string::npos) {
      // Only '#' marks a comment. The key is what comes before the first '=', so "=x" gives key ""
      // and counts as no key.
      l.key = lower(trim(t.substr(0, t.find('='))));
    }
    lines.push_back(l);
    at = end + 1;
  }
  return lines;
}

// The line break the file uses, so that what is added looks like the rest.
std::string breakOf(const std::string& text) {
  return text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

// Where a line can be added at the end of `section`'s block: after its last key (or its header).
// npos when the section has no header (and is not the part before the first header).
size_t endOfSection(const std::string& text, const std::vector<Line>& lines, const std::string& section) {
  // pos lands just past the section's last header or key line, so blank and comment lines after
  // the last key stay after what is added: for "[a]\nx=1\n\n[b]\n" and section "a" it is 8. The
  // part before the first header starts at 0.
  size_t pos = std::string::npos;
  bool seen = section.empty();
  if (seen) pos = 0;
  for (const Line& l : lines) {
    if (l.section != section) continue;
    seen = true;
    // When the section's last line is the text's last line and has no break, pos is the text's
    // end; callers add a break before inserting there.
    if (l.header || !l.key.empty()) pos = l.end < text.size() ? l.end + 1 : l.end;
  }
  return seen ? pos : std::string::npos;
}

std::string ensureBreakAtEnd(std::string text, const std::string& br) {
  if (!text.empty() && text.back() != '\n') text += br;
  return text;
}

}  // namespace

std::string mergeMissingKeys(const std::string& player, const std::string& installed) {
  const std::vector<Line> have = parse(player);
  // Holds lower-case (section, key) pairs. Installed keys join the set as they are taken, so a key
  // repeated in `installed` is added only once.
  std::set<std::pair<std::string, std::string>> known;
  for (const Line& l : have)
    if (!l.key.empty()) known.insert({l.section, l.key});

  // The missing lines, grouped by section in the installed file's order.
  std::vector<std::pair<std::string, std::string>> groups;  // section, lines
  std::vector<std::string> headers;                         // the section's header as installed
  const std::string br = breakOf(player);
  std::string current;
  for (const Line& l : parse(installed)) {
    if (l.header) current = installed.substr(l.begin, l.end - l.begin);
    if (l.key.empty() || known.count({l.section, l.key})) continue;
    known.insert({l.section, l.key});
    std::string line = installed.substr(l.begin, l.end - l.begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A new group starts whenever the section changes. A section whose keys are split across
    // `installed` therefore gives several groups, each inserted into the same block in turn.
    if (groups.empty() || groups.back().first != l.section) {
      groups.push_back({l.section, ""});
      headers.push_back(trim(current));
    }
    groups.back().second += line + br;
  }
  if (groups.empty()) return player;

  std::string merged = ensureBreakAtEnd(player, br);
  for (size_t g = 0; g < groups.size(); g++) {
    // Parsed again for each group, since every insertion shifts the offsets.
    const std::vector<Line> now = parse(merged);
    const size_t pos = endOfSection(merged, now, groups[g].first);
    if (pos == std::string::npos) {
      // Reached only for a section with no header in `merged`: a blank line, the installed header,
      // then its keys, all at the end.
      merged = ensureBreakAtEnd(merged, br) + br + headers[g] + br + groups[g].second;
    } else {
      std::string insert = groups[g].second;
      if (pos > 0 && merged[pos - 1] != '\n') insert = br + insert;
      merged.insert(pos, insert);
    }
  }
  return merged;
}

// Only the first matching line is rewritten, as "key = value" in the caller's spelling. Its old
// spacing and anything after the value go; a '\r' before its break stays.
std::string withKey(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& value) {
  const std::vector<Line> lines = parse(text);
  const std::string sec = lower(section), k = lower(key);
  const std::string br = breakOf(text);
  for (const Line& l : lines) {
    if (l.section != sec || l.key != k) continue;
    const std::string old = text.substr(l.begin, l.end - l.begin);
    const std::string cr = !old.empty() && old.back() == '\r' ? "\r" : "";
    return text.substr(0, l.begin) + key + " = " + value + cr + text.substr(l.end);
  }
  std::string out = text;
  const size_t pos = endOfSection(text, lines, sec);
  if (pos == std::string::npos) return ensureBreakAtEnd(out, br) + "[" + section + "]" + br + key + " = " + value + br;
  std::string line = key + " = " + value + br;
  // For "[a]\nx=1" pos is 7, the text's end right after '1', so the new line gets a break first.
  if (pos > 0 && out[pos - 1] != '\n') line = br + line;
  return out.insert(pos, line);
}

std::vector<SettingsEntry> entriesOf(const std::string& text) {
  std::vector<SettingsEntry> entries;
  std::string section;
  for (const Line& l : parse(text)) {
    const std::string t = trim(text.substr(l.begin, l.end - l.begin));
    if (l.header) section = t.substr(1, t.find(']') == std::string::npos ? std::string::npos : t.find(']') - 1);
    if (l.key.empty()) continue;
    const size_t eq = t.find('=');
    // Splitting at the first '=' leaves "b = c" as the value of "a = b = c".
    entries.push_back({trim(section), trim(t.substr(0, eq)), trim(t.substr(eq + 1))});
  }
  return entries;
}

int keysIn(const std::string& text, const std::string& section) {
  int n = 0;
  const std::string sec = lower(section);
  for (const Line& l : parse(text))
    if (l.section == sec && !l.key.empty()) n++;
  return n;
}

std::string settingsTextProblem(const std::string& text) {
  if (trim(text).empty()) return "it is empty";
  size_t odd = 0, line = 0, longest = 0, number = 1, longestAt = 0;
  for (unsigned char c : text) {
    if (c == 0) return "it is not a text file (it holds zero bytes)";
    if (c < 32 && c != '\n' && c != '\r' && c != '\t') odd++;
    if (c == '\n') {
      number++;
      line = 0;
      continue;
    }
    // The comparison is strictly greater, so longestAt is the first line that reached the longest
    // length; a '\r' counts toward the length.
    if (++line > longest) {
      longest = line;
      longestAt = number;
    }
  }
  // Fails when more than one byte in twenty is a control byte, leaving tab, CR and LF aside: 51 in
  // 1000 bytes fail, 50 pass.
  if (odd * 20 > text.size()) return "it is not a text file";
  if (longest > MAX_SETTINGS_LINE)
    return "line " + std::to_string(longestAt) + " is " + std::to_string(longest) + " characters long (at most " +
           std::to_string(MAX_SETTINGS_LINE) + ")";
  return "";
}

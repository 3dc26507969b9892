// Settings files as text: what a newer version adds is merged in, one key is set, a file that is no settings file is named.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <vector>

// The keys of `installed` that `player` lacks (sections and keys compared ignoring case, as the
// library reads them), added to `player`: into their section's block, or at the end under their
// section's header. Every line of `player` stays as it is. Returns `player` when nothing lacks.
std::string mergeMissingKeys(const std::string& player, const std::string& installed);

// `text` with `key` of `section` set to `value`: its line rewritten in place, or a line added
// (and the section when it is missing).
std::string withKey(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& value);

// One "key = value" line: its section and key as written, its value trimmed.
struct SettingsEntry {
  std::string section, key, value;
};
// Every key line of `text`, in file order.
std::vector<SettingsEntry> entriesOf(const std::string& text);

// How many keys `section` of `text` holds.
int keysIn(const std::string& text, const std::string& section);

// Why `text` cannot be a settings file ("" when it can): empty, not text (zero bytes or mostly
// bytes of no character), or a line too long for anyone to have written it.
std::string settingsTextProblem(const std::string& text);

// The longest line a settings file may have; the library reads longer ones in pieces.
const size_t MAX_SETTINGS_LINE = 4000;

// Font datafiles checked before the library's datafile loader sees them: it trusts every size.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

// "" when `path` (already resolved) is a datafile the library can load safely and object 0 is a
// font (and object 1 a palette when `withPalette`): its structure complete, every size within the
// file, only fonts and palettes in it. Otherwise what is wrong, in a few words.
std::string checkFontFile(const std::string& path, bool withPalette);

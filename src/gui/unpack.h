// Packed picture and script assets: unpacked beside themselves at game start, removed in two stages.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

void UnpackAllFiles();
// Only what a game without a window reads: the island's pictures and the packed opponent.
void UnpackIslandFiles();
void DoUnpacking(const char* name);
void DoUnpacking_tga(const char* name);
// Unpacks one asset as DoUnpacking (or DoUnpacking_tga with `tga`) does, but says why it cannot
// instead of ending the program.
bool unpack(const char* name, bool tga, std::string* reason = nullptr);
void DeleteUnpackedFiles();
void DeleteRestUnpackedFiles();
void DeleteFile(const char* name);
void DeleteFile_tga(const char* name);

// Shared by the fuzz targets: the game's environment without a window, set up once per process.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Starts the library without a display (memory bitmaps, 32-bit colour), makes a private copy of
// the built data folder the working folder (removed at exit), unpacks the packed assets into it,
// makes data//game.ini the configuration and silences the game's console output (the script's
// cout and diagnostics), which would drown the fuzzer's own.
void startGameEnvironment();

// Writes `size` bytes to `path` (relative to the working folder).
void writeDataFile(const std::string& path, const uint8_t* data, size_t size);

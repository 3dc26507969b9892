// Whole files read and replaced safely: a file the game writes is either the old one or the whole new one.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

// The bytes of the file at `path`; false (with the system's reason in `error`) when it cannot be
// read, or is a folder.
bool readWholeFile(const std::string& path, std::string* bytes, std::string* error = nullptr);

// Replaces the file at `path` by `bytes`: they go into a file of this process's own beside it
// (PATH + `tag` + PID, created exclusively, never through a link), reach the disk, take over the
// old file's permissions and are renamed over it; then the folder is flushed. The first failed
// write ends it with the system's reason, and the old file stays as it was.
bool replaceFile(const std::string& path, const std::string& bytes, std::string* error, const char* tag = ".new");

// The temporary name a writer of this process uses beside `path`: PATH + `tag` + PID.
std::string ownTempName(const std::string& path, const char* tag);

// Flushes the folder holding `path`, so that a rename into it survives a crash of the machine.
bool flushFolderOf(const std::string& path);

// Removes, below `dir` (data/, hilfe/ and the folder itself), the temporary files of writers
// that are no longer running: NAME.new<PID> and NAME.tmp<PID> of a dead process, and the
// NAME.sav.tmp an earlier version left. Returns how many it removed.
int removeLeftovers(const std::string& dir);

// True while a process with this id runs.
bool processRunning(long pid);

// The autosave: when it falls due in game time, whether the game has changed since it was last
// saved, and writing data//Autosave.sav without holding up play.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "saves/saves.h"

class Insel;

// The autosave (AUTOSAVE_FILE of saves/saves.h) is a slot like the two others: the same format,
// written the same safe way. The name written into it, as a slot's save name.
#define AUTOSAVE_NAME "Autosave"

// Game minutes between two autosaves when the settings say nothing.
const int AUTOSAVE_DEFAULT_MINUTES = 5;
// The longest interval taken (a week of game time); beyond it the clock's counts would overflow.
const int AUTOSAVE_MAX_MINUTES = 7 * 24 * 60;

// Section "autosave", key "minutes" of data//game.ini: 0 turns the autosave off; a value that is
// no whole number from 0 to AUTOSAVE_MAX_MINUTES gives the default. The library's configuration
// state is left as it was.
int autosaveMinutes();

// What has happened to the game since it was saved. `progress` is a count that grows with every
// change of the game: the logic steps that ran (the island lives on) and the player's acts
// (building, demolishing, a lever; these count in a pause too). The game is "not saved" when
// the count has moved since the last start, load or save into a slot.
class SaveWatch {
 public:
  explicit SaveWatch(int minutes = AUTOSAVE_DEFAULT_MINUTES) : minutes(minutes) {}
  // A start or a load: nothing to save, and the next autosave a whole interval away.
  void Started(long progress, int now);
  // Saved into a slot.
  void Saved(long progress) { savedAt = progress; }
  // Written as the autosave.
  void Autosaved(long progress, int now);
  bool Unsaved(long progress) const { return progress != savedAt; }
  // The autosave on disk is this game as it stands (written since the last change, or nothing
  // happened since the start or load).
  bool Kept(long progress) const { return progress == autosavedAt; }
  // Every `minutes` of game time (the clock `now`, in tenths of a second) while it is on.
  bool Due(int now) const { return minutes > 0 && now >= dueAt; }
  bool On() const { return minutes > 0; }
  int Minutes() const { return minutes; }

 private:
  int minutes;
  long savedAt = 0;
  long autosavedAt = 0;
  int dueAt = 2147483647;  // not before the first start or load
};

// Writes the autosave. The file is made and checked in memory at once (the island as it is now);
// bringing it to the disk, where waiting for the disk could take longer than a frame, runs on a
// thread of its own, and the next write or Finish waits for it.
class AutosaveWriter {
 public:
  AutosaveWriter() = default;
  ~AutosaveWriter();
  AutosaveWriter(const AutosaveWriter&) = delete;
  AutosaveWriter& operator=(const AutosaveWriter&) = delete;

  // Starts a write; false (why in `reason`) when the game cannot be made into a sound file, and
  // then nothing is written.
  bool Start(Insel* insel, std::string* reason);
  // Waits for the write started last; false (why in `reason`) when it failed, which left the old
  // file as it was. True when none was running.
  bool Finish(std::string* reason);
  // The write started last is done (its result waits for Finish).
  bool Done() const;
  // Milliseconds the game waited in the last Start (making and checking the file).
  double Start_millis() const { return startMillis; }

 private:
  struct Job;
  std::shared_ptr<Job> job;
  std::thread worker;
  double startMillis = 0;
};

// The autosave written at once and waited for: at the end of a game. 1 when written.
int writeAutosaveNow(Insel* insel, std::string* reason);

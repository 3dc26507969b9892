// The autosave's timing in game time, the watch over unsaved changes, and its writer.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/autosave.h"

#include "frame/config.h"
#include "saves/saves.h"

#include <allegro.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int autosaveMinutes() {
  push_config_state();
  useSettingsText();
  const char* found = get_config_string("autosave", "minutes", nullptr);
  const std::string text = found ? found : "";  // the library's text goes with its state
  pop_config_state();
  if (!found || !settingProblem(text.c_str()).empty()) return AUTOSAVE_DEFAULT_MINUTES;
  const long n = std::strtol(text.c_str(), nullptr, 10);
  return n >= 0 && n <= AUTOSAVE_MAX_MINUTES ? static_cast<int>(n) : AUTOSAVE_DEFAULT_MINUTES;
}

void SaveWatch::Started(long progress, int now) {
  savedAt = progress;
  autosavedAt = progress;
  dueAt = now + minutes * 600;
}

void SaveWatch::Autosaved(long progress, int now) {
  autosavedAt = progress;
  dueAt = now + minutes * 600;
}

// One write: the bytes go in, the result comes out when `done`.
struct AutosaveWriter::Job {
  std::string bytes;
  int written = 0;
  std::string reason;
  std::atomic<bool> done{false};
};

AutosaveWriter::~AutosaveWriter() {
  std::string ignored;
  Finish(&ignored);
}

bool AutosaveWriter::Start(Insel* insel, std::string* reason) {
  std::string before;
  // One write at a time: the one before must have reached the disk (or failed) first.
  if (!Finish(&before)) std::fprintf(stderr, "vantorra: %s: %s\n", AUTOSAVE_FILE, before.c_str());
  const auto begin = std::chrono::steady_clock::now();
  auto next = std::make_shared<Job>();
  const bool made = makeSaveBytes(insel, AUTOSAVE_NAME, &next->bytes, reason);
  startMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  if (!made) return false;
  job = next;
  worker = std::thread([next] {
    next->written = writeSaveBytes(AUTOSAVE_FILE, next->bytes, &next->reason);
    next->done = true;
  });
  return true;
}

bool AutosaveWriter::Finish(std::string* reason) {
  if (worker.joinable()) worker.join();
  if (!job) return true;
  const bool ok = job->written != 0;
  if (!ok && reason) *reason = job->reason;
  job.reset();
  return ok;
}

bool AutosaveWriter::Done() const { return !job || job->done.load(); }

int writeAutosaveNow(Insel* insel, std::string* reason) {
  AutosaveWriter writer;
  return writer.Start(insel, reason) && writer.Finish(reason) ? 1 : 0;
}

// The game clock's holds: the menu, the pause, the speed, a load and the opponent's due time.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/clock.h"

#include "frame/util.h"

int GameClock::Now() const { return clockCounter.load(); }

void GameClock::Start() {
  clockCounter = 0;
  aiNeedsRefresh = 0;
}

bool GameClock::Opponent_due() {
  if (aiNeedsRefresh > clockCounter.load()) return false;
  aiNeedsRefresh += 10;
  return true;
}

void GameClock::Menu_opened() {
  if (speed != 1) setTimerSpeed(1);
}

void GameClock::Menu_closed(bool playing) {
  if (playing) setTimerSpeed(speed);  // the timers skip a factor they already run at
  if (Held()) pausedClock = clockCounter.load();
}

void GameClock::Continue() {
  clockCounter = clockCounterUpdater_VARIABLE;
  aiNeedsRefresh = aiNeedsRefresh_VARIABLE;
}

void GameClock::Restart_for_load() {
  clockBeforeLoad = clockCounter.load();
  dueBeforeLoad = aiNeedsRefresh;
  clockCounter = 0;
  aiNeedsRefresh = 0;
}

void GameClock::Undo_load() {
  clockCounter = clockBeforeLoad;
  aiNeedsRefresh = dueBeforeLoad;
}

void GameClock::Set_hold(bool& reason, bool on) {
  const bool before = Held();
  reason = on;
  if (!before && Held()) pausedClock = clockCounter.load();
  if (before && !Held()) clockCounter = pausedClock;  // the time held does not count
}

void GameClock::Set_pause(bool p) { Set_hold(pause, p); }

void GameClock::Set_overlay(bool open) { Set_hold(overlay, open); }

void GameClock::Hold() {
  if (Held()) clockCounter = pausedClock;
}

void GameClock::Leave_pass() {
  Hold();
  clockCounterUpdater_VARIABLE = clockCounter.load();
  aiNeedsRefresh_VARIABLE = aiNeedsRefresh;
}

void GameClock::Set_speed(int s) {
  if (s != 1 && s != 2 && s != 4) return;
  if (s != speed) setTimerSpeed(s);
  speed = s;
}

void GameClock::Simulate(long steps) { clockCounter = static_cast<int>(steps / 3); }

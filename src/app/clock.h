// The game clock and everything that holds or sets it: the opponent's due time, the main menu,
// the pause, the speed and a load. Nothing else in the game writes clockCounter.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// clockCounter (frame/util.h) is raised by its timer ten times a second; the game reads it as
// the time of day of the island. A GameClock decides when that time stands, is put back or
// starts anew, and when the opponent is due.
class GameClock {
 public:
  // The game time now, in tenths of a second.
  int Now() const;

  // A new game: the clock at 0 and the opponent due at once.
  void Start();
  // One logic step's question: has the opponent's run come (the clock at or past
  // aiNeedsRefresh)? When it has, it is moved on by one second of game time, so after a delay
  // the opponent catches up one step at a time.
  bool Opponent_due();

  // The main menu opens: menus, help and credits keep their own pace, so the timers run at
  // normal speed while it is open.
  void Menu_opened();
  // It closes: the game's speed again only when play goes on (the credits after Quit keep
  // normal speed), and a paused game stays paused at the clock it has now (a game loaded while
  // paused stays paused at 0).
  void Menu_closed(bool playing);
  // "Continue" in the main menu: the clock and the opponent's due time back to where the game
  // was left, so time spent in the menu does not count.
  void Continue();
  // A saved game is being loaded: the clock and the opponent's due time restart at 0.
  // Undo_load puts both back when the file was refused.
  void Restart_for_load();
  void Undo_load();

  // Pause on or off: the clock is kept on pausing and put back on going on, so the time of the
  // pause does not count.
  void Set_pause(bool pause);
  bool Paused() const { return pause; }
  // An overlay over the map (the key list, the start hint) holds the game as the pause does,
  // without touching the player's own pause: the time it is open does not count either.
  void Set_overlay(bool open);
  // Game time stands: paused, or an overlay open.
  bool Held() const { return pause || overlay; }
  // While held, game time stands: each step of a held pass holds the clock.
  void Hold();
  // The end of a pass of the playing loop: a paused clock is held, and the clock and the
  // opponent's due time are kept for Continue.
  void Leave_pass();

  // Speed 1, 2 or 4: both timers run that many times as fast; other values change nothing.
  void Set_speed(int speed);
  int Speed() const { return speed; }

  // vantorra-sim has no timers: the clock as they would have it after `steps` logic steps
  // (30 steps a second, the clock 10 counts a second).
  void Simulate(long steps);

  int aiNeedsRefresh = 0;                // the clock value from which the opponent's next run is due
  int aiNeedsRefresh_VARIABLE = 0;       // aiNeedsRefresh as the last pass left it
  int clockCounterUpdater_VARIABLE = 0;  // the clock as the last pass left it

 private:
  int speed = 1;
  bool pause = false;
  bool overlay = false;
  // Sets one of the two reasons to hold the clock: the clock is kept when the first begins and
  // put back when the last ends.
  void Set_hold(bool& reason, bool on);
  int pausedClock = 0;
  int clockBeforeLoad = 0;
  int dueBeforeLoad = 0;
};

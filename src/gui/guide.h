// What helps a new player find their way: whether the start hint was dismissed, and the press
// that skips the credits. The overlays and tooltips themselves are the interface's (gui.h).
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

// Whether the start hint was dismissed in this game folder: section "hinweise", key "start" of
// data//game.ini; not dismissed while the key is missing.
bool startHintDismissed();
// Sets that key to 1, the file replaced whole as the saves are; false (why in *error) when the
// file cannot be read or replaced, which leaves it as it was.
bool rememberStartHintDismissed(std::string* error);

// A new left click or Space, looked at once per step of the credits: a button or key still down
// from before (the click on Quit) counts only once it was let go.
class SkipPress {
 public:
  bool Pressed(int mouseButtons, bool space);

 private:
  bool released = false;
};

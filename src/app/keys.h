// What the keys of the key table (gui/key_rows.h) do.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class GameClock;
struct GameObjects;

// Acts on every row of the key table with an action whose key was pressed since it was last looked
// at while the row's modifiers are held, in the order of the table; `logicSteps` (the steps run
// since the start) is only shown. The original controls (Escape, the arrows, F, K, Q) stay where
// they act; they and these read the keyboard through frame/util.h.
void addedKeys(GameClock& clock, long logicSteps, const GameObjects& objects);

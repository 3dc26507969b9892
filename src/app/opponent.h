// The opponent while playing: its script read again (Ctrl+R), its messages in the description panel.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

struct GameObjects;

// Ctrl+R: an opponent from a file reads it again and starts from its first line; the panel
// says so, with the first mistake of the new text if it has one. Nothing for the packed script.
void reloadOpponent(const GameObjects& objects);

// A message the opponent's script wrote since the last look goes to the description panel too.
void showScriptMessages(const GameObjects& objects);

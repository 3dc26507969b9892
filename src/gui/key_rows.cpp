// The table of keys and mouse actions, in the order of the key list.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/key_rows.h"

#include <allegro.h>

#include <cstring>
#include <iterator>

// clang-format off
const KeyRow KEY_ROWS[] = {
  // key       modifiers    action                   key list line
  {KEY_UP,     NO_MODIFIER, KeyAction::None,         "00600", "00620"},  // scroll the island
  {KEY_DOWN,   NO_MODIFIER, KeyAction::None,         "00600", "00620"},
  {KEY_LEFT,   NO_MODIFIER, KeyAction::None,         "00600", "00620"},
  {KEY_RIGHT,  NO_MODIFIER, KeyAction::None,         "00600", "00620"},
  {KEY_UP,     MOD_SHIFT,   KeyAction::None,         "00601", "00621"},  // four times as fast
  {KEY_DOWN,   MOD_SHIFT,   KeyAction::None,         "00601", "00621"},
  {KEY_LEFT,   MOD_SHIFT,   KeyAction::None,         "00601", "00621"},
  {KEY_RIGHT,  MOD_SHIFT,   KeyAction::None,         "00601", "00621"},
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00762", "00620"},  // the pointer at the edge
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00763", "00620"},  // dragging with the middle button
  {KEY_HOME,   NO_MODIFIER, KeyAction::Home,         "00602", "00622"},
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00603", "00623"},  // left click
  {NO_KEY,     MOD_SHIFT,   KeyAction::None,         "00604", "00624"},  // Shift + click: keep the tool
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00605", "00625"},  // right button held
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00764", "00765"},  // Esc, a short right click: no tool
  {NO_KEY,     NO_MODIFIER, KeyAction::None,         "00606", "00626"},  // the wheel over a lever
  {KEY_P,      NO_MODIFIER, KeyAction::Pause,        "00607", "00627"},
  {KEY_1,      NO_MODIFIER, KeyAction::Speed1,       "00608", "00628"},
  {KEY_2,      NO_MODIFIER, KeyAction::Speed2,       "00608", "00628"},
  {KEY_3,      NO_MODIFIER, KeyAction::Speed4,       "00608", "00628"},
  {KEY_M,      NO_MODIFIER, KeyAction::Minimap,      "00609", "00629"},
  {KEY_G,      NO_MODIFIER, KeyAction::Graphs,       "00610", "00630"},
  {KEY_F12,    NO_MODIFIER, KeyAction::Screenshot,   "00611", "00631"},
  {KEY_F11,    NO_MODIFIER, KeyAction::FullScreen,   "00760", "00761"},
  {KEY_ENTER,  MOD_ALT,     KeyAction::FullScreen,   "00760", "00761"},
  {KEY_ESC,    NO_MODIFIER, KeyAction::None,         "00612", "00632"},  // an overlay closed, else the main menu
  {KEY_F1,     NO_MODIFIER, KeyAction::Keys,         "00613", "00633"},
  {KEY_F,      NO_MODIFIER, KeyAction::None,         "00614", "00634"},  // held: frames drawn a second
  {KEY_Q,      NO_MODIFIER, KeyAction::None,         "00615", "00635"},  // held: residents to the console
  {KEY_K,      NO_MODIFIER, KeyAction::None,         "00616", "00636"},  // held: the opponent to the console
  {KEY_W,      NO_MODIFIER, KeyAction::WorkSteps,    "00617", "00637"},
  {KEY_R,      MOD_CTRL,    KeyAction::Reload,       "00618", "00638"},
  {KEY_N,      NO_MODIFIER, KeyAction::Mute,         "00800", "00801"},
};
// clang-format on
const int KEY_ROW_COUNT = static_cast<int>(std::size(KEY_ROWS));

bool KeyLine::operator==(const KeyLine& o) const {
  return std::strcmp(keyText, o.keyText) == 0 && std::strcmp(actionText, o.actionText) == 0;
}

std::vector<KeyLine> keyListLines() {
  std::vector<KeyLine> lines;
  for (const KeyRow& r : KEY_ROWS) {
    if (!r.keyText || !r.actionText) continue;  // no line: the test of the rows says so
    const KeyLine line{r.keyText, r.actionText};
    if (lines.empty() || !(lines.back() == line)) lines.push_back(line);
  }
  return lines;
}

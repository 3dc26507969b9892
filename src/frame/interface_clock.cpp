// The interface's clock: the steady clock, or the time a test set.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "frame/interface_clock.h"

#include <chrono>

namespace {

bool set = false;
int64_t setMillis = 0;

}  // namespace

int64_t interfaceMillis() {
  if (set) return setMillis;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void setInterfaceMillis(int64_t ms) {
  set = true;
  setMillis = ms;
}

void useSteadyInterfaceClock() { set = false; }

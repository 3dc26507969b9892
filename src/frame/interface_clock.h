// The interface's clock: the milliseconds that tooltips and timed messages count.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

// Milliseconds of the interface's clock: the steady clock's, unless a test has set it. Only
// differences mean anything.
int64_t interfaceMillis();

// Tests: the interface's clock stands at `ms` from now on and moves only when set again, so a test
// waits for a tooltip by setting the clock instead of sleeping.
void setInterfaceMillis(int64_t ms);
// Back to the steady clock.
void useSteadyInterfaceClock();

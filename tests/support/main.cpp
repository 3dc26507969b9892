// Unit test entry: the library is started headless once for the whole run.
// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/headless.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  startHeadlessAllegro();
  return RUN_ALL_TESTS();
}

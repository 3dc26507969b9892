// Where a field of the island lies in the island's picture: the isometric projection.
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Field (x, y) is a 64 x 32 diamond whose bounding box starts at this island pixel; 4064 =
// 127 * 32 puts field (0, 127) at the left edge.
inline int fieldPixelX(int x, int y) { return 32 * (x - y) + 4064; }
inline int fieldPixelY(int x, int y) { return 16 * (x + y) + 100; }

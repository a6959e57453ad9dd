#pragma once

namespace platform {

// The size ladder of the font exercise: 8, 10, 16 and 32 points. A step goes
// to the next size of the ladder; at either end, and for any size that is not
// on the ladder, the size stays as it is.
int fontSizeUp(int points);
int fontSizeDown(int points);

} // namespace platform

/*
 * Moves a point size one step along a fixed ascending table.
 */
#include "platform/widgets/FontLadder.h"

#include <iterator>

namespace platform {

namespace {
constexpr int kLadder[] = {8, 10, 16, 32};
constexpr int kSteps = int(std::size(kLadder));

// Only exact sizes count: 12 gives -1, which both callers answer by returning 12 unchanged.
int rung(int points)
{
    for (int i = 0; i < kSteps; ++i)
        if (kLadder[i] == points)
            return i;
    return -1;
}
} // namespace

int fontSizeUp(int points)
{
    const int i = rung(points);
    return i < 0 || i == kSteps - 1 ? points : kLadder[i + 1];
}

int fontSizeDown(int points)
{
    const int i = rung(points);
    return i <= 0 ? points : kLadder[i - 1];
}

} // namespace platform

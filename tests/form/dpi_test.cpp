/*
 * Checks ScaledToDpi, which scales lengths and rectangles by dpi / 96 to whole pixels. For a
 * rectangle the edges are rounded and the size follows from them, so that rectangles which touch
 * before scaling still touch after it.
 */
#include "form/dpi.h"

#include <gtest/gtest.h>

namespace {

using form::Rect;
using form::ScaledToDpi;

TEST(ScaledToDpi, ALengthGoesToTheNearestPixelHalvesAwayFromZero) {
    const struct {
        int length;
        int dpi;
        int scaled;
    } cases[] = {
        {13, 96, 13},     {13, 120, 16},  // 16.25
        {13, 144, 20},                    // 19.5
        {11, 144, 17},    {13, 192, 26},
        {1, 168, 2},                                    // 1.75
        {0, 144, 0},      {-13, 144, -20},              // left of the main monitor
        {783, 144, 1175}, {100000000, 480, 500000000},  // no overflow on the way
    };
    // In the last case 100000000 * 480 is 48000000000, too large for 32 bits, although the result
    // fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.dpi);
        EXPECT_EQ(ScaledToDpi(c.length, c.dpi), c.scaled);
    }
}

TEST(ScaledToDpi, ARectangleHasItsEdgesScaledSoThatNeighboursStillMeet) {
    const struct {
        Rect rect;
        int dpi;
        Rect scaled;
    } cases[] = {
        {{16, 40, 41, 401}, 96, {16, 40, 41, 401}},
        {{16, 40, 41, 401}, 144, {24, 60, 62, 602}},
        {{16, 40, 41, 401}, 192, {32, 80, 82, 802}},
        // Its right edge at 3, not at 2 + 2 from a width scaled on its own.
        {{1, 1, 1, 1}, 144, {2, 2, 1, 1}},
        {{-209, -179, 783, 564}, 144, {-314, -269, 1175, 847}},
    };
    // In the last case the top goes from -268.5 to -269 and the bottom from 577.5 to 578, so the
    // height is 847; 564 scaled alone would give 846.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " at " << c.dpi);
        EXPECT_EQ(ScaledToDpi(c.rect, c.dpi), c.scaled);
    }
    for (int dpi : {120, 144, 168, 192, 216}) {
        // At 120 dpi the edges 1.25 and 2.5 become 1 and 3, so the width is 2 and the neighbour
        // starts at 3.
        const Rect a = ScaledToDpi(Rect{1, 1, 1, 1}, dpi);
        const Rect beside = ScaledToDpi(Rect{2, 1, 1, 1}, dpi);
        const Rect below = ScaledToDpi(Rect{1, 2, 1, 1}, dpi);
        EXPECT_EQ(a.left + a.width, beside.left) << dpi;
        EXPECT_EQ(a.top + a.height, below.top) << dpi;
    }
}

}  // namespace

// The clipboard's bitmap: put, asked for, fetched, cleared.
#include <gtest/gtest.h>

#include "platform/toolkit/clipboard.h"

namespace {

// Pixels go in row by row, all opaque, with red rising along x, green along y and blue fixed, so a
// flip or swapped channels would show in a comparison. With w = 4, red runs 0, 63, 127, 191.
Picture Gradient(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back(0xFF000000u | (x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x40);
    return p;
}

TEST(Clipboard, BitmapPutIsThereAndComesBackEqual) {
    const Picture p = Gradient(37, 21);
    ClipboardSetBitmap(p);
    EXPECT_TRUE(ClipboardHasBitmap());
    Picture got;
    ASSERT_TRUE(ClipboardGetBitmap(got));
    EXPECT_EQ(got.width, 37);
    EXPECT_EQ(got.height, 21);
    EXPECT_EQ(got.pixels, p.pixels);

    // A second picture replaces the first.
    const Picture q = Gradient(5, 3);
    ClipboardSetBitmap(q);
    // Reuses the filled picture: 15 pixels must replace the earlier 777, not join them.
    ASSERT_TRUE(ClipboardGetBitmap(got));
    EXPECT_EQ(got.pixels, q.pixels);
}

TEST(Clipboard, EmptyClipboardHasNoBitmap) {
    ClipboardSetBitmap(Gradient(4, 4));
    ClipboardClear();
    EXPECT_FALSE(ClipboardHasBitmap());
    // Starts with four pixels, so the last check proves that a failed fetch empties its output.
    Picture got = Gradient(2, 2);
    EXPECT_FALSE(ClipboardGetBitmap(got));
    EXPECT_TRUE(got.empty());
}

}  // namespace

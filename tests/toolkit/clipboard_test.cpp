// The clipboard's bitmap: put, asked for, fetched, cleared; another program's picture measured
// from its header before it is decoded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/system/errors.h"
#include "platform/toolkit/clipboard.h"
#include "platform/toolkit/testing.h"
#include "tests/support/png.h"

namespace {

// Red grows with x and green with y, so a flipped, transposed or shifted copy does not compare
// equal. At 37 wide the last column has red 36 * 255 / 37 = 248. Rows go in from the top, which
// puts pixel (x, y) at y * w + x.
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
    // `got` still holds the 37 x 21 picture, so the fetch has to replace its 777 pixels with 15,
    // not add to them.
    ASSERT_TRUE(ClipboardGetBitmap(got));
    EXPECT_EQ(got.pixels, q.pixels);
}

TEST(Clipboard, EmptyClipboardHasNoBitmap) {
    ClipboardSetBitmap(Gradient(4, 4));
    ClipboardClear();
    EXPECT_FALSE(ClipboardHasBitmap());
    // Starts filled, so that the check for empty below shows the failed fetch clearing it.
    Picture got = Gradient(2, 2);
    EXPECT_FALSE(ClipboardGetBitmap(got));
    EXPECT_TRUE(got.empty());
}

// What another program offers, each a MIME type and its bytes, and what a read makes of it.
struct Offered {
    const char* what;
    std::vector<std::pair<std::string, std::string>> formats;
    ClipboardRead read;
    int width, height;  // measured
    // 0 for success, otherwise the error code. Read in the Measured rows alone, as are the sizes.
    int decoded;        // what decoding it answers
};

TEST(Clipboard, PictureMeasuredBeforeItIsDecoded) {
    const std::string png = testpng::BlackPng(40, 30);
    // At four bytes a pixel, 15000 x 15000 would take 900 million bytes. Reading still reports
    // that size, and the error comes later, from Decode.
    const Offered cases[] = {
        {"a PNG", {{"image/png", png}}, ClipboardRead::Measured, 40, 30, 0},
        {"a PNG header claiming 15000 x 15000", {{"image/png", testpng::BlackPng(1, 1, 15000, 15000)}},
         ClipboardRead::Measured, 15000, 15000, ERR_OUT_OF_MEMORY},
        {"a header claiming more than the data holds", {{"image/png", testpng::BlackPng(2, 2, 40, 30)}},
         ClipboardRead::Measured, 40, 30, ERR_INVALID_PICTURE},
        {"PNG taken before another format", {{"image/bmp", "BM, but no BMP"}, {"image/png", png}},
         ClipboardRead::Measured, 40, 30, 0},
        {"no bytes", {{"image/png", ""}}, ClipboardRead::Unreadable, 0, 0, 0},
        {"bytes that are no picture", {{"image/png", "no es una imagen"}}, ClipboardRead::Unreadable, 0, 0, 0},
        {"text only", {{"text/plain", "hola"}}, ClipboardRead::Nothing, 0, 0, 0},
    };
    for (const Offered& c : cases) {
        SCOPED_TRACE(c.what);
        tktest::PutOnClipboard(c.formats);
        ClipboardPicture picture;
        ASSERT_EQ(ReadClipboardPicture(picture), c.read);
        // Nothing and Unreadable leave no size to compare and nothing to decode.
        if (c.read != ClipboardRead::Measured) continue;
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_EQ(picture.height(), c.height);
        Picture out;
        // A header that claims too much passes the two size checks above and is found out here.
        EXPECT_EQ(picture.Decode(out), c.decoded);
        if (c.decoded == 0) {
            EXPECT_EQ(out.width, c.width);
            EXPECT_EQ(out.height, c.height);
            EXPECT_EQ(out.pixels.size(), static_cast<size_t>(c.width) * c.height);
        } else {
            EXPECT_TRUE(out.empty());
        }
    }
    // The last case left text there. This reads a clipboard with nothing on it, which must answer
    // the same as text.
    ClipboardClear();
    ClipboardPicture none;
    EXPECT_EQ(ReadClipboardPicture(none), ClipboardRead::Nothing);
}

// Our own picture put there is measured and comes back without passing through a format.
TEST(Clipboard, OwnPictureMeasuredAndDecoded) {
    // Width and height differ, so swapping them would show.
    const Picture p = Gradient(37, 21);
    ClipboardSetBitmap(p);
    ClipboardPicture picture;
    ASSERT_EQ(ReadClipboardPicture(picture), ClipboardRead::Measured);
    EXPECT_EQ(picture.width(), 37);
    EXPECT_EQ(picture.height(), 21);
    Picture out;
    ASSERT_EQ(picture.Decode(out), 0);
    EXPECT_EQ(out.pixels, p.pixels);
    ClipboardClear();
}

}  // namespace

// Premultiplying, edge borders for atlas regions, and shelf packing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "nest/render/AtlasPage.h"
#include "nest/render/PictureDecoder.h"

using namespace nest;

// Checks the way of a picture from file bytes to a place on an atlas page: size from the header,
// decoding, premultiplying, framing with repeated edge pixels, and packing. Expected pixels come
// from a plain formula, a known pattern or an unframed decode of the same file, and are compared
// byte by byte. Sizes are asserted before most pixel loops, since a short buffer would be read
// past its end.
TEST(PictureDecoder, PremultiplyRoundsLikeTheDivisionForEveryValue) {
    std::vector<uint8_t> px;
    // All 65536 pairs of colour and alpha, one per pixel; the other two channels carry different
    // colours, so mixed-up channels would show.
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) px.insert(px.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)});
    // The count is in pixels, not bytes.
    premultiplyAlpha(px.data(), px.size() / 4);
    size_t i = 0;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c, i += 4) {
            // Adding 127 before dividing rounds to the nearest: colour 3 at alpha 128 is 384 / 255
            // = 1.51, and (384 + 127) / 255 gives 2. No product falls exactly halfway, because 255
            // is odd.
            ASSERT_EQ(px[i], (c * a + 127) / 255) << c << " " << a;
            ASSERT_EQ(px[i + 1], ((255 - c) * a + 127) / 255);
            ASSERT_EQ(px[i + 2], (c / 2 * a + 127) / 255);
            ASSERT_EQ(px[i + 3], a);
        }
}

TEST(PictureDecoder, ReadsTheSizeFromTheHeaderAndRejectsOtherBytes) {
    std::string dir = std::string(NEST_FIXTURES_DIR) + "/core/";
    int w = 0, h = 0;
    EXPECT_TRUE(readPictureSize(readFileBytes(dir + "block64.png", 64), w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_FALSE(readPictureSize(readFileBytes(dir + "corrupt.png"), w, h));
    EXPECT_FALSE(readPictureSize({}, w, h));
    // A missing file reads as no bytes, which the line above shows to be refused as a picture, so
    // callers need no separate check.
    EXPECT_TRUE(readFileBytes(dir + "no-such-file.png").empty());
    // A failed decode reports through its error text and leaves the pixels empty.
    DecodedPicture bad = decodePicture({'x', 'y'}, 0);
    EXPECT_FALSE(bad.error.empty());
    EXPECT_TRUE(bad.pixels.empty());
}

TEST(PictureDecoder, BorderRepeatsTheEdgePixels) {
    std::string dir = std::string(NEST_FIXTURES_DIR) + "/core/";
    DecodedPicture plain = decodePicture(readFileBytes(dir + "block64.png"), 0);
    DecodedPicture framed = decodePicture(readFileBytes(dir + "block64.png"), 2);
    ASSERT_TRUE(plain.error.empty());
    ASSERT_EQ(framed.pixels.size(), size_t(68 * 68 * 4));
    auto at = [](const DecodedPicture& p, int x, int y) {
        // The picture's width stays its own; a row in memory is longer by the border on both
        // sides, here 64 + 2 × 2 = 68.
        int w = p.width + 2 * p.border;
        const uint8_t* q = &p.pixels[size_t(y * w + x) * 4];
        return std::make_tuple(q[0], q[1], q[2], q[3]);
    };
    EXPECT_EQ(at(framed, 0, 0), at(plain, 0, 0));       // corner
    EXPECT_EQ(at(framed, 67, 67), at(plain, 63, 63));   // opposite corner
    EXPECT_EQ(at(framed, 0, 30), at(plain, 0, 28));     // left edge
    // Taking off the border of 2 gives (38, 64), and row 64 is held to the last one, 63.
    EXPECT_EQ(at(framed, 40, 66), at(plain, 38, 63));   // bottom edge
    EXPECT_EQ(at(framed, 10, 10), at(plain, 8, 8));     // inside
}

// Only a picture without alpha, unframed, may come as RGB, and then with the RGBA decode's colours.
TEST(PictureDecoder, APictureWithoutAlphaComesAsRgbOnlyWhenAskedAndUnframed) {
    std::string dir = std::string(NEST_FIXTURES_DIR) + "/core/";
    const std::vector<uint8_t> rgbFile = readFileBytes(dir + "rgb24x10.png");
    const int w = 24, h = 10;
    std::vector<uint8_t> rgb; // as the fixture's script writes it
    // Pixel 100, for example, is (100, 44, 155), since 300 % 256 is 44.
    for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {uint8_t(i % 256), uint8_t(i * 3 % 256), uint8_t(255 - i % 256)});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int border;
        PixelLayout layout;
        int channels;
    } cases[] = {
        {"no alpha, as RGB", rgbFile, 0, PixelLayout::RgbIfNoAlpha, 3},
        {"no alpha, framed", rgbFile, 2, PixelLayout::RgbIfNoAlpha, 4},
        {"no alpha, as RGBA", rgbFile, 0, PixelLayout::Rgba, 4},
        {"with alpha", readFileBytes(dir + "block64.png"), 0, PixelLayout::RgbIfNoAlpha, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedPicture p = decodePicture(c.bytes, c.border, c.layout);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_EQ(p.channels, c.channels);
        // Framed, the 24 × 10 picture takes 28 × 14 × 4 = 1568 bytes; unframed as RGB it takes 24
        // × 10 × 3 = 720.
        EXPECT_EQ(p.pixels.size(), size_t(p.width + 2 * c.border) * size_t(p.height + 2 * c.border) * size_t(c.channels));
    }
    DecodedPicture asRgb = decodePicture(rgbFile, 0, PixelLayout::RgbIfNoAlpha);
    EXPECT_TRUE(asRgb.opaque);
    ASSERT_EQ(asRgb.pixels.size(), rgb.size());
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), asRgb.pixels.data()));
    std::vector<uint8_t> widened(size_t(w * h) * 4);
    rgbToRgba(asRgb.pixels.data(), widened.data(), size_t(w * h));
    DecodedPicture asRgba = decodePicture(rgbFile, 0);
    // The fourth bytes are compared too, so widening must fill in the same alpha as the RGBA
    // decode.
    EXPECT_TRUE(std::equal(widened.begin(), widened.end(), asRgba.pixels.data()));
}

// Framing where the picture lies: every framed pixel is the picture's pixel nearest to it,
// whatever the shape, for pictures whose every pixel differs.
TEST(PictureDecoder, FramingInPlaceRepeatsTheNearestPixel) {
    struct Case {
        int w, h, border;
    };
    for (const Case c : {Case{1, 1, 2}, Case{3, 2, 2}, Case{5, 4, 1}, Case{2, 7, 3}}) {
        const size_t bytes = size_t(c.w) * size_t(c.h) * 4;
        PixelBuffer pixels(bytes);
        ASSERT_EQ(pixels.size(), bytes);
        // Steps of 7 repeat a byte only after 256 of them, and the largest picture here has 80
        // bytes, so no two are equal.
        for (size_t i = 0; i < bytes; ++i) pixels[i] = uint8_t(i * 7 + 1);
        // Framing overwrites the buffer it reads from, so the comparison needs a copy taken
        // before.
        std::vector<uint8_t> original(pixels.data(), pixels.data() + bytes);
        ASSERT_TRUE(frameInPlace(pixels, c.w, c.h, c.border));
        const int pw = c.w + 2 * c.border, ph = c.h + 2 * c.border;
        ASSERT_EQ(pixels.size(), size_t(pw) * size_t(ph) * 4);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                // With width 3 and border 2, x = 6 becomes 4 and is held to 2, the last column.
                const int sx = std::clamp(x - c.border, 0, c.w - 1), sy = std::clamp(y - c.border, 0, c.h - 1);
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(pixels[(size_t(y) * pw + x) * 4 + k], original[(size_t(sy) * c.w + sx) * 4 + k])
                        << c.w << "x" << c.h << " border " << c.border << " at " << x << "," << y;
            }
    }
}

TEST(AtlasPage, RegionsNeverOverlapAndStayInside) {
    AtlasPage page(256, 256);
    struct Placed { int x, y, w, h; };
    std::vector<Placed> placed;
    const int sizes[][2] = {{100, 40}, {60, 60}, {100, 40}, {30, 90}, {256, 10}, {120, 50}, {20, 20}, {200, 30}};
    for (auto [w, h] : sizes) {
        auto r = page.allocate(w, h);
        ASSERT_TRUE(r) << w << "x" << h;
        EXPECT_GE(r->x, 0);
        EXPECT_GE(r->y, 0);
        EXPECT_LE(r->x + w, 256);
        EXPECT_LE(r->y + h, 256);
        // Two regions are apart when one ends at or before the start of the other on either axis;
        // touching edges are allowed.
        for (const Placed& p : placed)
            EXPECT_TRUE(r->x >= p.x + p.w || p.x >= r->x + w || r->y >= p.y + p.h || p.y >= r->y + h)
                << w << "x" << h << " overlaps";
        placed.push_back({r->x, r->y, w, h});
    }
    EXPECT_FALSE(page.allocate(257, 1));
    EXPECT_FALSE(page.allocate(0, 5));
    // The eight regions take 29260 of the page's 65536 pixels. The 36276 left are fewer than the
    // 40000 asked for, so no way of packing could fit it.
    EXPECT_FALSE(page.allocate(200, 200)); // no such room left
}

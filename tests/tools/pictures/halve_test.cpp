// Halving a picture: each point is the rounded mean of its 2 x 2 block, and
// an odd last row or column is dropped.
#include <gtest/gtest.h>

#include "tools/pictures/halve.h"

namespace ov::pictures {
namespace {

using placeholder::Bitmap;
using placeholder::Rgba;

TEST(Halve, EachPointIsTheMeanOfItsBlock) {
    Bitmap picture(5, 3);  // the fifth column and third row are dropped
    picture.fill({0, 0, 2, 2}, {255, 0, 10, 255});
    picture.fill({2, 0, 1, 2}, {0, 255, 0, 255});
    picture.fill({3, 0, 1, 1}, {0, 0, 255, 255});  // one of four points, the rest transparent
    picture.fill({4, 0, 1, 3}, {9, 9, 9, 9});
    picture.fill({0, 2, 5, 1}, {9, 9, 9, 9});
    const Bitmap half = halve(picture);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.pixel(0, 0), (Rgba{255, 0, 10, 255}));
    EXPECT_EQ(half.pixel(1, 0), (Rgba{0, 128, 64, 191}));
}

TEST(Halve, APictureOfOnePointHasNone) {
    const Bitmap half = halve(Bitmap(1, 1));
    EXPECT_EQ(half.width(), 0);
    EXPECT_EQ(half.height(), 0);
}

}  // namespace
}  // namespace ov::pictures

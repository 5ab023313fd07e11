// The memo of measured widths: a width is found only under the face, size and text it was measured with,
// the oldest entry makes room, and texts too long to keep are measured every time.
#include <gtest/gtest.h>
#include <string>
#include "engine/gfx/TextWidthMemo.h"

namespace {

using eng::gfx::FontFace;
using eng::gfx::TextWidthMemo;

TEST(TextWidthMemo, FindsAWidthOnlyUnderItsFaceSizeAndText) {
    TextWidthMemo memo;
    memo.Keep(FontFace::Korean, 24, "1.11a", 141);
    EXPECT_EQ(memo.Find(FontFace::Korean, 24, "1.11a"), 141);
    EXPECT_FALSE(memo.Find(FontFace::Japanese, 24, "1.11a"));
    EXPECT_FALSE(memo.Find(FontFace::Korean, 25, "1.11a"));
    EXPECT_FALSE(memo.Find(FontFace::Korean, 24, "1.11"));
    EXPECT_FALSE(memo.Find(FontFace::Korean, 24, "1.11ab"));
    memo.Clear();
    EXPECT_FALSE(memo.Find(FontFace::Korean, 24, "1.11a"));
}

TEST(TextWidthMemo, TheOldestEntryMakesRoomAndLongTextsAreNotKept) {
    TextWidthMemo memo;
    for (int i = 0; i <= static_cast<int>(TextWidthMemo::kEntries); ++i)
        memo.Keep(FontFace::Korean, 20, std::to_string(i), i);
    EXPECT_FALSE(memo.Find(FontFace::Korean, 20, "0")) << "the first one went";
    EXPECT_EQ(memo.Find(FontFace::Korean, 20, "1"), 1);
    EXPECT_EQ(memo.Find(FontFace::Korean, 20, std::to_string(TextWidthMemo::kEntries)),
              static_cast<int>(TextWidthMemo::kEntries));

    const std::string longest(TextWidthMemo::kLongest, 'x'), tooLong(TextWidthMemo::kLongest + 1, 'x');
    memo.Keep(FontFace::Korean, 20, longest, 7);
    memo.Keep(FontFace::Korean, 20, tooLong, 8);
    EXPECT_EQ(memo.Find(FontFace::Korean, 20, longest), 7);
    EXPECT_FALSE(memo.Find(FontFace::Korean, 20, tooLong));
}

}  // namespace

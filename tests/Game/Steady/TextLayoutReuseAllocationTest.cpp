// A changing label (a money amount) laid out anew in the entry of a text unused for a while asks
// operator new for nothing once the cache's working lists are warm.
#include <gtest/gtest.h>

#include <string>
#include "engine/gfx/Fonts.h"
#include "engine/gfx/TextLayout.h"
#include "support/OperatorNewCounter.h"

namespace {

TEST(TextLayoutReuseAllocation, ANewAmountInAnIdleEntryAllocatesNothing) {
    std::string error;
    ASSERT_TRUE(eng::gfx::Fonts::EnsureLoaded(&error)) << error;
    auto& cache = eng::gfx::TextLayoutCache::Instance();
    cache.Clear();
    eng::gfx::TextStyle style;
    style.sizePx = 40;
    style.richText = true;
    auto idle = [&] {
        for (int i = 0; i < 3601; ++i) cache.EndFrame();
    };
    cache.Get("<color=#FFCC00>1,000</color>\n22", style, 0.f, 1.f, false);  // warm: two lines, two runs
    idle();
    testing_support::OperatorNewCounter::Start();
    const eng::gfx::TextLayout& layout =
        cache.Get("<color=#FFCC00>2,000</color>\n33", style, 0.f, 1.f, false);
    const long allocations = testing_support::OperatorNewCounter::Stop();
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_EQ(layout.runs[0].text, "2,000");
    EXPECT_EQ(layout.runs[1].text, "33");
    EXPECT_EQ(cache.Size(), 1u);
    cache.Clear();
}

}  // namespace

// Settings assets: fields through the visitor, the file's class checked against the requested one
// (subclasses allowed), and the synchronous form.
#include <gtest/gtest.h>

#include "AssetsFixture.h"

namespace {

using assets_test::FancyTuning;
using assets_test::Tuning;
using eng::Assets;

// Loads settings files by address through Assets::Load and LoadNow and compares the objects that
// come back. Load gives a request that Finish drives to its end, while LoadNow returns the object
// itself. Both go through one cache, which the later checks see as a request that is done without
// Finish.
class AssetsSettings : public assets_test::AssetsFixture {};

TEST_F(AssetsSettings, LoadsFieldsAndKnowsItsAddress) {
    auto request = Assets::Load<Tuning>("Settings/Tuning");
    Finish(request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    const Tuning& t = *request->Result();
    EXPECT_FLOAT_EQ(t.speed, 2.5f);
    EXPECT_EQ(t.lives, 5);
    EXPECT_EQ(t.names, (std::vector<std::string>{"Pip", "Moss"}));
    EXPECT_EQ(t.prefab.address, "Prefabs/Worker");
    EXPECT_EQ(t.Address(), "Settings/Tuning");
}

TEST_F(AssetsSettings, AFileOfASubclassLoadsAsItsBase) {
    auto asBase = Assets::Load<Tuning>("Settings/Fancy");
    Finish(asBase);
    ASSERT_NE(asBase->Result(), nullptr);
    EXPECT_EQ(asBase->Result()->lives, 9);
    auto* fancy = dynamic_cast<FancyTuning*>(asBase->Result());
    ASSERT_NE(fancy, nullptr);
    EXPECT_TRUE(fancy->sparkle);
    // The address is already loaded, so asking for another type gives the same object at once,
    // with no second copy.
    auto asFancy = Assets::Load<FancyTuning>("Settings/Fancy");
    EXPECT_TRUE(asFancy->IsDone());
    EXPECT_EQ(asFancy->Result(), fancy);
}

TEST_F(AssetsSettings, LoadNowHoldsWhatItLoads) {
    std::shared_ptr<Tuning> now = Assets::LoadNow<Tuning>("Settings/Tuning");
    ASSERT_NE(now, nullptr);
    auto request = Assets::Load<Tuning>("Settings/Tuning");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), now.get());
    Assets::UnloadAll();
    // The test still owns the object through now, yet UnloadAll makes the next Load start afresh.
    EXPECT_FALSE(Assets::Load<Tuning>("Settings/Tuning")->IsDone());
}

}  // namespace

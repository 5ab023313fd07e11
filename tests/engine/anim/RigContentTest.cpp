// The game's rig files (assets/Art/rigs) load cleanly and carry every animation and skin the game asks
// for by name.
#include "AnimatorTestKit.h"

#include <fstream>
#include <sstream>
#include "engine/anim/rig/Rig.h"
#include "engine/gfx/GfxComponents.h"

namespace {

std::string ReadRepoFile(const std::string& relative) {
    std::ifstream in(std::string(OTTER_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RigContentTest : public anim_test::AnimFixture {
protected:
    RigContentTest() {
        eng::gfx::RegisterGfxComponents();
        for (const char* name : {"RigParts", "Otter", "CookingStation"})
            assets.Add(std::string("Art/rigs/") + name, ReadRepoFile(std::string("assets/Art/rigs/") + name + ".json"));
        assets.Mount();
    }
};

TEST_F(RigContentTest, EveryRigLoadsWithTheNamesTheGamePlays) {
    struct Case {
        const char* rig;
        std::vector<const char*> animations;
        std::vector<const char*> skins;
    };
    const Case cases[] = {
        {"Art/rigs/Otter",
         {"idle", "carryidle", "move", "carry", "fishingidle", "fishingstart", "napstart", "napidle", "napend",
          "counter", "vehicle_1_idle", "vehicle_1_carryidle", "vehicle_1_move", "vehicle_1_carry",
          "vehicle_1_fishingidle"},
         {"otter_brown", "otter_grey"}},
        {"Art/rigs/CookingStation", {"idle", "work", "break"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rig);
        auto rig = eng::Assets::LoadNow<eng::anim::Rig>(c.rig);
        ASSERT_NE(rig, nullptr) << (h.Log().Lines().empty() ? "" : h.Log().Lines().back().text);
        for (const char* a : c.animations) EXPECT_GE(rig->FindAnimation(a), 0) << a;
        for (const char* s : c.skins) EXPECT_GE(rig->FindSkin(s), 0) << s;
    }
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Error), 0) << h.Log().Lines().front().text;
}

}  // namespace

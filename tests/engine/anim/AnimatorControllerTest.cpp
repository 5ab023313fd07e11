// Controller files are checked at load: every damaged entry is refused with one error line naming the
// file and the JSON path of the entry.
#include "AnimatorTestKit.h"

#include "engine/anim/AnimatorController.h"

namespace {

using eng::anim::AnimatorController;

// Wraps the pieces into a controller with one layer. `extra` lands right after the closing bracket
// of the states array, still inside layer 0, so a non-empty value must start with its own comma:
// `, "defaultState": "X"` becomes /layers/0/defaultState.
std::string Controller(const char* clips, const char* states, const char* extra = "") {
    return std::string(R"({"type": "AnimatorController", "clips": [)") + clips +
           R"(], "layers": [{"states": [)" + states + "]" + extra + "}]}";
}

// Gives no "length" on purpose: the Good case checks that it is taken from the last key, at 1. The
// clip's name "a" is what makes "clip": "b" an unknown reference.
constexpr const char* kClip =
    R"({"name": "a", "tracks": [{"path": "P", "property": "alpha", "keys": [[0, 0], [1, 1]]}]})";

class AnimatorControllerTest : public anim_test::AnimFixture {};

TEST_F(AnimatorControllerTest, DamagedEntriesAreRefusedWithFileAndPath) {
    struct Case {
        const char* address;
        std::string json;
        const char* where;
    };
    // Each entry carries one fault, so the path in the message can be checked exactly. Where two
    // items clash, the later one is blamed: the second "S" is states/1, and the key at 0.5 that
    // follows the key at 1 is keys/1.
    const Case cases[] = {
        {"UnknownClip", Controller(kClip, R"({"name": "S", "clip": "b"})"), "/layers/0/states/0/clip"},
        {"UnknownNext", Controller(kClip, R"({"name": "S", "next": "T"})"), "/layers/0/states/0/next"},
        {"UnknownBehaviour", Controller(kClip, R"({"name": "S", "behaviours": ["Nobody"]})"),
         "/layers/0/states/0/behaviours/0"},
        {"TwiceNamed", Controller(kClip, R"({"name": "S"}, {"name": "S"})"), "/layers/0/states/1/name"},
        {"UnknownDefault", Controller(kClip, R"({"name": "S"})", R"(, "defaultState": "X")"),
         "/layers/0/defaultState"},
        {"UnknownTarget",
         Controller(kClip, R"({"name": "S"})", R"(, "transitions": [{"to": "X", "trigger": "t"}])"),
         "/layers/0/transitions/0/to"},
        {"BadValue",
         Controller(R"({"name": "a", "tracks": [{"property": "position", "keys": [[0, "up"]]}]})",
                    R"({"name": "S"})"),
         "/clips/0/tracks/0/keys/0"},
        {"KeysOutOfOrder",
         Controller(R"({"name": "a", "tracks": [{"property": "alpha", "keys": [[1, 0], [0.5, 1]]}]})",
                    R"({"name": "S"})"),
         "/clips/0/tracks/0/keys/1"},
        {"UnknownProperty",
         Controller(R"({"name": "a", "tracks": [{"property": "size", "keys": [[0, 1]]}]})",
                    R"({"name": "S"})"),
         "/clips/0/tracks/0/property"},
        {"NoStates", Controller(kClip, ""), "/layers/0/states"},
    };
    for (const Case& c : cases) assets.Add(c.address, c.json);
    // The counterpart to the refused files: its clip is in the list, and the fixture has
    // registered "TestRecorder", so both references resolve.
    assets.Add("Good", Controller(kClip, R"({"name": "S", "clip": "a", "behaviours": ["TestRecorder"]})"));
    assets.Mount();

    auto good = eng::Assets::LoadNow<AnimatorController>("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->Clips()[0].length, 1.f);  // from its last key
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Without this, errors from earlier cases would add to the count below.
        h.Log().Clear();
        EXPECT_EQ(eng::Assets::LoadNow<AnimatorController>(c.address), nullptr);
        // An ASSERT because back() needs at least one line in the log. A failure here ends the
        // whole test, so later cases are not tried.
        ASSERT_EQ(h.Log().Count(eng::LogLevel::Error), 1);
        const std::string line = h.Log().Lines().back().text;
        EXPECT_NE(line.find(std::string(c.address) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
    }
}

}  // namespace

// Pooling of effects: the first play of a class loads its template under the root the class names, a
// returned instance is handed out again at once, plays made while loads are pending each load their
// own instance, and returned instances are reused oldest first. A play that cannot hand out an effect
// runs its failure action instead.
#include <algorithm>
#include <set>
#include <string>

#include "EffectFixture.h"

namespace {

using effect_test::EffectFixture;
using eng::Vec3;

// Effect classes whose templates cannot give them: an address the catalog lacks, and a template made for
// another class.
struct MissingTemplateEffect : Effect {
    static constexpr EffectPathAttribute EffectPath{"Effect/NoSuchEffect", false, true};
};
struct OtherClassTemplateEffect : Effect {
    // This address does load, so the play can only fail after loading, when the instance turns out
    // not to carry this class.
    static constexpr EffectPathAttribute EffectPath{"Effect/TextEffectMax", false, true};
};

// Compares x and y only, so a wrong z passes. It dereferences `c` unchecked: callers first assert
// that the play delivered something.
void ExpectAt(const eng::Component* c, Vec3 expected) {
    const Vec3 p = c->GetTransform().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
}

using EffectPool = EffectFixture;

TEST_F(EffectPool, AFirstPlayLoadsUnderTheClassRootAndHandsOverThePlayingEffect) {
    std::vector<MoneyEffect*> coins;
    std::vector<TextEffectMoney*> texts;
    std::vector<TextEffectMax*> labels;
    Play<MoneyEffect>({1, 2, 0}, coins);
    Play<TextEffectMoney>({-3, 4, 0}, texts);
    Play<TextEffectMax>({5, 0, 0}, labels);
    EXPECT_TRUE(coins.empty() && texts.empty() && labels.empty()) << "a new instance arrives after its load";
    // The result is not asserted here; a load that never arrives shows up in the size checks
    // below. The vectors fill during these frames, so they must outlive the loads.
    h.RunUntil([&] { return !coins.empty() && !texts.empty() && !labels.empty(); }, 30);
    ASSERT_EQ(coins.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);

    EXPECT_EQ(coins[0]->GetSceneObject().Parent(), &host->GetSceneObject());
    EXPECT_EQ(texts[0]->GetSceneObject().Parent(), &worldCanvas->GetSceneObject());
    EXPECT_EQ(labels[0]->GetSceneObject().Parent(), &worldCanvas->GetSceneObject());
    // Each play used its own position, so a position handed to the wrong load would be noticed.
    ExpectAt(coins[0], {1, 2, 0});
    ExpectAt(texts[0], {-3, 4, 0});
    ExpectAt(labels[0], {5, 0, 0});
    EXPECT_TRUE(Active(coins[0]) && Active(texts[0]) && Active(labels[0]));
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 0u);
}

TEST_F(EffectPool, AReturnedEffectIsPlayedAgainAtOnceWithItsParticlesRestarted) {
    MoneyEffect* coin = PlayLoaded<MoneyEffect>({0, 0, 0});
    ASSERT_NE(coin, nullptr);
    // `at(0)` throws if the template lists no particles. The raw pointer stays usable to the end
    // of the test because a return only deactivates the coin.
    auto* sparks = coin->particles.at(0).Get();
    ASSERT_NE(sparks, nullptr);
    h.RunFrames(1);
    EXPECT_GT(sparks->ParticleCount(), 0) << "the burst fires when the coin is played";
    // Without this wait, sparks left from the first play could satisfy the count at the end and
    // hide a missing restart.
    h.RunSeconds(1.0);  // the burst has died out

    effects->ReturnMultiEffect(coin);
    EXPECT_FALSE(Active(coin));
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 1u);
    EXPECT_EQ(effects->IdleCount<TextEffectMoney>(), 0u) << "pools are kept per class";

    std::vector<MoneyEffect*> again;
    Play<MoneyEffect>({7, -1, 0}, again);
    // No frame has run since the play, so a coin that arrived through a new load would not be here
    // yet.
    ASSERT_EQ(again.size(), 1u) << "a pooled effect is handed over inside the call";
    EXPECT_EQ(again[0], coin);
    EXPECT_TRUE(Active(coin));
    ExpectAt(coin, {7, -1, 0});
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 0u);
    h.RunFrames(1);
    EXPECT_GT(sparks->ParticleCount(), 0) << "the reused coin bursts again";
}

TEST_F(EffectPool, PlaysWhileLoadingMakeOneInstanceEachAndReturnsAreReusedOldestFirst) {
    std::vector<TextEffectMoney*> sales;
    for (int i = 0; i < 3; ++i) Play<TextEffectMoney>({float(i), 0, 0}, sales);
    h.RunUntil([&] { return sales.size() == 3; }, 30);
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_EQ(std::set<TextEffectMoney*>(sales.begin(), sales.end()).size(), 3u)
        << "three loads, three instances";
    // `sales` fills in order of arrival, so finding x = 0, 1, 2 at indices 0, 1, 2 also shows that
    // the loads complete in the order they were asked for.
    for (int i = 0; i < 3; ++i) ExpectAt(sales[i], {float(i), 0, 0});

    // Returned in the order 2, 0, 1; later sales reuse them in that order, and nothing new is loaded.
    effects->ReturnMultiEffect(sales[2]);
    effects->ReturnMultiEffect(sales[0]);
    effects->ReturnMultiEffect(sales[1]);
    std::vector<TextEffectMoney*> later;
    // The first three plays empty the pool inside their calls; the fourth finds it empty and
    // delivers only once frames run.
    for (int i = 0; i < 4; ++i) Play<TextEffectMoney>({}, later);
    ASSERT_EQ(later.size(), 3u) << "the fourth play has to load";
    // The return order 2, 0, 1 tells the policies apart: newest first would give 1, 0, 2, and the
    // original play order 0, 1, 2.
    EXPECT_EQ(later[0], sales[2]);
    EXPECT_EQ(later[1], sales[0]);
    EXPECT_EQ(later[2], sales[1]);
    h.RunUntil([&] { return later.size() == 4; }, 30);
    ASSERT_EQ(later.size(), 4u);
    EXPECT_EQ(std::count(sales.begin(), sales.end(), later[3]), 0);
}

TEST_F(EffectPool, ASecondReturnOfAnIdleEffectDoesNotListItTwice) {
    MoneyEffect* coin = PlayLoaded<MoneyEffect>();
    ASSERT_NE(coin, nullptr);
    effects->ReturnMultiEffect(coin);
    effects->ReturnMultiEffect(coin);  // its user returns it after its timer already did
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 1u);

    std::vector<MoneyEffect*> plays;
    // The first play takes the coin at once and leaves the pool empty, so the second must load.
    // Had the coin been listed twice, both plays would get it.
    Play<MoneyEffect>({}, plays);
    Play<MoneyEffect>({}, plays);
    h.RunUntil([&] { return plays.size() == 2; }, 30);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0], coin);
    EXPECT_NE(plays[1], coin) << "one instance was handed to two users";
    effects->ReturnMultiEffect(nullptr);  // ignored
    // Both coins are in use, so a count of 0 also shows that the null return added no entry.
    EXPECT_EQ(effects->IdleCount<MoneyEffect>(), 0u);
}

TEST_F(EffectPool, AnIdleEffectDestroyedBySomeoneElseIsNeverHandedOut) {
    MoneyEffect* first = PlayLoaded<MoneyEffect>();
    // The first coin is still in use here, so this play has to load a second instance.
    MoneyEffect* second = PlayLoaded<MoneyEffect>();
    ASSERT_TRUE(first && second && first != second);
    effects->ReturnMultiEffect(first);
    effects->ReturnMultiEffect(second);
    first->GetSceneObject().Destroy();
    h.RunFrames(1);
    // The pool does not drop the destroyed coin by itself: its entry still counts, but reads as
    // null. A count of 2 therefore does not promise two usable effects.
    ASSERT_EQ(effects->IdleCount<MoneyEffect>(), 2u);
    EXPECT_EQ(effects->IdleAt<MoneyEffect>(0), nullptr);

    std::vector<MoneyEffect*> plays;
    Play<MoneyEffect>({}, plays);
    // The play skips the dead entry at the front and delivers the next one within the call,
    // without a load.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], second);
}

TEST_F(EffectPool, ASystemGoneBeforeItsLoadArrivesLeavesNothingBehind) {
    std::vector<TextEffectMoney*> texts;
    Play<TextEffectMoney>({}, texts);
    // No frame has run since the play, so the load is still pending when the system goes; the
    // frames below give it time to arrive.
    effects.reset();
    h.RunFrames(10);
    EXPECT_TRUE(texts.empty()) << "the on-load action of a gone system must not run";
    EXPECT_TRUE(worldCanvas->GetSceneObject().Children().empty());
}

TEST_F(EffectPool, WithoutAWorldCanvasALabelStaysUnderThePersistentRootAndItIsReported) {
    // Cleared before the play, so that the canvas is already missing when the label's parent is
    // chosen.
    ui.SetWorldCanvas(nullptr);
    TextEffectMax* label = PlayLoaded<TextEffectMax>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetSceneObject().Parent(), &host->GetSceneObject())
        << "without a world canvas the label stays under the persistent root";
    const auto lines = h.Log().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.text.find("no world canvas root") != std::string::npos;
    }));
}

TEST_F(EffectPool, APlayThatCannotHandOutAnEffectRunsItsFailureActionInsteadOfItsOnLoad) {
    // A multiset keeps duplicates, so a failure action that ran twice for one play would break the
    // comparison below.
    std::multiset<std::string> failed;
    int loaded = 0;
    // `T` appears in no parameter and cannot be deduced, hence the `play.operator()<T>(...)`
    // calls. `name` is captured by copy because the failure action can run after this call has
    // returned; `failed` and `loaded` live until the test ends.
    const auto play = [&]<class T>(const char* name) {
        effects->MultiPlay<T>(
            {}, [&](T*) { ++loaded; }, nullptr, [&failed, name] { failed.insert(name); });
    };
    play.operator()<MissingTemplateEffect>("no template");
    play.operator()<OtherClassTemplateEffect>("other class");
    // A good play among the failing ones: it must still load, and its text is the one child
    // expected under the canvas.
    play.operator()<TextEffectMoney>("fine");
    h.RunFrames(5);
    EXPECT_EQ(failed, (std::multiset<std::string>{"no template", "other class"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(worldCanvas->GetSceneObject().Children().size() == 1u) << "nothing left of the failed ones";

    // A system gone while its load was on the way hands out nothing either.
    play.operator()<TextEffectMax>("system gone");
    effects.reset();
    h.RunFrames(5);
    // Unlike the on-load action, the failure action still runs after the system is gone, so a
    // caller waiting for either one gets an answer.
    EXPECT_EQ(failed.count("system gone"), 1u);
    EXPECT_EQ(loaded, 1);
}

}  // namespace

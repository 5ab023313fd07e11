// The contact pair index against std::map under a long seeded run of inserts and erases, growth
// included (erase must keep every other key reachable).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "engine/physics/PairIndex.h"

namespace {

using eng::physics::detail::ContactKind;
using eng::physics::detail::PairIndex;
using eng::physics::detail::PairKey;

TEST(PairIndex, AgreesWithAnOrderedMapThroughInsertsAndErases) {
    PairIndex index(8);
    std::map<std::tuple<uint32_t, uint32_t, int>, uint32_t> reference;
    std::mt19937 rng(1234);
    // Few distinct slots so that keys collide, repeat and cluster.
    std::uniform_int_distribution<uint32_t> slot(0, 40);
    for (uint32_t i = 0; i < 20000; ++i) {
        const ContactKind kind = rng() % 2 ? ContactKind::Trigger : ContactKind::Collision;
        const PairKey key = PairKey::Of(slot(rng), slot(rng), kind);
        const auto ref = std::make_tuple(key.low, key.high, static_cast<int>(kind));
        if (rng() % 3 == 0) {
            index.Erase(key);
            reference.erase(ref);
        } else if (index.Find(key) == PairIndex::kNone) {
            index.Insert(key, i);
            reference[ref] = i;
        }
        if (i % 97 == 0) {
            for (auto& [k, v] : reference) {
                const PairKey probe{std::get<0>(k), std::get<1>(k), static_cast<ContactKind>(std::get<2>(k))};
                ASSERT_EQ(index.Find(probe), v) << "step " << i;
            }
        }
        ASSERT_EQ(index.Size(), reference.size());
    }
    EXPECT_EQ(index.Find(PairKey::Of(1000, 1001, ContactKind::Trigger)), PairIndex::kNone);
}

TEST(PairIndex, KeyIgnoresTheOrderOfTheTwoObjects) {
    EXPECT_EQ(PairKey::Of(7, 3, ContactKind::Trigger), PairKey::Of(3, 7, ContactKind::Trigger));
    EXPECT_FALSE(PairKey::Of(7, 3, ContactKind::Trigger) == PairKey::Of(3, 7, ContactKind::Collision));
}

}  // namespace

// The texts the player is shown when saving stops and when it works again, from the game's own Localize
// table, in each language: the first names the data folder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Scripts/RegisterQuilmarSettings.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/platform/Files.h"
#include "support/Harness.h"

namespace {

// Loads the game's tables through a running engine, then asks one UserDataSystem for the stop and
// resume texts in each of three languages. The texts go into sets, so two languages that share a
// text show up as a size below 3. The language source and the table instance are static state that
// outlives the test, so both are cleared at the end.
TEST(SavingNoticeTexts, EachLanguageHasItsOwnTextAndTheFolder) {
    testing_support::Harness h{{.mountAssets = true}};
    Quilmar::RegisterQuilmarSettings();
    Quilmar::Tables::ResetInstance();
    h.GetEngine().StartRoutine(Quilmar::Tables::Create());
    ASSERT_TRUE(h.RunUntil([] { return Quilmar::Tables::IsCreate(); }));
    const Quilmar::Localize* localize = Quilmar::Tables::Instance()->GetTable<Quilmar::Localize>();
    ASSERT_NE(localize, nullptr);

    UserDataSystem data;
    Quilmar::LocalizeExtention::SetLanguageSource(&data.LanguageSource());
    std::set<std::string> stopped, resumed;
    for (Config::Language language : {Config::Language::en, Config::Language::ko, Config::Language::ja}) {
        SCOPED_TRACE(static_cast<int>(language));
        data.Language = language;
        const std::string stop = data.SavingStoppedText(localize);
        const std::string resume = data.SavingResumedText(localize);
        EXPECT_NE(stop.find(eng::Files::DataDir()), std::string::npos) << stop;
        EXPECT_EQ(stop.find("empty!!"), std::string::npos) << stop;
        EXPECT_EQ(resume.find("empty!!"), std::string::npos) << resume;
        EXPECT_FALSE(resume.empty());
        stopped.insert(stop);
        resumed.insert(resume);
    }
    EXPECT_EQ(stopped.size(), 3u);
    EXPECT_EQ(resumed.size(), 3u);
    EXPECT_EQ(h.Log().Count(eng::LogLevel::Warning), 0) << "the placeholders fit";
    // The source points into data, which is destroyed when the test returns, so the pointer is
    // dropped first.
    Quilmar::LocalizeExtention::SetLanguageSource(nullptr);
    Quilmar::Tables::ResetInstance();
}

}  // namespace

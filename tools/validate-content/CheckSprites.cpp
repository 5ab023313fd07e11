// Sprite names: every name a table gives, and the fixed names the game's code asks for, is a sprite of
// the Config atlas it is looked up in. An atlas that did not load is reported by its loader, once; its
// names are not listed again.
#include <string>
#include "engine/gfx/SpriteAtlas.h"
#include "validate-content/Checks.h"

namespace content {

namespace {

// Common-atlas names the code builds itself: the reward effects' currency icons and the HUD's notice
// icons ("Icon_Noti_" + each NoticeComponent::NoticeType other than None).
struct FixedSprite {
    const char* name;
    const char* user;
};
constexpr FixedSprite kCommonSprites[] = {
    {"Coin", "the reward effects fly it for money"},
    {"Gem", "the reward effects fly it for cash"},
    {"Icon_Noti_Seaweed", "the HUD's notice of the ad vehicle"},
    {"Icon_Noti_Nap", "the HUD's notice of a napping worker"},
    {"Icon_Noti_Break", "the HUD's notice of a broken cooking station"},
};

}  // namespace

void CheckSprites(const ContentIndex& x, Reporter& r) {
    if (const eng::gfx::SpriteAtlas* common = x.config->CommonSprites()) {
        const std::string file = r.FileOf(*common);
        for (const FixedSprite& s : kCommonSprites)
            if (!common->Contains(s.name))
                r.File(*common, fmt::format("no sprite \"{}\" ({})", s.name, s.user));
        if (x.upgradeInfo) {
            const auto& rows = x.upgradeInfo->DataList();
            for (size_t i = 0; i < rows.size(); ++i)
                if (!common->Contains(rows[i].icon()))
                    r.Row(*x.upgradeInfo, i,
                          fmt::format("icon \"{}\" is not a sprite of Config's CommonAtlas ({})",
                                      rows[i].icon(), file));
        }
    }
    if (const eng::gfx::SpriteAtlas* inGame = x.config->InGameSprites()) {
        const std::string file = r.FileOf(*inGame);
        auto check = [&](const auto* table, const char* column, auto nameOf) {
            if (!table) return;
            const auto& rows = table->DataList();
            for (size_t i = 0; i < rows.size(); ++i)
                if (!inGame->Contains(nameOf(rows[i])))
                    r.Row(*table, i,
                          fmt::format("{} \"{}\" is not a sprite of Config's InGameAtlas ({})", column,
                                      nameOf(rows[i]), file));
        };
        check(x.facilityInfo, "image", [](const auto& row) { return row.image(); });
        check(x.fishInfo, "icon", [](const auto& row) { return row.icon(); });
        check(x.stageInfo, "nextstage_image", [](const auto& row) { return row.nextstage_image(); });
    }
}

}  // namespace content

/*
 * Fills a stock bubble in two stages. Set follows the fish row to its facility index, uses that
 * index for both the stage's record and the facility row, then writes the icon and a first count.
 * SetValue later replaces that text with the numbers its caller passes and moves the bar. An image
 * or text that is not bound is skipped.
 */
#include "Game/UI/InGame/UI_AmountBubble.h"

#include <string>

#include "Game/Data/IUserDataMode.h"
#include "Game/Data/StageData.h"
#include "Game/Data/UserDataSystem.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"

namespace {

std::string CountOf(int32_t count, int32_t max) {
    return std::to_string(count) + "/" + std::to_string(max);
}

}  // namespace

// A failed table, mode or facility lookup returns before any widget is touched, so the bubble
// keeps its previous look. A missing config or sprite skips only the icon.
void UI_AmountBubble::Set(int32_t fishidx) {
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    if (!tables) return;
    const auto* fishes = tables->GetTable<Quilmar::FishInfo>();
    const Quilmar::FishInfoData* fish = fishes ? fishes->GetData(fishidx) : nullptr;
    if (!fish) return;
    UserDataSystem* userData = UserDataSystem::Instance();
    IUserDataMode* mode = userData ? userData->CurMode() : nullptr;
    if (!mode) return;  // no stage loaded: nothing to count
    // Appends a closed record when the stage has none, as the racks expect.
    const auto record = mode->GetStageData().FindFacilityData(fish->fish_facility_idx());
    const auto* facilities = tables->GetTable<Quilmar::FacilityInfo>();
    const Quilmar::FacilityInfoData* facility =
        facilities ? facilities->GetData(fish->fish_facility_idx()) : nullptr;
    if (!facility) return;
    const Config* config = Config::Instance();
    if (eng::ui::Image* icon = FacilityIconImg.Get(); icon && config)
        if (eng::gfx::SpritePtr sprite = config->GetIngameImg(fish->icon())) icon->SetSprite(sprite);
    // No record counts as 0 stored: with a starting capacity of 8 the text reads "0/8".
    const int32_t stored = record ? record->CapacityCountProperty.Value() : 0;
    if (eng::ui::Text* text = AmountCountText.Get())
        text->SetText(CountOf(stored, facility->start_capacity()));
}

// For 3 of 12 the text is "3/12" and the bar gets 0.25; the float casts keep integer division from
// making that 0.
void UI_AmountBubble::SetValue(int32_t count, int32_t curmaxcapacity) {
    if (eng::ui::Text* text = AmountCountText.Get()) text->SetText(CountOf(count, curmaxcapacity));
    // A capacity of 0 never happens in play; it reads as full rather than dividing by zero.
    const float fill =
        curmaxcapacity > 0 ? static_cast<float>(count) / static_cast<float>(curmaxcapacity) : 1.f;
    if (eng::ui::Image* bar = SliderValue.Get()) bar->SetFillAmount(fill);
}

void UI_AmountBubble::Serialize(eng::Fields& fields) {
    InGameFloatingUI::Serialize(fields);
    fields.Field("FacilityIconImg", FacilityIconImg);
    fields.Field("AmountCountText", AmountCountText);
    fields.Field("SliderValue", SliderValue);
}

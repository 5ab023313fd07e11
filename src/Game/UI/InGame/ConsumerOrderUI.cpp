/*
 * Shows one customer's current order step. Set starts a step and stores its maximum, which later
 * SetCountText calls use for both text and bar. The facility index decides the picture and, unless
 * another state is set directly, the state icon.
 */
#include "Game/UI/InGame/ConsumerOrderUI.h"

#include <string>

#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Table/TableClasses.h"
#include "Quilmar/Table/Tables.h"
#include "engine/assets/Fields.h"

namespace {

std::string CountOf(int32_t count, int32_t max) {
    return std::to_string(count) + "/" + std::to_string(max);
}

}  // namespace

void ConsumerOrderUI::Set(eng::Component* targetconsumer, int32_t facilityidx, int32_t count,
                          int32_t maxcount) {
    Consumer = targetconsumer;
    Facilityidx = facilityidx;
    // Must be stored before ShowCount, which prints it after the slash.
    MaxCount = maxcount;
    ShowCount(count);
    // A new step starts empty even when the customer still holds items of the step before.
    if (eng::ui::Image* bar = SliderValue.Get()) bar->SetFillAmount(0.f);
    SetFacilityImg(facilityidx);
}

void ConsumerOrderUI::SetFacilityImg(int32_t facilityidx) {
    const auto* facilities = Quilmar::Tables::Find<Quilmar::FacilityInfo>();
    // A facility without a table row, or a picture that is not found, leaves the previous picture;
    // the state icon is still chosen below.
    if (const Quilmar::FacilityInfoData* row = facilities ? facilities->GetData(facilityidx) : nullptr) {
        const Config* config = Config::Instance();
        if (eng::ui::Image* picture = OrderImg.Get(); picture && config)
            if (eng::gfx::SpritePtr sprite = config->GetIngameImg(row->image())) picture->SetSprite(sprite);
    }
    // Index 1000 selects the Counter icon and any other positive index the Food icon; 0 or less
    // leaves the icons as they were.
    if (facilityidx == kCounterFacilityIdx)
        SetImage(ConsumerState::Counter);
    else if (facilityidx > 0)
        SetImage(ConsumerState::Food);
}

void ConsumerOrderUI::SetImage(ConsumerState state) {
    // The enum value is the index into the list, so the template's order matters: Counter is 1,
    // which shows the second icon and hides the others.
    const auto shown = static_cast<size_t>(state);
    for (size_t i = 0; i < ConsumerStateList.size(); ++i)
        if (eng::SceneObject* icon = ConsumerStateList[i].Get()) icon->SetActive(i == shown);
}

// For progress within a step: 1 of 3 writes "1/3" and fills a third of the bar. It relies on the
// maximum from the last Set.
void ConsumerOrderUI::SetCountText(int32_t count) {
    ShowCount(count);
    // An order of 0 never happens in play; it reads as done rather than dividing by zero.
    const float fill = MaxCount > 0 ? static_cast<float>(count) / static_cast<float>(MaxCount) : 1.f;
    if (eng::ui::Image* bar = SliderValue.Get()) bar->SetFillAmount(fill);
}

void ConsumerOrderUI::ShowCount(int32_t count) {
    if (eng::ui::Text* text = CountText.Get()) text->SetText(CountOf(count, MaxCount));
}

void ConsumerOrderUI::Serialize(eng::Fields& fields) {
    // The base's fields are read first, then those of the bubble.
    InGameFloatingUI::Serialize(fields);
    fields.Field("OrderImg", OrderImg);
    fields.Field("CountText", CountText);
    fields.Field("SliderValue", SliderValue);
    fields.Field("ConsumerStateList", ConsumerStateList);
}

/*
 * Holds the start and finish that the step kinds share. StartEntity stamps the frame and shows
 * activeList; Done hides it again and raises Complete, the flag the map polls. A derived step
 * calls the base StartEntity first and Done when its own condition is met.
 */
#include "Game/Tutorial/TutorialEntity.h"

#include <algorithm>
#include <string>

#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

void TutorialEntity::StartEntity() {
    started = true;
    startFrame = eng::Time::FrameCount();
    for (const eng::Ref<eng::SceneObject>& shown : activeList)
        if (eng::SceneObject* object = shown.Get()) object->SetActive(true);
}

void TutorialEntity::Done() {
    for (const eng::Ref<eng::SceneObject>& shown : activeList) {
        eng::SceneObject* object = shown.Get();
        if (!object) continue;
        // With activeList {A, B} and IgnoreDeactiveList {B}, only A is hidden.
        if (std::find(IgnoreDeactiveList.begin(), IgnoreDeactiveList.end(), shown) !=
            IgnoreDeactiveList.end())
            continue;
        object->SetActive(false);
    }
    Complete = true;
}

bool TutorialEntity::StartedThisFrame() const {
    // Without the started flag, a step not yet started would match on frame 0.
    return started && startFrame == eng::Time::FrameCount();
}

std::string TutorialEntity::Localized(std::string_view key) {
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    const Quilmar::Localize* table = tables ? tables->GetTable<Quilmar::Localize>() : nullptr;
    return Quilmar::LocalizeExtention::GetString(table, key);
}

void TutorialEntity::SerializeEntity(eng::Fields& fields) {
    fields.Field("activeList", activeList);
    fields.Field("IgnoreDeactiveList", IgnoreDeactiveList);
}

void TutorialEntity::Serialize(eng::Fields& fields) {
    SerializeEntity(fields);
}

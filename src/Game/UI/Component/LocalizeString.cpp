/*
 * Turns a text key into the wording shown on the object's Text and keeps a shared list of started
 * labels for mass rewrites. Start enlists the label and writes it once; RefreshAll later walks the
 * list and runs the same RefreshText on each live label.
 */
#include "Game/UI/Component/LocalizeString.h"

#include <algorithm>

#include "Quilmar/Table/Tables.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

std::vector<eng::Ref<LocalizeString>> LocalizeString::Localizelist;

// The destroying flags are tested as well as null, because a label can still resolve while it or
// its object is on the way out.
void LocalizeString::ForgetReleasedLabels() {
    std::erase_if(Localizelist, [](const eng::Ref<LocalizeString>& label) {
        const LocalizeString* live = label.Get();
        return live == nullptr || live->IsDestroying() || live->GetSceneObject().IsDestroying();
    });
}

// The loop runs over the shared list itself, so RefreshText must not add or remove labels.
void LocalizeString::RefreshAll() {
    for (const eng::Ref<LocalizeString>& label : Localizelist)
        if (LocalizeString* live = label.Get()) live->RefreshText();
}

void LocalizeString::Start() {
    const eng::Ref<LocalizeString> self(this);
    if (std::find(Localizelist.begin(), Localizelist.end(), self) == Localizelist.end())
        Localizelist.push_back(self);
    RefreshText();
}

// Without Tables the lookup still runs, with a null table, and its result is written to the label.
void LocalizeString::RefreshText() {
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    const Quilmar::Localize* table = tables ? tables->GetTable<Quilmar::Localize>() : nullptr;
    SetText(Quilmar::LocalizeExtention::GetString(table, keyLocalize));
}

// keyLocalize is left alone, so the next RefreshText replaces this text.
void LocalizeString::SetText(std::string_view txt) {
    // Plain and rich labels are one Text class here; IsTextMeshPro only says which the template meant.
    if (eng::ui::Text* label = GetSceneObject().GetComponent<eng::ui::Text>()) label->SetText(txt);
}

void LocalizeString::Serialize(eng::Fields& fields) {
    fields.Field("keyLocalize", keyLocalize);
    fields.Field("IsTextMeshPro", IsTextMeshPro);
}

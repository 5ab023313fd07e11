/*
 * Awake hooks a listener onto the object's Button, and each click then passes keySound to
 * SoundPlayer. Without a Button at that moment nothing is hooked.
 */
#include "Game/UI/Component/PlaySoundButtonClick.h"

#include "Quilmar/Scripts/SoundPlayer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void PlaySoundButtonClick::Serialize(eng::Fields& fields) {
    fields.Field("keySound", keySound);
}

void PlaySoundButtonClick::Awake() {
    auto* button = GetSceneObject().GetComponent<eng::ui::Button>();
    if (!button) return;
    // The button may outlive this component (destroyed alone): the listener checks.
    button->onClick.AddListener([self = eng::Ref<PlaySoundButtonClick>(this)] {
        if (const PlaySoundButtonClick* live = self.Get()) live->PlayClickSound();
    });
}

// The key is read at click time, so a changed keySound counts from the next click.
void PlaySoundButtonClick::PlayClickSound() const {
    if (keySound.empty()) return;
    if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(keySound);
}

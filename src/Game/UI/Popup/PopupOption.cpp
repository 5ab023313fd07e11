/*
 * Connects the sound, music and language controls to the user data. Awake sets the toggles from
 * the saved values, fills the language list and attaches the handlers, while the list's selection
 * is refreshed before every show. The toggle handlers store the value, switch the sound player and
 * request a save. A language choice stores the value and refreshes the texts at the end of the
 * frame.
 */
#include "Game/UI/Popup/PopupOption.h"

#include <string>
#include <vector>

#include "Game/Data/UserDataSystem.h"
#include "Game/Shell/GameRoot.h"
#include "Game/UI/Component/LocalizeString.h"
#include "Game/UI/Component/ToggleController.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Scripts/SoundPlayer.h"
#include "Quilmar/Table/Define/Localize.h"
#include "Quilmar/Table/Tables.h"
#include "Quilmar/UI/UISystem.h"
#include "Quilmar/Utility/LocalizeExtention.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Dropdown.h"

namespace {

// Maps a list position to a language: 0 is English, 1 Korean, 2 Japanese, and anything else falls
// back to English. EntryOfLanguage is the inverse, so a new language needs a case in both, at the
// position its name takes in Config::LanguageNames.
Config::Language LanguageOfEntry(int index) {
    switch (index) {
        case 2:
            return Config::Language::ja;
        case 1:
            return Config::Language::ko;
        default:
            return Config::Language::en;
    }
}

int EntryOfLanguage(Config::Language language) {
    switch (language) {
        case Config::Language::ja:
            return 2;
        case Config::Language::ko:
            return 1;
        default:
            return 0;
    }
}

// Null while there is no game root; the toggle handlers then return without changing anything.
UserDataSystem* Data() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? &root->UserData() : nullptr;
}

}  // namespace

void PopupOption::Awake() {
    UIBase::Awake();
    const eng::Ref<PopupOption> self(this);
    const UserDataSystem* data = Data();
    if (ToggleController* sound = SoundToggle.Get()) {
        // The saved state is written before the click action is attached, so setting it up cannot
        // run OnClickEffect and cause a save.
        if (data) sound->isOn = data->Effect;
        sound->clickAction = [self](bool isOn) {
            if (PopupOption* popup = self.Get()) popup->OnClickEffect(isOn);
        };
    }
    if (ToggleController* music = MusicToggle.Get()) {
        if (data) music->isOn = data->Bgm;
        music->clickAction = [self](bool isOn) {
            if (PopupOption* popup = self.Get()) popup->OnClickBGM(isOn);
        };
    }
    if (eng::ui::Dropdown* list = langDropdown.Get()) {
        const Quilmar::Localize* localize = Quilmar::Tables::Find<Quilmar::Localize>();
        // Language names go behind any options the template already holds. One such option would
        // move the first name from position 0 to 1, while the two mapping functions count from 0.
        std::vector<std::string> entries = list->Options();
        for (const auto& language : Config::LanguageNames)
            entries.push_back(Quilmar::LocalizeExtention::GetString(
                localize, std::string(kLanguageKeyPrefix) + std::string(language.name)));
        list->SetOptions(std::move(entries));
        list->onValueChanged.AddListener([self](int index) {
            if (PopupOption* popup = self.Get()) popup->OnClickSelectLang(index);
        });
    }
}

// The selection is set before the base runs its own step, and on every show, so a cached popup
// picks up a language changed since it was created.
void PopupOption::OnShowBefore() {
    SetLang();
    UIBase::OnShowBefore();
}

void PopupOption::SetLang() {
    const UserDataSystem* data = Data();
    eng::ui::Dropdown* list = langDropdown.Get();
    if (!data || !list) return;
    list->SetValue(EntryOfLanguage(data->Language));
}

void PopupOption::OnClickEffect(bool isOn) {
    UserDataSystem* data = Data();
    if (!data) return;
    data->Effect = isOn;
    // The setting is stored and saved even when no sound player exists; only the immediate switch
    // is skipped.
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->EffectSwitch(isOn);
    data->Save(false);
}

void PopupOption::OnClickBGM(bool isOn) {
    UserDataSystem* data = Data();
    if (!data) return;
    data->Bgm = isOn;
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->BgmSwitch(isOn);
    data->Save(false);
}

void PopupOption::OnClickSelectLang(int index) {
    GameRoot* root = GameRoot::GetInstance();
    if (!root) return;
    // The language is stored first because the refresh queued below looks texts up later, at the
    // end of the frame. That callback is passed without an object, so it still runs if this popup
    // has closed by then.
    root->UserData().Language = LanguageOfEntry(index);
    root->WaitEndFrameCallback(&PopupOption::RefreshAllTexts);
}

void PopupOption::RefreshAllTexts() {
    // Refreshes the LocalizeString components first, then the texts the screen system looks after.
    LocalizeString::RefreshAll();
    if (GameRoot* root = GameRoot::GetInstance()) root->UISystem().RefreshTexts();
}

void PopupOption::Hide() {
    // The open list hangs on the root canvas, outside this popup: it must not outlive the close.
    if (eng::ui::Dropdown* list = langDropdown.Get()) list->Hide();
    UIBase::Hide();
}

void PopupOption::Serialize(eng::Fields& fields) {
    UIBase::Serialize(fields);
    fields.Field("SoundToggle", SoundToggle);
    fields.Field("MusicToggle", MusicToggle);
    fields.Field("langDropdown", langDropdown);
}

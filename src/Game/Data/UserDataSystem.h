#pragma once
// UserDataSystem: owner of the player's state and of "Master.dat". It holds the main and the event data
// sets and picks the current one (CurMode), plus what belongs to no data set: cash, options, tutorial
// keys, named counters and the HUD's mirror values. Every credit and payment goes through SetReward.
//
//     UserDataSystem data;               // the game root's second system
//     data.Load();                        // once, before any system reads player data
//     data.SetReward(1, 1, 250, true);    // a sale: +250 money, the HUD mirror follows
//     data.Save(false);                   // written 0.3 s after the last such request (Update per frame)
//     data.SavingWorks.Subscribe(onChange, true);  // told when saving stops working and when it works again
//
// Sections: options and balances · data sets · saving · rewards · counters · language
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <flatbuffers/flatbuffers.h>

#include "Game/Data/DataState.h"
#include "Game/Data/IUserDataMode.h"
#include "Game/Data/Save/SaveResult.h"
#include "Game/Data/Save/SavedState.h"
#include "Game/Data/UserDataEvent.h"
#include "Game/Data/UserDataMain.h"
#include "Quilmar/Scripts/Config.h"
#include "Quilmar/Utility/ILanguageSource.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Format.h"
#include "engine/rx/Collection.h"
#include "engine/rx/Property.h"
#include "engine/rx/Subject.h"

namespace eng {
class DataFolderLock;
}
namespace Quilmar {
class Localize;
}

class UserDataSystem {
  public:
    UserDataSystem();
    ~UserDataSystem();
    UserDataSystem(const UserDataSystem&) = delete;
    UserDataSystem& operator=(const UserDataSystem&) = delete;

    // The live owner (the last one constructed and not yet destroyed), or null.
    static UserDataSystem* Instance();

    // ---- options and balances (read and written directly) ----
    static constexpr const char* dataFileName = "Master.dat";
    // In the data folder: held by the one running game that may write there (eng::DataFolderLock).
    static constexpr const char* dataFolderLockFileName = "otter-shop.lock";
    bool Vib = true;             // stored only
    bool SubscribeOrder = true;  // stored only
    bool AutoFelling = false;    // stored only
    bool Bgm = true;             // music on
    bool Effect = true;          // sound effects on
    bool SlowGraphic = false;    // stored only
    Config::Language Language = Config::Language::ko;
    eng::rx::Property<int32_t> Cash{0};         // shared by every data set; saved
    eng::rx::Collection<std::string> Tutorial;  // keys of tutorials started or cleared
    // The named counters by key text, in the order they were first added (that order is saved).
    std::vector<std::pair<std::string, int32_t>> RecordCount;
    // HUD mirrors: move with SetReward(.., hudRefresh = true) and SyncHUDCurrency.
    eng::rx::Property<eng::BigInteger> HUDMoney{eng::BigInteger(0)};
    eng::rx::Property<eng::BigInteger> HudEnergyMoney{eng::BigInteger(0)};
    eng::rx::Property<int32_t> HUDCash{0};

    // ---- data sets ----
    // The current data set; null until Load, the main one afterwards.
    IUserDataMode* CurMode() const { return curMode; }
    ::DataState DataState() const { return dataState; }
    UserDataMain& MainData() { return *mainData; }
    UserDataEvent& EventData() { return *eventData; }
    // Asking for the current mode does nothing; None changes only the mode value.
    void ChangeDataMode(::DataState mode);

    // ---- saving ----
    // Reads the save once at start-up: "<save>.backup" first, else "Master.dat", else a fresh state. A
    // backup that reads is written to "Master.dat" at once and deleted only once that write is on disk
    // (a damaged "Master.dat" it replaces is set aside first). A file that cannot be used is set aside
    // as "<file>.bad" with an error logged and never blocks start-up: a damaged backup falls back to
    // "Master.dat", a damaged "Master.dat" to a fresh state.
    // Takes the data folder's lock (eng::DataFolderLock) for as long as this owner lives. When another
    // running game holds it, the save is read but nothing in the folder is moved, deleted or written:
    // every Save reports FolderInUse and SavingWorks is false from the start.
    void Load();
    bool Loaded() const { return loaded; }
    // Per frame. Writes a pending save at the first frame at which more than 0.3 s of frame time has
    // passed since the latest request. Does nothing before Load (a request waits for it).
    void Update();
    // false: (re)starts the 0.3 s wait and reports Scheduled; true: writes at once, leaving a pending
    // wait as it is, and reports how the write went. A failed write is not retried; the next request is.
    SaveResult Save(bool immediately);
    std::string GetSaveFilePath() const;
    std::string GetBackUpSaveFilePath() const;

    // False from the first write that fails (or from Load when another game holds the folder) until a
    // write succeeds again; it changes, and notifies, once per transition however many saves fail in
    // between, and each transition is logged once. The game's toast subscribes with skipCurrent and shows
    // SavingStoppedText or SavingResumedText.
    eng::rx::Property<bool> SavingWorks{true};
    static constexpr const char* kSavingStoppedTextKey = "str_save_failed";  // {0}: the data folder
    static constexpr const char* kSavingResumedTextKey = "str_save_restored";
    // The player's texts for the two transitions, in the current language; the first names the folder.
    std::string SavingStoppedText(const Quilmar::Localize* localize) const;
    std::string SavingResumedText(const Quilmar::Localize* localize) const;

    // ---- rewards ----
    // rewardType 1 (Config::RewardType::Currency) only; rewardIdx a Config::CurrencyID; rewardCnt signed
    // (negative pays). Money adds with arbitrary precision; cash and gacha coin wrap as 32-bit sums;
    // energy money adds the amount as 32-bit. An amount for a 32-bit currency outside the int32 range
    // is clamped to it and logged as an error. With hudRefresh the matching mirror moves the same way.
    void SetReward(int32_t rewardType, int32_t rewardIdx, const eng::BigInteger& rewardCnt, bool hudRefresh);
    // Told of every money credit and payment SetReward makes (the signed amount) once the balance has
    // changed: how developer tools (the play-test driver) tell earned and spent money from any other
    // change of the balance. Nothing in the game listens.
    eng::rx::Subject<eng::BigInteger> MoneyRewarded;
    // Mirrors only: 1 HUDMoney, 2 HUDCash, 3 HudEnergyMoney; anything else nothing.
    void SetHUDUIReward(int32_t rewardType, int32_t rewardIdx, const eng::BigInteger& rewardCnt);
    // Copies real balances into mirrors: negative id all three (money, energy money, cash), 1, 2 or 3 one.
    void SyncHUDCurrency(int32_t currencyIdx);

    // ---- named counters ----
    // Key texts as ProjectUtility::GetRecordCountText ("Init", "StartStage_3"). Sums wrap as 32-bit.
    void AddRecordCount(Config::RecordCountKeys key, int32_t amount, std::span<const std::string> args = {});
    int32_t GetRecordCount(Config::RecordCountKeys key, std::span<const std::string> args = {}) const;
    template <eng::FormatArgument... A>
    requires(sizeof...(A) > 0) void AddRecordCount(Config::RecordCountKeys key, int32_t amount,
                                                   const A&... args) {
        const std::array<std::string, sizeof...(A)> texts{eng::ToFormatText(args)...};
        AddRecordCount(key, amount, std::span<const std::string>(texts));
    }
    template <eng::FormatArgument... A>
    requires(sizeof...(A) > 0) int32_t GetRecordCount(Config::RecordCountKeys key, const A&... args)
    const {
        const std::array<std::string, sizeof...(A)> texts{eng::ToFormatText(args)...};
        return GetRecordCount(key, std::span<const std::string>(texts));
    }

    // ---- language ----
    // The framework's text lookup reads Language through this; register it with
    // Quilmar::LocalizeExtention::SetLanguageSource while this owner lives.
    const Quilmar::ILanguageSource& LanguageSource() const { return languageSource; }

  private:
    class OwnerLanguage final : public Quilmar::ILanguageSource {
      public:
        explicit OwnerLanguage(const UserDataSystem& owner) : owner(owner) {}
        Config::Language CurrentLanguage() const override { return owner.Language; }

      private:
        const UserDataSystem& owner;
    };

    void MakeMainCurrent();

    // Builds the buffer from the main data set and the owner's fields and replaces the file.
    SaveResult SaveFile();
    // SavingWorks and its log lines follow a write's outcome; a written file also retires the backup.
    void NoteWriteOutcome(const SaveResult& result);
    // The file's state: set aside when unusable while this process holds the folder, only logged
    // otherwise. `whatNext` ends the error line.
    std::optional<SavedState> ReadSaveFile(const std::string& path, std::string_view whatNext);
    // Applies a readable backup; false when there is none that reads.
    bool ApplyBackup(const std::string& backupPath, const std::string& savePath);
    void RetireBackup();
    // The state the file holds; always the main data set.
    SavedState MakeSavedState() const;
    // Copies a read file into the main data set and the owner's fields; ends with main current.
    void ConnectReadOnlyDatas(const SavedState& saved);

    std::unique_ptr<UserDataMain> mainData;
    std::unique_ptr<UserDataEvent> eventData;
    IUserDataMode* curMode = nullptr;
    ::DataState dataState = ::DataState::None;

    flatbuffers::DetachedBuffer flatBufferUserData;         // the buffer last built for a write
    std::shared_ptr<const eng::DataFolderLock> folderLock;  // null: another game holds the folder
    std::string folderInUse;                                // why the lock was refused
    bool backupToRetire = false;        // an applied backup is deleted once "Master.dat" holds its state
    bool backupDeleteFailed = false;    // said once
    float saveWaitStandardTime = 0.3f;  // seconds of quiet before a requested save is written
    float deltaTime = 0.f;              // frame seconds since the latest request
    bool saving = false;                // a debounced save is pending
    bool loaded = false;

    OwnerLanguage languageSource{*this};
};

#pragma once
// Everything "Master.dat" holds, as plain values: what the writer turns into a buffer and what the reader
// hands back once the whole file has checked out. The owner copies it to and from the live records, so a
// damaged file never leaves the live state half-replaced.
#include <cstdint>
#include <string>
#include <vector>

#include "Quilmar/Scripts/Config.h"
#include "engine/core/BigInteger.h"

struct SavedState {
    struct Facility {
        int32_t facilityIdx = 0;     // a Config::FacilityTypeIdx value
        eng::BigInteger moneyCount;  // money paid toward opening it
        bool isOpen = false;
        int32_t capacityCount = 0;  // items it holds
        bool operator==(const Facility&) const = default;
    };
    struct Counter {
        std::string key;  // "Init", "Navi_Start", "StartStage_3"
        int32_t count = 0;
        bool operator==(const Counter&) const = default;
    };
    struct Upgrade {
        int32_t upgradeIdx = 0;
        int32_t upgradeType = 0;
        int32_t stageIdx = 0;
        bool isBuyCheck = false;
        bool operator==(const Upgrade&) const = default;
    };
    struct FoodLevel {
        int32_t fishIdx = 0;
        int32_t level = 0;
        bool operator==(const FoodLevel&) const = default;
    };
    // New players read Korean; the file stores the language by its Config::LanguageNames name.
    static constexpr Config::Language kDefaultLanguage = Config::Language::ko;
    struct Options {
        Config::Language language = kDefaultLanguage;
        bool bgm = true;
        bool effect = true;
        bool slowGraphic = false;
        bool vibration = true;
        bool subscribeOrder = true;
        bool autoFelling = false;
        bool operator==(const Options&) const = default;
    };

    eng::BigInteger money;  // main data set; may be negative
    int32_t cash = 0;
    int64_t lastLoginTicks = 0;    // 100 ns ticks since 0001-01-01, local wall clock
    int64_t curPlayDateTicks = 0;  // same unit
    int32_t stageIdx = 1;
    int32_t facilityOpenOrder = 0;
    std::vector<Facility> facilities;   // list order
    std::vector<Counter> counters;      // the counter map's enumeration order; keys distinct
    std::vector<Upgrade> upgrades;      // collection order
    std::vector<FoodLevel> foodLevels;  // list order
    int32_t boostTime = 0;              // seconds
    std::vector<std::string> tutorial;  // keys in collection order; none contains ';'
    Options options;

    bool operator==(const SavedState&) const = default;
};

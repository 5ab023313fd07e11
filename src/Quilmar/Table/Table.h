#pragma once
// The data tables. Quilmar::Table<> is the base of every table (a settings asset with a virtual Load);
// Quilmar::Table<T_Data, T_KEY> holds one row class and answers lookups by key. A table file:
//     {"type": "FacilityInfo", "mFirstKey": ["1", "2"], "mSecondKey": [], "mDataList": [{...}, {...}]}
// Key text i belongs to row i; Load turns the key texts into the lookup. Keys: int32_t, std::string,
// or std::pair<int32_t, int32_t> (first key text, second key text).
//
// Sections: base · key traits · generic table · Load
#include <fmt/format.h>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include "Quilmar/Table/KeyConverter.h"
#include "Quilmar/Utility/ClassName.h"
#include "engine/assets/Fields.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Log.h"

namespace Quilmar {

template <class T_Data = void, class T_KEY = void>
class Table;

// ---- base ----
template <>
class Table<void, void> : public eng::SettingsAsset {
  public:
    // Builds the table's lookups; driven by Quilmar::Tables, once.
    virtual void Load() {}
    // The class name without namespace ("FacilityInfo"), as load errors name it.
    std::string TableName() const { return ClassNameWithoutNamespace(typeid(*this)); }
};
using TableBase = Table<>;

// ---- key traits ----
namespace detail {

template <class K>
struct KeyTraits {
    using Lookup = const K&;
    using Hash = std::hash<K>;
    using Equal = std::equal_to<K>;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <>
struct KeyTraits<std::string> {
    using Lookup = std::string_view;  // looks up without building a std::string
    using Hash = StringHash;
    using Equal = std::equal_to<>;
};

template <class A, class B>
struct PairHash {
    size_t operator()(const std::pair<A, B>& p) const {
        size_t h = std::hash<A>{}(p.first);
        return h ^ (std::hash<B>{}(p.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
template <class A, class B>
struct KeyTraits<std::pair<A, B>> {
    using Lookup = const std::pair<A, B>&;
    using Hash = PairHash<A, B>;
    using Equal = std::equal_to<std::pair<A, B>>;
};

template <class K>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
std::string KeyText(const T& v) {
    if constexpr (IsPair<T>::value)
        return fmt::format("({}, {})", v.first, v.second);
    else
        return fmt::format("{}", v);
}

}  // namespace detail

// ---- generic table ----
template <class T_Data, class T_KEY>
class Table : public Table<> {
    using Traits = detail::KeyTraits<T_KEY>;

  public:
    using Data = T_Data;
    using Key = T_KEY;

    void Serialize(eng::Fields& f) override {
        f.Field("mFirstKey", mFirstKey);
        f.Field("mSecondKey", mSecondKey);
        f.Field("mDataList", mDataList);
    }

    void Load() override;

    // The row stored under `key`, or null; never logs.
    const T_Data* GetData(typename Traits::Lookup key) const {
        auto it = dicData.find(key);
        return it == dicData.end() ? nullptr : &mDataList[it->second];
    }
    // Every row in file order, also rows that no key reaches.
    const std::vector<T_Data>& DataList() const { return mDataList; }

    // Replacing a list forgets the lookup until the next Load.
    const std::vector<std::string>& FirstKey() const { return mFirstKey; }
    const std::vector<std::string>& SecondKey() const { return mSecondKey; }
    void SetFirstKey(std::vector<std::string> keys) { Replace(mFirstKey, std::move(keys)); }
    void SetSecondKey(std::vector<std::string> keys) { Replace(mSecondKey, std::move(keys)); }
    void SetDataList(std::vector<T_Data> rows) { Replace(mDataList, std::move(rows)); }

  private:
    template <class L>
    void Replace(L& list, L value) {
        list = std::move(value);
        dicData.clear();
    }
    // Key text i to a key; false with `error` describing why not.
    bool ConvertKey(size_t i, T_KEY& key, std::string* error) const;
    void LogKeyError(size_t i, std::string_view description) const {
        eng::Log::Error(fmt::format("Error loading table {0} with key {1}, index {2}. Exception: {3}",
                                    TableName(), mFirstKey[i], i, description));
    }

    std::vector<std::string> mFirstKey;
    std::vector<std::string> mSecondKey;  // pair-keyed tables only
    std::vector<T_Data> mDataList;
    // Key -> position in mDataList (rows never move once loaded).
    std::unordered_map<T_KEY, size_t, typename Traits::Hash, typename Traits::Equal> dicData;
};

// ---- Load ----
template <class T_Data, class T_KEY>
bool Table<T_Data, T_KEY>::ConvertKey(size_t i, T_KEY& key, std::string* error) const {
    if constexpr (detail::IsPair<T_KEY>::value) {
        if (!KeyConverter::Convert(mFirstKey[i], key.first, error)) return false;
        if (i >= mSecondKey.size()) {
            if (error)
                *error =
                    fmt::format("no second key text at index {} (the table has {})", i, mSecondKey.size());
            return false;
        }
        return KeyConverter::Convert(mSecondKey[i], key.second, error);
    } else {
        return KeyConverter::Convert(mFirstKey[i], key, error);
    }
}

template <class T_Data, class T_KEY>
void Table<T_Data, T_KEY>::Load() {
    dicData.clear();
    dicData.reserve(mFirstKey.size());
    for (size_t i = 0; i < mFirstKey.size(); ++i) {
        T_KEY key{};
        std::string error;
        if (!ConvertKey(i, key, &error)) {
            LogKeyError(i, error);
            continue;
        }
        if (i >= mDataList.size()) {
            LogKeyError(i, fmt::format("no row at index {} (the table has {} rows)", i, mDataList.size()));
            continue;
        }
        if (dicData.contains(key)) {
            // A repeated single key keeps its first row silently; a repeated pair is a data error.
            if constexpr (detail::IsPair<T_KEY>::value)
                LogKeyError(i, fmt::format("the key {} is already in the table", detail::KeyText(key)));
            continue;
        }
        dicData.emplace(std::move(key), i);
    }
}

}  // namespace Quilmar

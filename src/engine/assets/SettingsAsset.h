#pragma once
// Settings assets: plain data objects loaded from JSON by address (Assets::Load<T>), read through the same
// field visitor as components. The file names its class: {"type": "Config", ...fields}.
// Register each class once at start-up, from the owning module's registration function:
//     eng::RegisterSettings<Config>("Config");
// (not from a static initialiser; see ComponentRegistry.h for why).
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Fields;

class SettingsAsset {
  public:
    virtual ~SettingsAsset() = default;
    virtual void Serialize(Fields& fields) = 0;
    // An asset that is slow to make (an atlas to rasterise) makes itself in steps after Serialize: each
    // call does one bounded piece of the work, true once the asset is complete. Such a class says so with
    // `static constexpr bool kMadeInSteps = true;`, so that queued loads can spread its steps over frames
    // (Assets::SetStepsPerFrame); LoadNow and the default loader run them all at once.
    virtual bool MakeStep() { return true; }
    // Whether the next step is worth a frame's budget on its own (a whole page packed or uploaded): the
    // loader then runs it first in a frame and nothing after it.
    virtual bool NextStepTakesAFrame() const { return false; }
    // The address it was loaded from.
    const std::string& Address() const { return address_; }

  private:
    friend class SettingsLoader;
    std::string address_;
};

class SettingsRegistry {
  public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<SettingsAsset> (*create)();
        bool madeInSteps = false;  // the class declares kMadeInSteps
    };

    template <class T>
    static void Register(std::string_view name) {
        static_assert(std::is_base_of_v<SettingsAsset, T>, "settings assets derive from eng::SettingsAsset");
        static_assert(std::is_default_constructible_v<T>,
                      "settings assets are created with their default constructor");
        bool madeInSteps = false;
        if constexpr (requires { T::kMadeInSteps; }) madeInSteps = T::kMadeInSteps;
        Add(
            name, typeid(T), []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); },
            madeInSteps);
    }
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static std::vector<std::string> Names();

  private:
    static void Add(std::string_view name, std::type_index type, std::unique_ptr<SettingsAsset> (*create)(),
                    bool madeInSteps);
};

template <class T>
void RegisterSettings(std::string_view name) {
    SettingsRegistry::Register<T>(name);
}

}  // namespace eng

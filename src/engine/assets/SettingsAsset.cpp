/*
 * Keeps the table of settings classes that loaders search by name or by C++ type. Add keeps both
 * unique, so either lookup has at most one answer.
 */
#include "engine/assets/SettingsAsset.h"

#include <deque>
#include "engine/core/Log.h"

namespace eng {

namespace {
// Created on first use, so registration doesn't depend on static initialisation order. Appending
// to a deque leaves its elements in place, which keeps pointers handed out by Find valid.
std::deque<SettingsRegistry::Entry>& Entries() {
    static std::deque<SettingsRegistry::Entry> entries;
    return entries;
}
}  // namespace

// Registering the same name and class again does nothing; a clash of either is logged and the
// earlier entry stays.
void SettingsRegistry::Add(std::string_view name, std::type_index type,
                           std::unique_ptr<SettingsAsset> (*create)(), bool madeInSteps) {
    const Entry* byName = Find(name);
    const Entry* byType = Find(type);
    if (byName && byName->type == type) return;
    if (byName || byType) {
        Log::Errorf("settings type '{}' not registered: {}", name,
                    byName ? "the name belongs to another class"
                           : "the class is registered as '" + byType->name + "'");
        return;
    }
    Entries().push_back({std::string(name), type, create, madeInSteps});
}

const SettingsRegistry::Entry* SettingsRegistry::Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

const SettingsRegistry::Entry* SettingsRegistry::Find(std::type_index type) {
    for (const Entry& e : Entries())
        if (e.type == type) return &e;
    return nullptr;
}

std::vector<std::string> SettingsRegistry::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace eng

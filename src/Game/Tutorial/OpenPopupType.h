/*
 * Ties each toast kind to the name that template data uses for it.
 */
#pragma once
// OpenPopupType: which toast a tutorial's open-popup step shows.
#include <array>
#include <cstdint>

#include "engine/assets/Fields.h"

enum class OpenPopupType : int32_t {
    ToastMessage = 0,
    TowerToastMessage = 1,
    ArtifactToastMessage = 2,
};

// A new kind needs a row here and a case in TutorialEntityOpenPopup::TextKey.
inline constexpr std::array<eng::EnumName<OpenPopupType>, 3> kOpenPopupTypeNames{{
    {"ToastMessage", OpenPopupType::ToastMessage},
    {"TowerToastMessage", OpenPopupType::TowerToastMessage},
    {"ArtifactToastMessage", OpenPopupType::ArtifactToastMessage},
}};

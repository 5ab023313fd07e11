#pragma once
// TutorialIdent: the names under which screen objects register for the tutorial steps to point at.
#include <array>
#include <cstdint>

#include "engine/assets/Fields.h"

enum class TutorialIdent : int32_t {
    None = 0,
    NextStageBtn = 1,
};

inline constexpr std::array<eng::EnumName<TutorialIdent>, 2> kTutorialIdentNames{{
    {"None", TutorialIdent::None},
    {"NextStageBtn", TutorialIdent::NextStageBtn},
}};

// Templates may write an ident as a plain integer, which the loader takes as it is: only the named ones
// mean anything (the content validator refuses the others).
inline bool IsKnownTutorialIdent(TutorialIdent ident) {
    for (const auto& known : kTutorialIdentNames)
        if (known.value == ident) return true;
    return false;
}

#pragma once
// The player's text language, as the game keeps it (its save-data owner). The game sets the source at
// start; the framework asks it at every lookup and reads English while none is set.
#include "Quilmar/Scripts/Config.h"

namespace Quilmar {

class ILanguageSource {
  public:
    virtual ~ILanguageSource() = default;
    virtual Config::Language CurrentLanguage() const = 0;
};

}  // namespace Quilmar

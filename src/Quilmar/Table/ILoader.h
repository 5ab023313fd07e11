#pragma once
// Run once on a settings asset right after it has loaded, to build its lookups.

namespace Quilmar {

class ILoader {
  public:
    virtual ~ILoader() = default;
    virtual void Load() = 0;
};

}  // namespace Quilmar

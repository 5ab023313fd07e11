#pragma once
// Quilmar::IFloatingUI: a world-space element that is pointed at the object it stands over.
namespace eng {
class Transform;
}

namespace Quilmar {

class IFloatingUI {
  public:
    virtual ~IFloatingUI() = default;
    virtual void Init(eng::Transform* target) = 0;
};

}  // namespace Quilmar

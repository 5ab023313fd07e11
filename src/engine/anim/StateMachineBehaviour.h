#pragma once
// State behaviours: objects that hear an Animator's state changes. A controller names them per state
// ("behaviours": ["UIBaseStateMachine"]) and each animator makes its own instance per state that lists
// one; code can also add one that hears every state (Animator::AddBehaviour).
//
// Notices: leaving a state sends OnStateExit, then entering the next sends OnStateEnter, with the state's
// name. When several states pass in one frame each gets its exit and enter, in order. A callback may
// Play, set triggers, deactivate or destroy the animator's object: the animator stops what it was doing
// at once and sends nothing more for that frame.
//
// Register each class once at start-up from the owning module's registration function:
//     eng::anim::StateBehaviourRegistry::Register<UIBaseStateMachine>("UIBaseStateMachine");
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::anim {

class Animator;

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, std::string_view /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, std::string_view /*state*/, int /*layer*/) {}
};

class StateBehaviourRegistry {
  public:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
    template <class T>
    static void Register(std::string_view name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        Add(name, []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); });
    }
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    static bool Contains(std::string_view name);

  private:
    static void Add(std::string_view name, Factory factory);
};

}  // namespace eng::anim

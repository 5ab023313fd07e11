#pragma once
// GameNotificationSystem: the red-dot rules and the HUD notices, owned by the game root. The red-dot
// rules come with the notifications work (the start-up calls Create, which has nothing to set up yet);
// the notices are here.
//
// Notices live in the current data set's NoticeCollections (not saved), each pointing at its world
// object through an eng::Ref: a notice whose object has been destroyed (its stage is gone) reads a null
// target, so the HUD never points at a dead object.
#include "Game/UI/HUD/NoticeComponent.h"

class IUserDataMode;
namespace eng {
class SceneObject;
}

class GameNotificationSystem {
  public:
    GameNotificationSystem() = default;
    GameNotificationSystem(const GameNotificationSystem&) = delete;
    GameNotificationSystem& operator=(const GameNotificationSystem&) = delete;

    // Start-up set-up, after the save file has been read.
    void Create() {}

    // Appends a notice of the kind pointing at `target` to the current data set's notices. Nothing checks
    // for an equal notice already there: two calls make two notices. Without a loaded data set, nothing.
    void AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target);
    void AddNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target, IUserDataMode& mode);
    // Removes the first notice of the kind whose target is `target`, or, with no target, the first of the
    // kind whatever it points at. Nothing happens when none matches.
    void RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target = nullptr);
    void RemoveNoti(NoticeComponent::NoticeType noti, eng::SceneObject* target, IUserDataMode& mode);
};

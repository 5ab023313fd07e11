#pragma once
// Registers the animation module for templates and settings files: the "Animator", "LegacyAnimation"
// and "RigAnimation" components and the "AnimatorController", "AnimationClips" and "Rig" settings
// assets. Called from eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::anim {

void RegisterAnimComponents();

}  // namespace eng::anim

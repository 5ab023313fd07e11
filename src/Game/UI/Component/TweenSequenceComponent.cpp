/*
 * Builds one engine sequence out of the authored Tweens and drives it through a stored handle.
 * Awake calls InitSequence, which appends the steps in list order through AppendStep and then sets
 * looping or pausing; OnEnable replays the automatic one-shot kind, and OnDestroy kills whatever
 * is left. Edits to Tweens or LoopType after that do not reach the built sequence until
 * InitSequence runs again. Play, Restart and Pause just forward to the handle.
 */
#include "Game/UI/Component/TweenSequenceComponent.h"

#include <array>
#include <cstddef>

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Type = TweenSequenceComponent::Type;
using Loop = TweenSequenceComponent::Loop;
using eng::tween::Ease;

// Pairs each template name with its value. The size is written out, so a new Type needs both a row
// and a larger count: an extra row alone does not compile, while a larger count alone leaves a
// blank entry whose value is Position.
constexpr std::array<eng::EnumName<Type>, 12> kTypeNames{{
    {"Position", Type::Position},
    {"LocalPosition", Type::LocalPosition},
    {"Alpha", Type::Alpha},
    {"MoveY", Type::MoveY},
    {"MoveX", Type::MoveX},
    {"DelayCallback", Type::DelayCallback},
    {"LocalMoveY", Type::LocalMoveY},
    {"LocalMoveX", Type::LocalMoveX},
    {"Scale", Type::Scale},
    {"ScaleY", Type::ScaleY},
    {"ScaleX", Type::ScaleX},
    {"Rotation", Type::Rotation},
}};

constexpr std::array<eng::EnumName<Loop>, 3> kLoopNames{{
    {"Once", Loop::Once},
    {"Restart", Loop::Restart},
    {"Yoyo", Loop::Yoyo},
}};

// Filled from kAllEases on the first call and then kept, so the returned reference stays valid and
// an ease added to that list gets its name here without an edit.
const std::array<eng::EnumName<Ease>, eng::tween::kAllEases.size()>& EaseNames() {
    static const auto names = [] {
        std::array<eng::EnumName<Ease>, eng::tween::kAllEases.size()> table{};
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = {eng::tween::EaseName(eng::tween::kAllEases[i]), eng::tween::kAllEases[i]};
        return table;
    }();
    return names;
}

}  // namespace

void TweenSequenceComponent::TweenStep::Serialize(eng::Fields& fields) {
    fields.Field("TweenType", TweenType, kTypeNames);
    fields.Field("Value", Value);
    fields.Field("To", To);
    fields.Field("Duration", Duration);
    fields.Field("Delay", Delay);
    fields.Field("EaseType", EaseType, EaseNames());
    fields.Field("customGraph", customGraph);
    fields.Field("customCurve", customCurve);
    fields.Field("Callback", Callback);
}

void TweenSequenceComponent::Serialize(eng::Fields& fields) {
    fields.Field("Tweens", Tweens);
    fields.Field("LoopType", LoopType, kLoopNames);
    fields.Field("AutoPlay", AutoPlay);
}

void TweenSequenceComponent::Awake() {
    InitSequence();
}

// Looping sequences and a Once sequence without AutoPlay are not touched when the object is
// enabled again.
void TweenSequenceComponent::OnEnable() {
    if (LoopType == Loop::Once && AutoPlay) sequence.Restart();
}

void TweenSequenceComponent::OnDestroy() {
    sequence.Kill();
}

void TweenSequenceComponent::Play() {
    sequence.Play();
}

void TweenSequenceComponent::Restart() {
    sequence.Restart();
}

void TweenSequenceComponent::Pause() {
    sequence.Pause();
}

void TweenSequenceComponent::InitSequence() {
    // The old sequence is killed before its handle is overwritten, as a rebuild may find it still
    // running.
    sequence.Kill();
    sequence = eng::tween::NewSequence(GetSceneObject());
    for (const TweenStep& step : Tweens) AppendStep(step);
    // With no steps, the keep, loop and pause settings below are skipped.
    if (Tweens.empty()) return;
    // Kept after completing, so that Restart (from a template or a re-activation) can play it again.
    sequence.SetAutoKill(false);
    switch (LoopType) {
        case Loop::Restart:
            sequence.SetLoops(-1, eng::tween::LoopType::Restart);
            break;
        case Loop::Yoyo:
            sequence.SetLoops(-1, eng::tween::LoopType::Yoyo);
            break;
        case Loop::Once:
            if (!AutoPlay) sequence.Pause();
            break;
    }
}

// Steps run one after another, each Delay counting from the end of the step before. For example, a
// Scale of 0.4 s, an Alpha with Delay 0.5 and Duration 0.2, and a DelayCallback with Delay 0.2 and
// Duration 1 scale from 0 to 0.4, fade from 0.9 to 1.1, call back at 1.3 and end at 2.3.
void TweenSequenceComponent::AppendStep(const TweenStep& step) {
    eng::SceneObject& self = GetSceneObject();
    eng::tween::Tween tween;
    switch (step.TweenType) {
        case Type::Position:
            tween = eng::tween::Move(self, step.To, step.Duration);
            break;
        case Type::LocalPosition:
            tween = eng::tween::LocalMove(self, step.To, step.Duration);
            break;
        case Type::MoveX:
            tween = eng::tween::MoveX(self, step.Value, step.Duration);
            break;
        case Type::MoveY:
            tween = eng::tween::MoveY(self, step.Value, step.Duration);
            break;
        case Type::LocalMoveX:
            tween = eng::tween::LocalMoveX(self, step.Value, step.Duration);
            break;
        case Type::LocalMoveY:
            tween = eng::tween::LocalMoveY(self, step.Value, step.Duration);
            break;
        case Type::Scale:
            tween = eng::tween::Scale(self, step.To, step.Duration);
            break;
        case Type::ScaleX:
            tween = eng::tween::ScaleX(self, step.Value, step.Duration);
            break;
        case Type::ScaleY:
            tween = eng::tween::ScaleY(self, step.Value, step.Duration);
            break;
        case Type::Rotation:
            tween = eng::tween::Rotate(self, step.To.z, step.Duration);
            break;
        case Type::Alpha:
            tween = Fade(step.Value, step.Duration);
            if (tween.Id() == eng::tween::TweenId{}) return;  // nothing to fade: no pause either
            break;
        // Appends its own intervals and returns, since it has no tween to ease. An empty Callback
        // drops only the call, so both pauses keep their length; the lambda holds its own copy of
        // the binding and does not depend on the step.
        case Type::DelayCallback:
            sequence.AppendInterval(step.Delay);
            if (!step.Callback.Empty())
                sequence.AppendCallback([callback = step.Callback] { callback.Invoke(); });
            sequence.AppendInterval(step.Duration);
            return;
        default:
            return;  // a value no build knows
    }
    if (step.customGraph)
        tween.SetEase(step.customCurve);
    else
        tween.SetEase(step.EaseType);
    // The pause is added only here, once a tween exists, so a step that returned early leaves no
    // gap.
    sequence.AppendInterval(step.Delay).Append(tween);
}

// The order of the checks decides: an object with both an Image and a CanvasGroup fades only the
// Image, not the group.
eng::tween::Tween TweenSequenceComponent::Fade(float alpha, float duration) {
    eng::SceneObject& self = GetSceneObject();
    if (auto* image = self.GetComponent<eng::ui::Image>())
        return eng::tween::Fade(self, *image, alpha, duration);
    if (auto* sprite = self.GetComponent<eng::gfx::SpriteRenderer>())
        return eng::tween::Fade(self, *sprite, alpha, duration);
    if (auto* text = self.GetComponent<eng::ui::Text>())
        return eng::tween::Fade(self, *text, alpha, duration);
    if (auto* group = self.GetComponent<eng::ui::CanvasGroup>())
        return eng::tween::Fade(self, *group, alpha, duration);
    return {};
}

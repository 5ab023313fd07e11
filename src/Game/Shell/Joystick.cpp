#include "Game/Shell/Joystick.h"

#include "Game/Shell/GameRoot.h"
#include "Game/Shell/InGameSystem.h"
#include "Game/Shell/InGameTycoon.h"
#include "Game/World/OtterBase.h"
#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// Shorter offsets count as the knob at the centre: the player stands.
constexpr float kDeadOffset = 0.00001f;

bool OneFingerDown() {
    return eng::input::Input::TouchCount() == 1;
}
}  // namespace

void Joystick::Init() {
    GameRoot* root = GameRoot::GetInstance();
    InGameTycoon* mode = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
    if (!mode) return;
    _player = mode->GetPlayer();
    // The mode registers while its scene is being built, before its camera may have been enabled.
    eng::gfx::Camera* camera = eng::gfx::Camera::Main();
    if (!camera) camera = mode->MainCamera();
    if (camera) camera->SetOrthographicSize(_defaultCamera);
    GetSceneObject().SetActive(true);
    ShowBase(false);
}

void Joystick::Start() {
    eng::ui::Image* back = _joystickBack.Get();
    eng::ui::Image* head = _joystickHead.Get();
    _backRectTransform = back ? back->GetComponent<eng::ui::RectTransform>() : nullptr;
    _headRectTransform = head ? head->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (eng::ui::RectTransform* rect = _backRectTransform.Get()) _radius = rect->Rect().w * 0.5f;
}

void Joystick::OnPointerDown(eng::ui::PointerEventData& event) {
    if (IsLock) return;
    ShowBase(true);
    if (!OneFingerDown()) return;
    if (eng::ui::RectTransform* back = _backRectTransform.Get()) {
        // Children of the root screen canvas are placed in screen px.
        back->GetTransform().SetPosition({event.position.x, event.position.y, 0.f});
    }
    StickStep(event.position);
    _isTouch = true;
}

void Joystick::OnDrag(eng::ui::PointerEventData& event) {
    if (!OneFingerDown()) return;
    StickStep(event.position);
    _isTouch = true;
}

void Joystick::OnPointerUp(eng::ui::PointerEventData& /*event*/) {
    ShowBase(false);
    if (OtterBase* player = _player.Get()) player->PlayAnimation(OtterBase::OtterState::Idle, "idle", true);
    if (eng::ui::RectTransform* head = _headRectTransform.Get()) head->GetTransform().SetLocalPosition({});
    // The direction keeps its last value; it is no longer applied.
    _isTouch = false;
}

void Joystick::StickStep(eng::Vec2 pointer) {
    eng::ui::RectTransform* back = _backRectTransform.Get();
    eng::Vec2 offset;
    // The base's local space: its centre is the origin, in the canvas units of its radius.
    if (!back || !back->ScreenPointToLocal(pointer, offset)) return;
    const float length = offset.Length();
    if (length > _radius) offset = offset * (_radius / length);
    if (eng::ui::RectTransform* head = _headRectTransform.Get())
        head->GetTransform().SetLocalPosition({offset.x, offset.y, 0.f});
    const float shortened = offset.Length();
    _vectorMove =
        shortened < kDeadOffset ? eng::Vec3{} : eng::Vec3{offset.x / shortened, offset.y / shortened, 0.f};
}

void Joystick::FixedUpdate() {
    if (!_isTouch || IsLock) return;
    if (OtterBase* player = _player.Get()) player->MoveVector(_vectorMove * eng::Time::FixedDeltaTime());
}

void Joystick::ShowBase(bool shown) {
    if (eng::ui::Image* back = _joystickBack.Get()) back->GetSceneObject().SetActive(shown);
}

void Joystick::Serialize(eng::Fields& fields) {
    fields.Field("_joystickBack", _joystickBack);
    fields.Field("_joystickHead", _joystickHead);
    fields.Field("_defaultCamera", _defaultCamera);
}

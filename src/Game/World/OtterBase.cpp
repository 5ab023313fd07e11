#include "Game/World/OtterBase.h"

#include <cmath>

#include "Quilmar/Table/Define/Define.h"
#include "Quilmar/Table/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void OtterBase::Awake() {
    // A scene started on its own is built before any table is loaded; it is loaded again by the game
    // root's start-up, whose otter reads the value.
    const Quilmar::Tables* tables = Quilmar::Tables::Instance();
    if (!tables) return;
    const Quilmar::Define* define = tables->GetTable<Quilmar::Define>();
    const Quilmar::DefineData* row = define ? define->GetData("default_player_speed") : nullptr;
    if (!row) {
        eng::Log::Errorf("OtterBase: Define has no row 'default_player_speed'; '{}' cannot walk", Name());
        return;
    }
    default_player_speed = row->value();
    PlayerSpeed = static_cast<float>(default_player_speed);
}

void OtterBase::MoveVector(eng::Vec3 moveVector) {
    eng::Transform& t = GetTransform();
    t.SetPosition(t.Position() + moveVector * PlayerSpeed);
    PlayAnimation(OtterState::Move);
    FaceTowards(moveVector.x);
}

void OtterBase::FaceTowards(float dx) {
    if (dx == 0.f) return;
    // The otter rig is drawn facing right; mirrored by its x scale it faces left.
    eng::Transform& t = GetTransform();
    eng::Vec3 scale = t.LocalScale();
    const float size = std::abs(scale.x);
    scale.x = dx > 0.f ? size : -size;
    t.SetLocalScale(scale);
}

void OtterBase::PlayAnimation(OtterState state, std::string_view /*newAnimationName*/, bool /*isLooping*/) {
    if (state == CurState) return;
    ChangeState(state);
}

void OtterBase::ChangeState(OtterState state) {
    CurState = state;
}

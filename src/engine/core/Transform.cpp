/*
 * Computes world poses from local ones by walking up the parent chain on each call; no world value
 * is stored, so there is no cache to keep in step. World setters convert their input into the
 * parent's space and go through the local setters, which end in Touch to bump versions down the
 * subtree. The hierarchy itself lives in the owning SceneObject, to which parenting and sibling
 * calls are forwarded.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include "engine/core/SceneObject.h"

namespace eng {

// The product applies o first, then this map, so a parent chain is written parent * local.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on either axis makes the matrix non-invertible; the fallback then only undoes
    // the translation, avoiding a division by zero.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
    float id = 1.f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation: with 90 degrees and scale (2, 1), the
    // local point (1, 0) lands at about (0, 2) plus t.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Transform::Touch() {
    ++version_;
    // Descendants move with this transform, so their versions must change too; the cost grows with
    // the subtree.
    for (auto& child : owner_.children_) child->transform_.Touch();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Affine2 Transform::LocalToWorld() const {
    Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    if (Transform* p = Parent()) return p->LocalToWorld() * local;
    return local;
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    if (!p) return localPosition_;
    Vec2 w = p->LocalToWorld().Apply(localPosition_.xy());
    // Depth is a plain sum along the chain: parent scale and rotation affect x and y only.
    return {w.x, w.y, p->Position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // For an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    Vec2 l = p->WorldToLocal().Apply(world.xy());
    SetLocalPosition({l.x, l.y, world.z - p->Position().z});
}

float Transform::Rotation() const {
    Transform* p = Parent();
    // Angles add up without wrapping, so 270 under 180 reads 450.
    return p ? p->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = Parent();
    SetLocalRotation(p ? worldDegrees - p->Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

Transform* Transform::Parent() const {
    SceneObject* p = owner_.parent_;
    return p ? &p->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParentObject(parent ? &parent->owner_ : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const {
    return owner_.children_.size();
}

Transform* Transform::GetChild(size_t index) const {
    return index < owner_.children_.size() ? &owner_.children_[index]->transform_ : nullptr;
}

size_t Transform::SiblingIndex() const {
    return owner_.SiblingIndex();
}
void Transform::SetSiblingIndex(size_t index) {
    owner_.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner_.SetSiblingIndex(SIZE_MAX);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/A//B" equals "A/B", and an empty path returns this
        // transform.
        if (head.empty()) continue;
        const Transform* next = nullptr;
        for (auto& child : cur->owner_.children_) {
            if (child->Name() == head) {
                next = &child->transform_;
                // The first match in sibling order wins, with no backtracking: if only a second
                // "A" holds "B", "A/B" returns null.
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

}  // namespace eng

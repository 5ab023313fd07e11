#pragma once
// Position (world units), rotation (degrees about z) and scale of a scene object relative to its parent.
// The transform lives inside its SceneObject; the parent/children tree is the object hierarchy.
#include <string_view>
#include "engine/core/Vec.h"

namespace eng {

class SceneObject;

// 2D affine map: world = M * local. Rotation/scale in the 2x2 part, translation in (tx, ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // [a c tx; b d ty]
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 scale);
};

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& GetSceneObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    float Rotation() const;  // world, degrees
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;

    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    Transform* Parent() const;
    // Keeps the world pose by default (as a reparent in an editor would).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a "A/B/C" path of child names (inactive ones included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform or an ancestor changes; lets physics/UI notice moves cheaply.
    uint32_t Version() const { return version_; }

  private:
    friend class SceneObject;
    void Touch();

    SceneObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    uint32_t version_ = 0;
};

}  // namespace eng

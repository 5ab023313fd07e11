/*
 * Stateless helpers for walkers: path corners become closely spaced waypoints, a position advances
 * toward a target, and the x scale is flipped to match the direction.
 */
#include "Game/World/WalkPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Int32.h"
#include "engine/core/Transform.h"

void WalkPath::AppendSmoothed(const std::vector<eng::Vec2>& corners, float spacing,
                              std::vector<eng::Vec2>& out) {
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const eng::Vec2 a = corners[i];
        const eng::Vec2 d = corners[i + 1] - a;
        out.push_back(a);
        // A 2.5-unit segment at spacing 1 gives ceil(2.5) = 3 steps, about 0.83 apart. Coinciding
        // corners at a positive spacing give 0 steps, so only the corner is added.
        const double steps = spacing > 0.f ? std::ceil(static_cast<double>(d.Length()) / spacing) : 1.0;
        const int n = std::clamp(eng::Int32::TruncFromDouble(steps), 0, kMaxStepsPerSegment);
        for (int j = 1; j <= n; ++j)
            out.push_back(a + d * std::min(1.f, static_cast<float>(j) / static_cast<float>(n)));
    }
}

eng::Vec2 WalkPath::StepToward(eng::Vec2 from, eng::Vec2 to, float maxStep) {
    const float d = eng::Vec2::Distance(from, to);
    if (d <= maxStep || d <= 0.f) return to;
    return from + (to - from) * (maxStep / d);
}

void WalkPath::FaceTowards(eng::Transform& transform, float dx) {
    if (dx == 0.f) return;
    eng::Vec3 scale = transform.LocalScale();
    // Taking the magnitude first lets repeated turns change only the sign, not the size.
    const float size = std::abs(scale.x);
    scale.x = dx > 0.f ? size : -size;
    transform.SetLocalScale(scale);
}

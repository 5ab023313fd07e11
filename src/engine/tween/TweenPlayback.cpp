// How a tween or sequence turns its play time into values on its target.
//
// Sections: values (read, apply) · single tweens · sequences (head, children, callbacks) · finishing.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {

using detail::Kind;
using detail::TweenNode;
using detail::Value4;

namespace {

// Seconds. Frame steps that should sum to a duration can fall short by float rounding (60 steps of
// 1/60 s): an end, a loop boundary or a callback this close counts as reached.
constexpr double kSlack = 1e-6;

// Exact at both ends, so a finished tween lands on its end value.
float Lerp(float a, float b, float t) {
    return t == 1.f ? b : a + (b - a) * t;
}

Value4 FromVec3(Vec3 p) {
    return Value4{{p.x, p.y, p.z, 0.f}};
}

bool Forward(const TweenNode& seq, int64_t loop) {
    return seq.loopType == LoopType::Restart || loop % 2 == 0;
}

// Progress 0..1 of the last loop's end: a yoyo with an even loop count ends where it started.
float FinalProgress(const TweenNode& node) {
    return node.loopType == LoopType::Yoyo && node.loops > 0 && node.loops % 2 == 0 ? 0.f : 1.f;
}

}  // namespace

// ---- values ----

Value4 TweenManager::Read(TweenNode& node) {
    Transform& tr = node.target->GetTransform();
    switch (node.kind) {
        case Kind::Move:
        case Kind::Jump:
            return FromVec3(tr.Position());
        case Kind::LocalMove:
            return FromVec3(tr.LocalPosition());
        case Kind::Scale:
            return FromVec3(tr.LocalScale());
        case Kind::Rotate:
            return Value4{{tr.Rotation(), 0.f, 0.f, 0.f}};
        case Kind::LocalRotate:
            return Value4{{tr.LocalRotation(), 0.f, 0.f, 0.f}};
        case Kind::Fade:
            return Value4{{node.fadeAccess(node.component.Get())->GetAlpha(), 0.f, 0.f, 0.f}};
        case Kind::Value:
            return node.get ? node.get() : Value4{};
        case Kind::Sequence:
            break;
    }
    return Value4{};
}

void TweenManager::Capture(TweenNode& node) {
    node.start = Read(node);
    node.captured = true;
}

void TweenManager::ApplyFrom(TweenId id) {
    TweenNode* node = Find(id);
    if (!node || node->IsSequence() || !BindingAlive(*node)) return;
    Value4 current = Read(*node);
    node->start = node->end;
    node->end = current;
    node->captured = true;
    ApplyProgress(*node, 0.f);
}

void TweenManager::ApplyProgress(TweenNode& node, float eased) {
    auto at = [&](int i) { return Lerp(node.start.v[i], node.end.v[i], eased); };
    auto masked = [&](Vec3 p) {
        if (node.axes & detail::kAxisX) p.x = at(0);
        if (node.axes & detail::kAxisY) p.y = at(1);
        if (node.axes & detail::kAxisZ) p.z = at(2);
        return p;
    };
    Transform& tr = node.target->GetTransform();
    switch (node.kind) {
        case Kind::Move:
            tr.SetPosition(masked(tr.Position()));
            break;
        case Kind::LocalMove:
            tr.SetLocalPosition(masked(tr.LocalPosition()));
            break;
        case Kind::Scale:
            tr.SetLocalScale(masked(tr.LocalScale()));
            break;
        case Kind::Rotate:
            tr.SetRotation(at(0));
            break;
        case Kind::LocalRotate:
            tr.SetLocalRotation(at(0));
            break;
        case Kind::Jump: {
            // Each hop is a parabola above the straight line, peaking at jumpPower halfway through.
            float hops = std::clamp(eased, 0.f, 1.f) * static_cast<float>(node.jumpCount);
            float s = hops - std::floor(hops);
            float lift = node.jumpPower * 4.f * s * (1.f - s);
            tr.SetPosition({at(0), at(1) + lift, at(2)});
            break;
        }
        case Kind::Fade:
            node.fadeAccess(node.component.Get())->SetAlpha(at(0));
            break;
        case Kind::Value:
            if (node.set) node.set(Value4{{at(0), at(1), at(2), at(3)}});
            break;
        case Kind::Sequence:
            break;
    }
}

// ---- single tweens ----

float TweenManager::ProgressAt(const TweenNode& node, double playTime) const {
    const double length = node.PlayLength();
    float linear;
    if (node.duration <= 0 || (length >= 0 && playTime >= length - kSlack)) {
        linear = FinalProgress(node);
    } else {
        double loop = std::floor(playTime / node.duration);
        linear = static_cast<float>((playTime - loop * node.duration) / node.duration);
        if (node.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0.0) linear = 1.f - linear;
    }
    return EaseAt(node, linear);
}

float TweenManager::EaseAt(const TweenNode& node, float linear) {
    return node.curve ? node.curve->Evaluate(linear) : Evaluate(node.ease, linear);
}

void TweenManager::Advance(TweenNode& node, float dt) {
    if (!BindingAlive(node)) {
        MarkDying(node);  // the target went away: no callbacks
        return;
    }
    if (node.paused || node.completed) return;
    node.elapsed += std::max(0.f, dt);
    if (node.elapsed + kSlack < node.delay) return;
    const double t = std::max(0.0, node.elapsed - node.delay);
    const double length = node.PlayLength();
    const bool done = node.duration <= 0 || (length >= 0 && t >= length - kSlack);
    const TweenId id{node.slot, node.generation};

    if (node.IsSequence()) {
        PlaySequenceTo(node, id, t, done);
        if (!Find(id)) return;
    } else {
        if (!node.captured) Capture(node);
        ApplyProgress(node, ProgressAt(node, t));
    }
    if (node.onUpdate) {
        node.onUpdate();
        if (!Find(id)) return;
    }
    if (done) {
        if (node.autoKill)
            MarkDying(node);
        else
            node.completed = true;
        if (node.onComplete) node.onComplete();
    }
}

// ---- pause and restart ----

void TweenManager::SetPaused(TweenId id, bool paused) {
    TweenNode* node = Find(id);
    if (node && node->parent == detail::kNoParent && !node->completed) node->paused = paused;
}

void TweenManager::Restart(TweenId id) {
    TweenNode* node = Find(id);
    if (!node || node->parent != detail::kNoParent || !BindingAlive(*node)) return;
    node->elapsed = 0;
    node->paused = false;
    node->completed = false;
    if (!node->IsSequence()) {
        if (node->captured) ApplyProgress(*node, EaseAt(*node, 0.f));
        return;
    }
    if (!node->playStarted) return;  // nothing played yet: already at the start
    ++busy_;
    node->loop = 0;
    PlaceChildren(*node, id, 0, false);
    if (TweenNode* seq = Find(id)) {
        seq->head = 0;
        seq->headFired = false;  // the callbacks at 0 run again
    }
    --busy_;
    FlushDying();
}

// ---- sequences ----
//
// A sequence keeps a play head (loop index, position within the loop). Each frame the head moves leg
// by leg to the new time: to the end of every finished loop, then to the position in the current one.
// At each stop the children are set to their local times, then the callbacks crossed on the way run
// in the direction of travel (a yoyo's way back runs them backwards; a restart runs them again).

void TweenManager::PlaySequenceTo(TweenNode& seq, TweenId id, double playTime, bool done) {
    seq.playStarted = true;
    const double length = seq.duration;
    if (length <= 0) {
        MoveHead(seq, id, 0);
        return;
    }
    int64_t targetLoop;
    double targetPos;
    if (done) {
        targetLoop = std::max(1, seq.loops) - 1;
        targetPos = length;
    } else {
        targetLoop = static_cast<int64_t>(std::floor(playTime / length));
        targetPos = std::clamp(playTime - static_cast<double>(targetLoop) * length, 0.0, length);
    }
    while (seq.loop < targetLoop) {
        MoveHead(seq, id, Forward(seq, seq.loop) ? length : 0.0);
        if (!Find(id)) return;
        ++seq.loop;
        if (seq.loopType == LoopType::Restart) {
            seq.head = 0;
            seq.headFired = false;
        }  // a yoyo turns around where it stands: the callbacks there already ran
    }
    MoveHead(seq, id, Forward(seq, seq.loop) ? targetPos : length - targetPos);
}

void TweenManager::MoveHead(TweenNode& seq, TweenId id, double to) {
    const bool forward = Forward(seq, seq.loop);
    const double from = seq.head;
    const bool includeFrom = !seq.headFired;
    if (!PlaceChildren(seq, id, to, true)) return;
    seq.head = to;
    seq.headFired = true;

    // The intervals of consecutive moves tile the timeline (shifted by kSlack), so nothing fires twice.
    auto crossed = [&](double c) {
        if (includeFrom && std::fabs(c - from) <= kSlack) return true;
        return forward ? (c > from + kSlack && c <= to + kSlack) : (c < from - kSlack && c >= to - kSlack);
    };
    const size_t n = seq.items.size();
    for (size_t k = 0; k < n; ++k) {
        detail::SequenceItem& item = seq.items[forward ? k : n - 1 - k];
        if (!item.callback || !crossed(item.start)) continue;
        item.callback();
        if (!Find(id)) return;
    }
}

// Returns false when a callback killed the sequence.
bool TweenManager::PlaceChildren(TweenNode& seq, TweenId id, double at, bool notify) {
    const size_t n = seq.items.size();
    // Children that begin after `at` and have been played go back to their start, latest first, so that
    // where several animate one property the earliest one's start wins.
    for (size_t k = n; k-- > 0;) {
        const detail::SequenceItem& item = seq.items[k];
        TweenNode* child = Find(item.child);
        if (!child || item.start <= at || child->lastLocal <= 0) continue;
        RenderChild(*child, 0, notify);
        if (!Find(id)) return false;
    }
    for (size_t k = 0; k < n; ++k) {
        const detail::SequenceItem& item = seq.items[k];
        TweenNode* child = Find(item.child);
        if (!child || item.start > at) continue;
        const double local = std::min(at - item.start, child->TimelineLength());
        if (local == child->lastLocal) continue;  // untouched: leaves room for other writers
        RenderChild(*child, local, notify);
        if (!Find(id)) return false;
    }
    return true;
}

void TweenManager::RenderChild(TweenNode& child, double local, bool notify) {
    if (!BindingAlive(child)) {
        MarkDying(child);
        return;
    }
    const double previous = child.lastLocal;
    const double end = child.TimelineLength();
    child.lastLocal = local;
    if (local + kSlack < child.delay) {
        if (child.captured) ApplyProgress(child, 0.f);  // rewound into its delay: back to the start
    } else {
        if (!child.captured) Capture(child);
        ApplyProgress(child, ProgressAt(child, std::max(0.0, local - child.delay)));
    }
    if (!notify) return;
    const TweenId id{child.slot, child.generation};
    if (child.onUpdate) {
        child.onUpdate();
        if (!Find(id)) return;
    }
    if (previous < end - kSlack && local >= end - kSlack && child.onComplete) child.onComplete();
}

// ---- finishing ----

void TweenManager::FinishInPlace(TweenNode& node) {
    if (!node.IsSequence()) {
        if (!node.captured) Capture(node);
        ApplyProgress(node, EaseAt(node, FinalProgress(node)));
        return;
    }
    const double end = FinalProgress(node) == 0.f ? 0.0 : static_cast<double>(node.duration);
    PlaceChildren(node, TweenId{node.slot, node.generation}, end, false);
}

}  // namespace eng::tween

/*
 * Implements the handle calls by looking up the node behind the stored id each time, so copies of
 * a handle act on the same tween. Option setters write straight into the node, while pausing,
 * restarting, killing and building a sequence go through the manager. When the lookup fails the
 * call has no effect, and setters still return the handle so that a chain can go on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/tween/TweenNode.h"

#include "engine/tween/TweenManager.h"

namespace eng::tween {

namespace {
detail::TweenNode* Find(TweenId id) {
    return TweenManager::Peek().Find(id);
}
}  // namespace

// ---- shared controls ----

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return TweenManager::Peek().IsActive(id_);
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    detail::TweenNode* n = Find(id_);
    // A live node isn't enough: its target may be gone, which IsActive() checks as well.
    return n && !n->paused && !n->completed && IsActive();
}

template <class Self>
void TweenControls<Self>::Pause() const {
    TweenManager::Peek().SetPaused(id_, true);
}

template <class Self>
void TweenControls<Self>::Play() const {
    TweenManager::Peek().SetPaused(id_, false);
}

template <class Self>
void TweenControls<Self>::Restart() const {
    TweenManager::Peek().Restart(id_);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    TweenManager::Peek().Kill(id_, complete);
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (detail::TweenNode* n = Find(id_)) n->delay = std::max(0.f, seconds);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (detail::TweenNode* n = Find(id_)) {
        // -3 becomes -1 (endless), 0 becomes 1, and 4 stays 4.
        n->loops = count < 0 ? -1 : std::max(1, count);
        n->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    if (detail::TweenNode* n = Find(id_)) n->unscaled = unscaled;
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (detail::TweenNode* n = Find(id_)) n->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (detail::TweenNode* n = Find(id_)) n->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (detail::TweenNode* n = Find(id_)) n->autoKill = autoKill;
    return Me();
}

// The member bodies live here and the header declares these two instantiations extern, so other
// sources link against them; a new handle type needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---- tween ----

Tween& Tween::SetEase(Ease ease) {
    if (detail::TweenNode* n = Find(id_)) {
        n->ease = ease;
        // Clears a curve set earlier, so it can't linger beside the newly chosen ease.
        n->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    if (detail::TweenNode* n = Find(id_)) n->curve = std::make_shared<const Curve>(std::move(curve));
    return *this;
}

Tween& Tween::From() {
    TweenManager::Peek().ApplyFrom(id_);
    return *this;
}

float Tween::Duration() const {
    detail::TweenNode* n = Find(id_);
    return n ? n->duration : 0.f;
}

// ---- sequence ----

Sequence& Sequence::Append(Tween tween) {
    detail::TweenNode* seq = Find(id_);
    if (!seq) return *this;
    // Read before the add, which can lengthen the timeline. With 2 s so far, a plain 1 s tween
    // starts at 2, the length becomes 3 and a following Join starts at 2 as well. A refused tween
    // leaves lastTweenStart as it was.
    const float at = seq->duration;
    if (TweenManager::Peek().AddToSequence(id_, tween.Id(), at)) seq->lastTweenStart = at;
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (detail::TweenNode* seq = Find(id_))
        TweenManager::Peek().AddToSequence(id_, tween.Id(), seq->lastTweenStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    const float at = std::max(0.f, atSeconds);
    if (TweenManager::Peek().AddToSequence(id_, tween.Id(), at))
        if (detail::TweenNode* seq = Find(id_)) seq->lastTweenStart = at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // ExtendSequence takes an absolute end time, not an amount; a negative interval counts as 0.
    if (detail::TweenNode* seq = Find(id_))
        TweenManager::Peek().ExtendSequence(id_, seq->duration + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the current end, so it adds no time; what is appended next starts at the same
    // moment but is ordered after it.
    if (detail::TweenNode* seq = Find(id_))
        TweenManager::Peek().AddCallback(id_, seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager::Peek().AddCallback(id_, std::max(0.f, atSeconds), std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    detail::TweenNode* n = Find(id_);
    return n ? n->duration : 0.f;
}

}  // namespace eng::tween

/*
 * Forwards the building calls of a sequence handle to its SequenceCore and returns the handle for
 * chaining. When the core can no longer be locked, a call does nothing and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Held weakly: the handle does not keep the core alive.
Sequence::Sequence(const std::shared_ptr<detail::SequenceCore>& core)
    : Tween(std::weak_ptr<detail::TweenCore>(std::static_pointer_cast<detail::TweenCore>(core)))
{}

Sequence& Sequence::Append(const Tween& tween)
{
    // The current duration is the end of the timeline, intervals included: after 2 seconds of
    // content the new tween goes in at 2.
    if (auto sequence = LockSequence()) sequence->Insert(sequence->duration, tween.Lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto sequence = LockSequence()) sequence->Insert(sequence->GetLastInsertTime(), tween.Lock());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (auto sequence = LockSequence()) sequence->Insert(atSeconds, tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto sequence = LockSequence()) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto sequence = LockSequence()) sequence->InsertCallback(sequence->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (auto sequence = LockSequence()) sequence->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

std::shared_ptr<detail::SequenceCore> Sequence::LockSequence() const
{
    // The cast is unchecked, so this handle must only ever hold a SequenceCore, as the constructor
    // requires.
    return std::static_pointer_cast<detail::SequenceCore>(Lock());
}

Sequence NewSequence()
{
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager& manager = TweenManager::Current();
    // The manager's defaults go in before the core is handed over.
    core->autoKill = manager.defaultAutoKill;
    core->loopType = manager.defaultLoopType;
    manager.Add(core);
    return Sequence(core);
}

}  // namespace engine

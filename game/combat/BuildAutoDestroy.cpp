/*
 * Waits out the lifetime once, then tweens the piece down to world height -5 over 2 seconds and
 * destroys it on completion.
 */
#include "game/combat/BuildAutoDestroy.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void BuildAutoDestroy::Start() { StartRoutine(StandThenSink()); }

engine::Routine BuildAutoDestroy::StandThenSink()
{
    co_await engine::WaitForSeconds(_durationTime);
    // The callback tests a Ref because the piece may be gone before the tween ends.
    engine::Ref<engine::SceneObject> piece(GetSceneObject());
    engine::TweenPositionY(GetTransform(), SinkHeight, SinkSeconds).OnComplete([piece] {
        if (piece) engine::Destroy(piece.Get());
    });
}

}  // namespace game

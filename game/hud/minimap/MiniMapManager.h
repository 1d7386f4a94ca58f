#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <memory>

namespace game {

// The battle's mini-map: a map image that turns with the player's heading and, beside it, one marker per enemy or
// team-mate body around the player.
class MiniMapManager : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Template> cellObj;  // enemy marker
    std::shared_ptr<engine::Template> teamObj;  // team-mate marker
    engine::Ref<engine::Transform> player;      // the object tagged "Player"

    // The running scene's map, or none.
    static MiniMapManager* Instance();
    // A marker for the body; with no map in the scene, nothing.
    static void Mark(engine::Transform* body, bool teamMate);

    void AddCell(engine::Transform* tr, bool teamMate);
    // The player, found by its tag once it exists.
    engine::Transform* Player();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game

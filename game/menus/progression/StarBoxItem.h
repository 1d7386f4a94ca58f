#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

namespace game {

class SaveData;

// One of a rank level's three star boxes. A box that becomes lit while unclaimed opens itself: a copy flies to the
// centre, the claim is saved and the reward-card panel pays money and gold bars. Openings wait for each other and
// for a reward showing already on screen, so every box pays once and none is lost.
class StarBoxItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _boxImg;  // the box in its slot
    std::shared_ptr<engine::Sprite> _unLightSprite;
    std::shared_ptr<engine::Sprite> _lightSprite;
    std::shared_ptr<engine::Sprite> _openedSprite;
    engine::Ref<engine::Image> img_Box;  // the copy that flies to the centre
    int BoxStage = 0;                    // rank level - 1
    int BoxID = 0;                       // 0, 1 or 2
    bool isCouldOpen = false;            // lit and unclaimed
    engine::Vector3 initBoxPos;

    // Shows the box of level stage + 1, slot id, lit or not; a lit unclaimed box opens.
    void SetState(int stage, int id, bool active);
    // The box's click too: opens it when it may.
    void BoxOpen();

    // Box openings started and not yet handed to the reward-card panel.
    static int PendingOpenings() { return pendingOpenings; }
    // The money and gold bars of box `boxID` of level `boxStage` + 1.
    static int MoneyOf(int boxStage, int boxID) { return (boxID * 500 + 1000) * (boxStage + 1); }
    static int GoldOf(int boxID) { return boxID * 10 + 10; }
    // The claimed flag of a level's box; the saved list is padded as far as it is needed.
    static bool IsClaimed(SaveData& save, int boxStage, int boxID);
    static void SetClaimed(SaveData& save, int boxStage, int boxID);

protected:
    void Start() override;
    void OnDisable() override;

private:
    enum class Opening
    {
        None,
        Waiting,  // for the reward panel and for the box flying before it
        Flying
    };
    engine::Routine OpenRoutine();
    void Fly();
    void Arrive();

    Opening opening = Opening::None;
    static inline int pendingOpenings = 0;
    static inline bool boxFlying = false;
};

}  // namespace game

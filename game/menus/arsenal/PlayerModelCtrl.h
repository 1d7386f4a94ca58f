#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/data/GunData.h"

#include <vector>

namespace game {

// The menu's 3D stage: a soldier holding the main gun in front of one of several backdrops. It sets itself up once,
// before its first frame: a backdrop at random, light and soldier hidden while a lobby or stage mode is flagged, the
// main gun in the hands and the holding pose for it.
class PlayerModelCtrl : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _playerModel;
    engine::Ref<engine::Animator> _thisAnim;          // integer "State" picks the holding pose
    engine::Ref<engine::SceneObject> _weaponContent;  // one hidden model per gun, named by its GunName
    engine::Ref<engine::SceneObject> _mainWeapon;
    std::vector<engine::Ref<engine::SceneObject>> _sceneArr;  // backdrops, each with its light "灯光"
    engine::Ref<engine::SceneObject> _nowSceneLight;
    int _playerAnimState = 0;

    void RandomScene();
    void OpenCloseLight(bool shown);
    void ChangeMainWeapon(const GunData& gun);
    void PlayerRotate(float x, float y, float z);
    // The backdrop named after the battle mode (multiplayer as zombie, survival as single).
    void ChangeSceneModel(int mode);
    // The pose for a gun: its own name first, then its class; `previous` for a class outside the five.
    static int PoseOf(const GunData& gun, int previous);

protected:
    void Start() override;

private:
    void ShowScene(int index);
    void SetPose(int pose);

    // A look only: drawn apart from the game's random stream, which seeded battles replay.
    engine::RandomSource backdrops;
};

}  // namespace game

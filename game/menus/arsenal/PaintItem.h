#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/save/SaveGunData.h"

#include <memory>
#include <string>

namespace game {

// One owned tattoo: a small sample that spins in its own picture, the mark naming the gun that wears it, and Use
// (on the main weapon) and Clear (off whichever gun wears it). Reward views show it as a plain tattoo card.
class PaintItem : public engine::Behaviour
{
public:
    // The sample material's tattoo slot, and how strongly the sample shines and shows its tattoo.
    static constexpr const char* SampleTexture = "_tietu";
    static constexpr const char* Shine = "_gaoguangdu";
    static constexpr const char* TattooBrightness = "_tietuliangdu";
    static constexpr float SampleShine = 0.3f;
    static constexpr float SampleTattooBrightness = 0.8f;
    static constexpr int PictureWidth = 158;
    static constexpr int PictureHeight = 260;

    engine::Ref<engine::RawImage> Icon_Paint;
    engine::Ref<engine::Button> btn_Use;
    engine::Ref<engine::SceneObject> Select;  // the "used by" mark
    engine::Ref<engine::Camera> Camera3D;
    engine::Ref<engine::SceneObject> Item3D;
    engine::Ref<engine::MeshRenderer> mesh;
    std::string shader = "Tattoo";
    engine::Ref<engine::Text> text_GunName;
    engine::Ref<engine::Button> btn_Clear;
    engine::Ref<engine::SceneObject> mainGunUsed;

    std::shared_ptr<SaveGunData> saveusedgun;
    int usedgunID = 0;
    std::string tattoName;
    int tattoID = -1;

    // Once per entry object: the sample's own material and picture, and its endless spin.
    void Init();
    // Shows tattoo `name` (the entry at `nowID` of the owned tattoos); a reward card (`isFirstGet`) has no use state.
    void Fresh(const std::string& name, int nowID, bool isFirstGet);
    void UseTatto();
    void ClearUse();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween spin;
    bool initialised = false;
};

}  // namespace game

#include "content/battle/BattleGround.h"
#include "content/ui/Layout.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/tutorial/TeachLevelCtrl.h"
#include "game/battle/tutorial/TeachTargetCheck.h"
#include "game/battle/tutorial/TeachUICtrl.h"
#include "game/framework/ui/mTextAdd.h"

#include <array>
#include <vector>

namespace content {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr const char* TargetPath = "Prefabs/Enemy/PistolEnemyNew";

// The three zones on the walk, in step order.
constexpr std::array<Vector3, 3> Zones{Vector3{0.0f, 1.5f, 10.0f}, Vector3{-18.0f, 1.5f, 17.5f},
                                       Vector3{-23.0f, 1.5f, 0.0f}};
// The first target stands west of zone 0, the second south of zone 1, the last three east of zone 2.
constexpr std::array<Vector3, 5> Targets{Vector3{-10.0f, 0.0f, 10.0f}, Vector3{-18.0f, 0.0f, 9.0f},
                                         Vector3{-12.0f, 0.0f, -2.0f}, Vector3{-12.0f, 0.0f, 0.0f},
                                         Vector3{-12.0f, 0.0f, 2.0f}};
constexpr std::array<Vector3, 3> TargetFacing{Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f},
                                              Vector3{-1.0f, 0.0f, 0.0f}};

void BuildZones()
{
    SceneObject* root = SceneObject::Create("TeachZones");
    for (int i = 0; i < int(Zones.size()); ++i) {
        SceneObject* zone = SceneObject::Create("Zone " + std::to_string(i));
        zone->GetTransform()->SetParent(root->GetTransform(), false);
        zone->GetTransform()->SetPosition(Zones[std::size_t(i)]);
        zone->SetLayer(game::BattleLayers::PlayerTrigger);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->size = {4.0f, 3.0f, 4.0f};
        box->isTrigger = true;
        zone->AddComponent<game::TeachTargetCheck>()->TargetIndex = i;
    }
}

engine::Ref<engine::LineRenderer> BuildLine(SceneObject& parent, const std::string& name, std::vector<Vector3> points)
{
    SceneObject* object = SceneObject::Create(name);
    object->GetTransform()->SetParent(parent.GetTransform(), false);
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = {0.3f, 0.9f, 1.0f, 0.85f};
    line->SetPositions(points);
    line->SetSharedMaterial(std::make_shared<engine::Material>("Standard"));
    return engine::Ref<engine::LineRenderer>(line);
}

// Looked up in this build's level: a scene being replaced may still hold objects of the same names.
engine::Ref<SceneObject> Barrier(SceneObject& level, const char* name)
{
    engine::Transform* found = level.GetTransform()->Find(std::string("Geometry/") + name);
    SceneObject* barrier = found ? found->GetSceneObject() : nullptr;
    if (!barrier) engine::Log::Error(std::string("Tutorial: the level has no barrier '") + name + "'");
    return engine::Ref<SceneObject>(barrier);
}

void AddTargets(game::TeachLevelCtrl& teach)
{
    std::shared_ptr<engine::Template> original = engine::Resources::Load<engine::Template>(TargetPath);
    if (!original) {
        engine::Log::Error(std::string("Tutorial: no target template '") + TargetPath + "'; no targets");
        return;
    }
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        const Vector3 facing = TargetFacing[std::min<std::size_t>(i, 2)];
        SceneObject* body =
            engine::Instantiate(*original, Targets[i], engine::Quaternion::LookRotation(facing), nullptr);
        body->SetActive(false);
        teach._enemyList.emplace_back(body);
    }
}

void BuildController(SceneObject& level)
{
    SceneObject* object = SceneObject::Create("TeachLevelCtrl");
    auto* teach = object->AddComponent<game::TeachLevelCtrl>();
    teach->_Bound1 = Barrier(level, "Bound1");
    teach->_Bound2 = Barrier(level, "Bound2");
    teach->_BoundUp1 = Barrier(level, "BoundUp1");
    teach->_BoundUp2 = Barrier(level, "BoundUp2");
    teach->_BoundUp3 = Barrier(level, "BoundUp3");
    const float y = 0.05f;
    teach->_line1 = BuildLine(*object, "Line 1", {{0.0f, y, 1.0f}, {0.0f, y, 10.0f}});
    teach->_line2 = BuildLine(*object, "Line 2", {{0.0f, y, 10.0f}, {0.0f, y, 17.5f}, {-18.0f, y, 17.5f}});
    teach->_line3 = BuildLine(*object, "Line 3", {{-18.0f, y, 17.5f}, {-23.0f, y, 17.5f}, {-23.0f, y, 0.0f}});
    AddTargets(*teach);
}

constexpr engine::Color HintColour{1.0f, 0.82f, 0.25f, 1.0f};

// A hand picture pinned to a point of the screen (0..1 on each axis) at an offset, as the controls it points at are.
SceneObject* AddHand(SceneObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at)
{
    engine::Image* image = AddImage(parent, name, {120.0f, 120.0f});
    Place(image->GetSceneObject(), anchor, at);
    image->sprite = AtlasSprite("OtherAtlas", "HudHand");
    image->color = HintColour;     // a white hand vanishes on the white stick and buttons it points at
    image->raycastTarget = false;  // the hint points at a control; the press must reach it
    SceneObject* hand = image->GetSceneObject();
    hand->SetActive(false);
    return hand;
}

void BuildHintView(SceneObject& canvas)
{
    SceneObject* view = AddStretchedChild(canvas, "TeachUI");
    auto* hints = view->AddComponent<game::TeachUICtrl>();
    // On the move stick's thumb (bottom-left corner) and on the fire button (bottom-right corner) of the touch layer;
    // the turn hints swipe across the look area between them.
    hints->_upTips = engine::Ref<SceneObject>(AddHand(*view, "UpTips", {0.0f, 0.0f}, {170.0f, 160.0f}));
    hints->_leftTips = engine::Ref<SceneObject>(AddHand(*view, "LeftTips", {0.5f, 0.5f}, {350.0f, -250.0f}));
    hints->_rightTips = engine::Ref<SceneObject>(AddHand(*view, "RightTips", {0.5f, 0.5f}, {650.0f, -250.0f}));
    hints->_shootTips = engine::Ref<SceneObject>(AddHand(*view, "ShootTips", {1.0f, 0.0f}, {-140.0f, 170.0f}));
    engine::Text* title = AddTextChild(*view, "Title", {900.0f, 90.0f}, {0.0f, 300.0f}, 52);
    SceneObject* titleObject = title->GetSceneObject();
    // Outlined: the hint sits over the sky and pale walls.
    auto* outline = titleObject->AddComponent<engine::Outline>();
    outline->effectColor = {0.0f, 0.0f, 0.0f, 0.75f};
    outline->effectDistance = {2.0f, -2.0f};
    hints->_TipsText = engine::Ref<game::mTextAdd>(titleObject->AddComponent<game::mTextAdd>());
    titleObject->SetActive(false);
    hints->_tipsTitle = engine::Ref<SceneObject>(titleObject);
}

}  // namespace

void RegisterTutorialScene()
{
    engine::SceneRegistry::Register("Battle16", game::BattleEntry::TutorialIndex, [](engine::Scene&) {
        SceneObject* level = nullptr;
        SceneObject* canvas = BuildBattle("tutorial", &level);
        if (!canvas || !level) return;
        BuildZones();
        BuildController(*level);
        BuildHintView(*canvas);
    });
}

}  // namespace content

/*
 * Builds the menu scene that tests start from: templates for panels and fly-in items, a canvas
 * with its layers, the main panel with two counters, and a save with known balances. GameManager
 * is created after all of these, so they are in place when it starts. A listener records money
 * redraws for as long as the fixture lives.
 */
#include "tests/game/battle/MenuFrameFixture.h"

#include "engine/core/Template.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/AddMoneyTween.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"

namespace battle_test {

using engine::SceneObject;

MenuFrameFixture::MenuFrameFixture()
{
    // The list is static and shared by all tests, so names from an earlier one have to go.
    RecordingPanel::entered.clear();
    for (const char* kind : {"TipsPanel", "PowerTipsPanel", "LightTipsPanel", "UIWeaponRewardPanel", "UIShopPanel"})
        engine::TemplateRegistry::Register(std::string("Prefabs/UI/Panel/") + kind,
                                           [](SceneObject& root) { root.AddComponent<RecordingPanel>(); });
    engine::TemplateRegistry::Register("Prefabs/Item/MoneyPicture", [](SceneObject&) {});
    engine::TemplateRegistry::Register("Prefabs/Item/GoldPicture", [](SceneObject&) {});
    engine::TemplateRegistry::Register("Prefabs/Item/AddMoneyTweenItem", [](SceneObject& root) {
        // Loaded when the item is built, not when it is registered, so the picture's template must
        // be known by then.
        root.AddComponent<game::AddMoneyTween>()->item_Money =
            engine::Resources::Load<engine::Template>("Prefabs/Item/MoneyPicture");
    });
    engine::TemplateRegistry::Register("Prefabs/Item/AddGoldTweenItem", [](SceneObject& root) {
        auto* tween = root.AddComponent<game::AddMoneyTween>();
        tween->item_Money = engine::Resources::Load<engine::Template>("Prefabs/Item/GoldPicture");
        // Gold uses the same component as money, and this flag tells the two apart.
        tween->isMoney = false;
    });

    SceneObject* canvas = SceneObject::Create("UICanvas");
    SceneObject::Create("StackPanel")->GetTransform()->SetParent(canvas->GetTransform());
    effectLayer = SceneObject::Create("EffectPanel");
    effectLayer->GetTransform()->SetParent(canvas->GetTransform());
    events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    SceneObject* frameObject = SceneObject::Create("UIMainPanel");
    frame = frameObject->AddComponent<game::UIMainPanel>();
    frame->save = &game::SaveData::Instance();  // shown before: its first show does not open the home tab
    moneyCounter = MakeCounter("Money", MoneyIconAt, frame->image_Money, frame->text_Money);
    goldCounter = MakeCounter("Gold", GoldIconAt, frame->image_Gold, frame->text_Gold);

    game::SaveData::Instance().PlayerData.PlayerMoney = 500;
    game::SaveData::Instance().PlayerData.PlayerGold = 30;
    manager = game::GameManager::Instance();
    game::EventCenter::AddListener(game::EventTypeEnum::FreshPlayerMoney,
                                   game::CallBack<int>(this, &MenuFrameFixture::OnFreshMoney));
}

MenuFrameFixture::~MenuFrameFixture()
{
    // The callback is built again from the same object and method, which is what identifies the
    // listener. Left registered, it would call into a destroyed fixture.
    game::EventCenter::RemoveListener(game::EventTypeEnum::FreshPlayerMoney,
                                      game::CallBack<int>(this, &MenuFrameFixture::OnFreshMoney));
}

// The icon and text parameters are references to the panel's own fields, so assigning them here
// wires the new objects into the frame.
SceneObject* MenuFrameFixture::MakeCounter(const char* name, engine::Vector3 iconAt, engine::Ref<engine::Image>& icon,
                                           engine::Ref<engine::Text>& text)
{
    SceneObject* counter = SceneObject::Create(std::string(name) + "Counter");
    counter->AddComponent<engine::RectTransform>()->SetSizeDelta({220.0f, 60.0f});
    counter->GetTransform()->SetParent(frame->GetTransform());
    // The counter sits 40 units to the right of its icon, at 340 for the money icon at 300. The
    // icon is positioned after it gets its parent, so this offset does not move it.
    counter->GetTransform()->SetPosition(iconAt + engine::Vector3(40.0f, 0.0f, 0.0f));
    SceneObject* image = SceneObject::Create(std::string(name) + "Icon");
    image->GetTransform()->SetParent(counter->GetTransform());
    icon = image->AddComponent<engine::Image>();
    image->GetTransform()->SetPosition(iconAt);
    SceneObject* label = SceneObject::Create(std::string(name) + "Text");
    label->GetTransform()->SetParent(counter->GetTransform());
    text = label->AddComponent<engine::Text>();
    return counter;
}

}  // namespace battle_test

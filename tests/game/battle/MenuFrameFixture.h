#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace battle_test {

// A tip or reward panel that only records that it was opened.
class RecordingPanel : public game::UIBase
{
public:
    static inline std::vector<std::string> entered;
    void OnEnter() override { entered.push_back(GetSceneObject()->GetName()); }
};

// A menu scene: the canvas with its stack and effect layers, the frame with a money and a gold counter at known
// places, an event system, the tip panels, the fly-in bursts (five-piece pictures of their own) and GameManager.
class MenuFrameFixture : public testing_support::EngineFixture
{
protected:
    MenuFrameFixture();
    ~MenuFrameFixture() override;

    // Counts the redraws of the counters by their argument.
    void OnFreshMoney(int which) { fresh.push_back(which); }

    game::GameManager* manager = nullptr;
    game::UIMainPanel* frame = nullptr;
    engine::SceneObject* effectLayer = nullptr;
    engine::SceneObject* moneyCounter = nullptr;
    engine::SceneObject* goldCounter = nullptr;
    engine::EventSystem* events = nullptr;
    std::vector<int> fresh;

    static constexpr engine::Vector3 MoneyIconAt{300.0f, 900.0f, 0.0f};
    static constexpr engine::Vector3 GoldIconAt{700.0f, 900.0f, 0.0f};

private:
    engine::SceneObject* MakeCounter(const char* name, engine::Vector3 iconAt, engine::Ref<engine::Image>& icon,
                                     engine::Ref<engine::Text>& text);
};

}  // namespace battle_test

#pragma once
#include <string>

namespace game {
class CardItem;
class mTextAdd;
}  // namespace game
namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace content {

// One card view of the reward panels: a card face with the item's picture and its amount below.
game::CardItem* AddCardView(engine::SceneObject& parent, const std::string& name);

// The parts of a reward dialog's card: a title and a tip (localised texts), a name, the parent of the stat rows (one
// compact stat row, game::NewPropItem, as its template), the OK button and the close and BACK buttons.
struct RewardDialogParts
{
    engine::SceneObject* card;
    game::mTextAdd* title;
    engine::Text* name;
    engine::SceneObject* rows;
    game::mTextAdd* tips;
    engine::Button* receive;
    engine::Button* close;
    engine::Button* back;
};
RewardDialogParts AddRewardDialog(engine::SceneObject& root);
// Hands the parts to a reward panel's fields of the same names.
template <class Panel>
void TakeRewardDialog(Panel& panel, const RewardDialogParts& parts)
{
    panel._cardPanel = parts.card;
    panel._weaponName = parts.name;
    panel._propItemParent = parts.rows;
    panel._tipsText = parts.tips;
    panel.btn_Receive = parts.receive;
    panel.btn_Close = parts.close;
    panel.btn_Back = parts.back;
}

}  // namespace content

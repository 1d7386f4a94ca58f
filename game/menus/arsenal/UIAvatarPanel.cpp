/*
 * Builds two sets of picture choices and a name field, and copies what the player picks into the
 * saved player data. Start binds the buttons, reads the two counts and lets Init create the
 * choices; from then on a choice's click lands in ClickImage with its index. The name takes
 * another path: it stays in the input field until Save or ClosePanel runs StoreName, which passes
 * it through CleanName. Picks are written to the save and broadcast at the click itself.
 */
#include "game/menus/arsenal/UIAvatarPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/RowCopies.h"

#include <functional>

namespace game {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Keeps the template only: whatever else the layout held there is not a choice.
void RemoveAllButFirst(engine::SceneObject& content)
{
    engine::Transform* layout = content.GetTransform();
    while (layout->GetChildCount() > 1) {
        engine::SceneObject* extra = layout->GetChild(layout->GetChildCount() - 1)->GetSceneObject();
        // The loop tests the child count, so an extra is detached before it is destroyed: the
        // count then drops at once, whenever Destroy takes effect.
        extra->GetTransform()->SetParent(nullptr, false);
        engine::Destroy(extra);
    }
}
}  // namespace

void UIAvatarPanel::Start()
{
    const auto close = [](UIAvatarPanel& panel) {
        AudioManager::Instance()->PlaySound(AudioType::click);
        panel.ClosePanel();
    };
    BindClick(btn_Back, this, close);
    BindClick(btn_Close, this, close);
    BindClick(btn_Edit, this, std::mem_fn(&UIAvatarPanel::Edit));
    BindClick(btn_Save, this, std::mem_fn(&UIAvatarPanel::Save));
    MediumManager* medium = MediumManager::Instance();
    avatarNum = medium->AvatarCount;
    flagNum = medium->CountryCount;
    Init();
}

void UIAvatarPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (!save) save = &SaveData::Instance();
    // The field starts with the current name, so that a plain close keeps it.
    if (engine::InputField* field = NameInput.Get()) field->SetTextWithoutNotify(save->PlayerData.PlayerName);
}

void UIAvatarPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIAvatarPanel::Init()
{
    const PlayerData& player = SaveData::Instance().PlayerData;
    // MakeChoices also sets selectAvatar or selectFlag as it goes. A saved id that matches no
    // choice leaves that index empty, with nothing marked.
    avatarItems = MakeChoices(AvatarContent.Get(), avatarNum, SpriteAtlasEnum::AvatarAtlas, player.PlayerAvatar, true);
    flagItems = MakeChoices(FlagContent.Get(), flagNum, SpriteAtlasEnum::CountryAtlas, player.PlayerFlag, false);
}

std::vector<UIAvatarPanel::ImageItem> UIAvatarPanel::MakeChoices(engine::SceneObject* content, int count,
                                                                 SpriteAtlasEnum atlas, int chosen, bool avatar)
{
    std::vector<ImageItem> items;
    if (!content) return items;
    RemoveAllButFirst(*content);
    // A negative count would turn into a huge std::size_t, so it is raised to 0 first.
    const auto buttons = CopyRows<engine::Button>(content, static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].Get();
        if (!button) continue;
        ImageItem item;
        // Ids start at 1 while the list index starts at 0: a saved avatar of 3 marks the choice at
        // index 2, whose sprite is looked up under the name "3".
        item.id = static_cast<int>(i) + 1;
        item.name = std::to_string(item.id);
        item.trans = button->GetSceneObject();
        item.click = button;
        engine::Transform* icon = button->GetTransform()->Find("Icon");
        item.icon = icon ? icon->GetSceneObject()->GetComponent<engine::Image>() : nullptr;
        if (item.icon) item.icon->sprite = MediumManager::Instance()->GetUISprite(atlas, item.name);
        engine::Transform* mark = button->GetTransform()->Find("Select");
        item.select = mark ? mark->GetSceneObject() : nullptr;
        if (item.select) item.select->SetActive(item.id == chosen);
        if (item.id == chosen) (avatar ? selectAvatar : selectFlag) = i;
        BindClick(item.click, this, [i, avatar](UIAvatarPanel& panel) { panel.ClickImage(i, avatar); });
        items.push_back(std::move(item));
    }
    return items;
}

void UIAvatarPanel::ClickImage(std::size_t index, bool avatar)
{
    AudioManager::Instance()->PlaySound(AudioType::choose);
    std::vector<ImageItem>& items = avatar ? avatarItems : flagItems;
    std::optional<std::size_t>& chosen = avatar ? selectAvatar : selectFlag;
    // An empty optional equals no index, so a first pick passes when nothing was marked. Clicking
    // the marked choice again plays the sound but writes and broadcasts nothing.
    if (index >= items.size() || chosen == index) return;
    if (chosen && *chosen < items.size())
        if (engine::SceneObject* mark = items[*chosen].select.Get()) mark->SetActive(false);
    chosen = index;
    const ImageItem& item = items[index];
    // The save is written before the broadcast, so a listener that reads the save finds the new id
    // there.
    PlayerData& player = SaveData::Instance().PlayerData;
    (avatar ? player.PlayerAvatar : player.PlayerFlag) = item.id;
    if (engine::SceneObject* mark = item.select.Get()) mark->SetActive(true);
    EventCenter::Broadcast<int>(avatar ? EventTypeEnum::SetPlayerAvatar : EventTypeEnum::SetPlayerFlag, item.id);
}

void UIAvatarPanel::Save()
{
    // A blank name leaves the panel open; StoreName has by then put the old name back into the
    // field for another try.
    if (!StoreName()) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::click);
    EventCenter::Broadcast(EventTypeEnum::FreshPlayerName);
    ClosePanel();
}

void UIAvatarPanel::ClosePanel()
{
    // The result is ignored, so a refused name does not keep the panel from closing. Coming from
    // Save, this stores the same text a second time, which changes nothing.
    StoreName();
    UIBase::ClosePanel();
}

bool UIAvatarPanel::StoreName()
{
    engine::InputField* field = NameInput.Get();
    // With no field there is nothing to refuse, so Save can still close the panel.
    if (!field) return true;
    PlayerData& player = SaveData::Instance().PlayerData;
    const std::optional<std::string> name = CleanName(field->GetText());
    if (!name) {
        engine::Log::Info("A blank name is not taken; the name stays " + player.PlayerName);
        field->SetTextWithoutNotify(player.PlayerName);
        return false;
    }
    player.PlayerName = *name;
    return true;
}

std::optional<std::string> UIAvatarPanel::CleanName(std::string_view typed)
{
    std::size_t first = 0;
    std::size_t last = typed.size();
    while (first < last && IsSpace(typed[first]))
        ++first;
    while (last > first && IsSpace(typed[last - 1]))
        --last;
    if (first == last) return std::nullopt;
    std::string name;
    int characters = 0;
    for (std::size_t i = first; i < last; ++i) {
        const bool starts = (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
        // The break can only fall on the first byte of a character, so a multi-byte one is not cut
        // in half: sixteen three-byte characters keep all 48 bytes.
        if (starts && ++characters > NameCharacterLimit) break;
        name += typed[i];
    }
    // The cut can leave a new space at the end: fifteen letters, a space and more letters are cut
    // after the space, which is dropped here to leave the fifteen.
    while (!name.empty() && IsSpace(name.back()))
        name.pop_back();
    return name;
}

}  // namespace game

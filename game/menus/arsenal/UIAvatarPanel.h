#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/framework/ui/SpriteAtlasEnum.h"
#include "game/framework/ui/UIBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveData;

// The profile editor: the player's name, avatar and country flag, written into the save at once and announced so
// the menu frame redraws its profile. Closing it in any way keeps the typed name; a name of nothing but spaces
// keeps the old one.
class UIAvatarPanel : public UIBase
{
public:
    static constexpr int NameCharacterLimit = 16;

    // One avatar or flag to choose.
    struct ImageItem
    {
        int id = 0;  // 1-based: the child position + 1
        std::string name;
        engine::Ref<engine::SceneObject> trans;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::SceneObject> select;
        engine::Ref<engine::Button> click;
    };

    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Edit;
    engine::Ref<engine::Button> btn_Save;
    engine::Ref<engine::SceneObject> AvatarContent;  // child 0 is the avatar choice's template
    engine::Ref<engine::SceneObject> FlagContent;    // child 0 is the flag choice's template
    engine::Ref<engine::InputField> NameInput;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::vector<ImageItem> avatarItems;
    std::vector<ImageItem> flagItems;
    int avatarNum = 0;
    int flagNum = 0;
    std::optional<std::size_t> selectAvatar;  // index into avatarItems
    std::optional<std::size_t> selectFlag;    // index into flagItems
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void Init();
    void ClickImage(std::size_t index, bool avatar);
    void Save();
    void Edit() {}

    // The name to keep for what was typed: trimmed and cut to the limit; none when nothing but spaces is left.
    static std::optional<std::string> CleanName(std::string_view typed);

protected:
    void Start() override;

private:
    std::vector<ImageItem> MakeChoices(engine::SceneObject* content, int count, SpriteAtlasEnum atlas, int chosen,
                                       bool avatar);
    // False when the typed name was refused and the old one kept.
    bool StoreName();
};

}  // namespace game

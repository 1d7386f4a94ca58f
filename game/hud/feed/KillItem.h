#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace game {

// One row of the kill feed in one of three layouts: a kill (killer and victim by side), or a taunt of the player's
// side or of the enemy's (avatar, name, taunt picture and its sound). Each time it is shown it grows in, stays 2 s,
// fades out and goes back to the pool.
class KillItem : public engine::Behaviour
{
public:
    static constexpr float GrowSeconds = 0.25f;
    static constexpr float ShowSeconds = 2.0f;
    static constexpr float FadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> _thisGroup;
    engine::Ref<engine::Text> _killerName;  // its parent is the kill layout
    engine::Ref<engine::Text> _DeadName;
    engine::Ref<engine::Image> _playerHead;  // its parent is the player layout
    engine::Ref<engine::Text> _playerName;
    engine::Ref<engine::Image> _playerPhiz;
    engine::Ref<engine::Image> _enemyHead;  // its parent is the enemy layout
    engine::Ref<engine::Text> _enemyName;
    engine::Ref<engine::Image> _enemyPhiz;
    engine::Tween _tween;
    engine::Color _teamColor{39.0f / 255.0f, 121.0f / 255.0f, 113.0f / 255.0f, 1.0f};
    engine::Color _enemyColor{170.0f / 255.0f, 49.0f / 255.0f, 62.0f / 255.0f, 1.0f};

    void Init(const std::string& killerName, const std::string& deadName, bool isTeam);
    // `phiz` is a whole picture name ("sneer3").
    void InitPlayer(const std::string& name, const std::string& head, const std::string& phiz);
    // `phiz` is only the taunt's number ("3").
    void InitEnemy(const std::string& name, const std::string& head, const std::string& phiz);

    // The taunt sound of a picture name; none for a name that is not "sneer1".."sneer6".
    static int PhizNumber(std::string_view phiz);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Layout
    {
        Kill,
        Player,
        Enemy
    };
    void ShowLayout(Layout layout);
    static void FillTaunt(const engine::Ref<engine::Image>& head, const engine::Ref<engine::Text>& nameText,
                          const engine::Ref<engine::Image>& picture, const std::string& name, const std::string& avatar,
                          const std::string& phiz);
    engine::Routine ShowThenLeave();
};

}  // namespace game

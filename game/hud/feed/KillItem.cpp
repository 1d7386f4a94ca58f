/*
 * Runs one pooled row from growing in to leaving, and fills its names, pictures and sound.
 * Enabling starts the grow tween; its end starts ShowThenLeave, which waits, fades, hands the row
 * back to the pool and broadcasts the refresh event. The Init methods stand apart from this
 * timing: each turns on one layout and fills it.
 */
#include "game/hud/feed/KillItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/state/MediumManager.h"

namespace game {

namespace {

constexpr int PhizCount = 6;

template <class T>
void SetParentShown(const engine::Ref<T>& child, bool shown)
{
    if (!child) return;
    if (engine::Transform* parent = child->GetTransform()->GetParent()) parent->GetSceneObject()->SetActive(shown);
}

std::shared_ptr<engine::Sprite> Sprite(SpriteAtlasEnum atlas, const std::string& name)
{
    MediumManager* medium = MediumManager::Instance();
    return medium ? medium->GetUISprite(atlas, name) : nullptr;
}

}  // namespace

int KillItem::PhizNumber(std::string_view phiz)
{
    constexpr std::string_view Prefix = "sneer";
    // "sneer3" gives 3; "sneer7", "sneer12" and "sneer" give 0. The length is tested first, so
    // back() is never called on an empty name.
    if (phiz.size() != Prefix.size() + 1 || !phiz.starts_with(Prefix)) return 0;
    const int number = phiz.back() - '0';
    return number >= 1 && number <= PhizCount ? number : 0;
}

void KillItem::OnEnable()
{
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // The last use faded the group to 0; without this a reused row would stay invisible.
    if (_thisGroup) _thisGroup->alpha = 1.0f;
    _tween = engine::TweenScale(GetTransform(), 1.0f, GrowSeconds);
    // A handle instead of this, as the row may be destroyed or hidden by the time the tween ends.
    const engine::Ref<KillItem> self(this);
    _tween.OnComplete([self] {
        KillItem* row = self.Get();
        if (row && row->GetSceneObject()->IsActiveInHierarchy()) row->StartRoutine(row->ShowThenLeave());
    });
}

void KillItem::OnDisable() { _tween.Kill(); }

engine::Routine KillItem::ShowThenLeave()
{
    co_await engine::WaitForSeconds(ShowSeconds);
    if (_thisGroup) _tween = engine::TweenFade(_thisGroup.Get(), 0.0f, FadeSeconds);
    // Lasts as long as the fade, so the row leaves about 0.25 + 2 + 0.5 = 2.75 s after it was
    // enabled.
    co_await engine::WaitForSeconds(FadeSeconds);
    // Leaves its parent before the event goes out, so a listener that walks the parent's children
    // no longer finds this row.
    GetTransform()->SetParent(nullptr, false);
    SceneNodePool::Instance()->CloseSceneNodeImmediately(GetSceneObject());
    EventCenter::Broadcast(EventTypeEnum::RefreshKillSettleList);
}

void KillItem::ShowLayout(Layout layout)
{
    SetParentShown(_killerName, layout == Layout::Kill);
    SetParentShown(_playerHead, layout == Layout::Player);
    SetParentShown(_enemyHead, layout == Layout::Enemy);
}

void KillItem::Init(const std::string& killerName, const std::string& deadName, bool isTeam)
{
    ShowLayout(Layout::Kill);
    if (_killerName) {
        // isTeam tells the killer's side; the victim takes the other colour.
        _killerName->color = isTeam ? _teamColor : _enemyColor;
        _killerName->text = killerName;
    }
    if (_DeadName) {
        _DeadName->color = isTeam ? _enemyColor : _teamColor;
        _DeadName->text = deadName;
    }
}

void KillItem::FillTaunt(const engine::Ref<engine::Image>& head, const engine::Ref<engine::Text>& nameText,
                         const engine::Ref<engine::Image>& picture, const std::string& name, const std::string& avatar,
                         const std::string& phiz)
{
    if (head) head->sprite = Sprite(SpriteAtlasEnum::AvatarAtlas, avatar);
    if (nameText) nameText->text = name;
    if (picture) picture->sprite = Sprite(SpriteAtlasEnum::PhizAtlas, phiz);
    // Needs the sneer values of AudioType to follow each other: 3 gives sneer1 + 2. For 0 nothing
    // plays.
    if (const int number = PhizNumber(phiz))
        AudioManager::Instance()->PlaySound(AudioType(int(AudioType::sneer1) + number - 1));
}

void KillItem::InitPlayer(const std::string& name, const std::string& head, const std::string& phiz)
{
    ShowLayout(Layout::Player);
    FillTaunt(_playerHead, _playerName, _playerPhiz, name, head, phiz);
}

void KillItem::InitEnemy(const std::string& name, const std::string& head, const std::string& phiz)
{
    ShowLayout(Layout::Enemy);
    FillTaunt(_enemyHead, _enemyName, _enemyPhiz, name, head, "sneer" + phiz);
}

}  // namespace game

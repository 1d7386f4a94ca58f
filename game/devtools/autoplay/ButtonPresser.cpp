/*
 * Works through a queue of object names from the front, at most one a frame. Update holds back
 * until the menu has loaded once, waits out the gap since the last name, then calls PressNext
 * every frame until that name is clicked or its time runs out. Either outcome drops the name and
 * restarts both clocks.
 */
#include "game/devtools/autoplay/ButtonPresser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "game/devtools/autoplay/PanelButtons.h"
#include "game/framework/state/MediumManager.h"

#include <sstream>

namespace game {

ButtonPresser* ButtonPresser::Create(std::vector<std::string> names)
{
    engine::SceneObject* object = engine::SceneObject::Create("ButtonPresser");
    engine::DontDestroyOnLoad(object);
    auto* presser = object->AddComponent<ButtonPresser>();
    presser->names.assign(names.begin(), names.end());
    return presser;
}

std::vector<std::string> ButtonPresser::SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

void ButtonPresser::Update()
{
    if (names.empty()) return;
    // Once set this stays set, so later scene changes do not hold back the names still queued.
    if (!menuSeen) {
        menuSeen = engine::Engine::Current().GetSceneManager().GetActiveScene().GetName() == "界面" &&
                   MediumManager::Instance()->IsLoadFinished;
        if (!menuSeen) return;
    }
    const float dt = engine::Time::UnscaledDeltaTime();
    waited += dt;
    if (waited < PressEvery) return;
    // Starts counting after the gap, so by default a missing name is dropped about 30.8 s after
    // the one before it.
    lookingFor += dt;
    PressNext();
}

void ButtonPresser::PressNext()
{
    engine::SceneObject* object = engine::SceneObject::Find(names.front());
    engine::Selectable* control = object ? object->GetComponent<engine::Selectable>() : nullptr;
    // A control that is found but does not take the click is tried again too.
    if (control && ClickThroughEventSystem(*control)) {
        engine::Log::Info("Pressed " + object->GetPath());
    } else if (lookingFor < giveUpAfter) {
        return;
    } else {
        engine::Log::Error("No active button named '" + names.front() + "' to press; skipped.");
    }
    names.pop_front();
    waited = 0.0f;
    lookingFor = 0.0f;
}

}  // namespace game

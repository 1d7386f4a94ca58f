#pragma once
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace game {

// The game's door to the resource store: templates, clips, tables and atlases by path.
class AssetManager
{
public:
    // None, with an error line naming the path, when nothing of type T is there; nothing is cached here (the
    // store serves repeated loads).
    template <class T>
    static std::shared_ptr<T> LoadAssetsFormResource(const std::string& path)
    {
        std::shared_ptr<T> asset = engine::Resources::Load<T>(path);
        if (!asset) engine::Log::Error("Assets file path not be found in Resources: " + path);
        return asset;
    }
};

}  // namespace game

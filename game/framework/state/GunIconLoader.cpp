/*
 * Loads the .png files of a folder as gun sprites, one file per frame so that the work is spread
 * out, and hands each to the manager. The finished flag is set after the last file, even if some
 * could not be read or there were none.
 */
#include "game/framework/state/GunIconLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Sprite.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace game {

engine::Routine CreateSpriteDic(MediumManager& owner, std::filesystem::path path)
{
    // The manager may be destroyed between frames, so it is reached through this reference and
    // tested before use.
    engine::Ref<MediumManager> manager(&owner);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting fixes the order in which sprites are
    // added.
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        const std::string fileName = file.filename().string();
        if (const auto texture = engine::ImageIO::LoadImageFile(file)) {
            // Cuts at the first dot, so "a.b.png" gives "a".
            const std::string iconName = fileName.substr(0, fileName.find('.'));
            engine::Log::Info("加载枪图片：" + iconName);
            if (!manager) co_return;
            manager->AddGunSprites(iconName, engine::Sprite::Create(texture));
        } else {
            engine::Log::Info("Cannot read gun icon " + file.string());
        }
        co_await engine::NextFrame{};
    }
    engine::Log::Info("加载枪图片完成。。。");
    if (manager) manager->IsLoadFinished = true;
}

}  // namespace game

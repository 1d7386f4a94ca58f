// The start-up read of the save file. An odd first byte makes the rest the plain text of a file encrypted under the
// save key (so the reader gets past the cipher); an even one makes the rest the file's bytes as they are. Whatever
// the file holds, the read gives a save and leaves a readable save file behind.
#include "engine/platform/Crypto.h"
#include "engine/platform/File.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveFileLoader.h"
#include "tests/fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzz::FuzzEnvironment;
    FuzzEnvironment::Init();
    if (size == 0) return 0;
    const std::string_view rest = FuzzEnvironment::Text(data + 1, size - 1);
    std::string file(rest);
    if (data[0] & 1) file = engine::Crypto::EncryptToBase64(rest, FuzzEnvironment::SaveKey).data;

    const std::string path = (FuzzEnvironment::FreshFolder("Data") / "Save").string();
    if (!engine::File::WriteText(path, file)) FuzzEnvironment::Fail("the scratch folder is not writable");
    const std::unique_ptr<game::SaveData> save = game::SaveFileLoader::Load(path);
    if (!save) FuzzEnvironment::Fail("the start-up read gave no save");
    if (!game::IOHelper::GetData<game::SaveData>(path).value) FuzzEnvironment::Fail("no readable save file is left");
    return 0;
}

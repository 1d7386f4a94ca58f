// The save's JSON layer: any text either is no save, or reads into one whose written form reads back and writes
// the same text again (a save must survive any number of write and read cycles unchanged).
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "tests/fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzz::FuzzEnvironment;
    FuzzEnvironment::Init();
    const auto save = game::IOHelper::DeserializeObject<game::SaveData>(FuzzEnvironment::Text(data, size));
    if (!save) return 0;
    const std::string written = game::IOHelper::SerializeObject(*save);
    const auto again = game::IOHelper::DeserializeObject<game::SaveData>(written);
    if (!again) FuzzEnvironment::Fail("a written save is no JSON object");
    if (game::IOHelper::SerializeObject(*again) != written) FuzzEnvironment::Fail("a save read back writes other text");
    return 0;
}

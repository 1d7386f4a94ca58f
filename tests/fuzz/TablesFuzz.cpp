// Every static table type: the first byte picks the record type, the rest is the table's text. A table either
// gives an error that points into the text, or fills both forms with one record per row.
#include "game/framework/core/TypeName.h"
#include "game/framework/data/DataTable.h"
#include "game/framework/data/TableBinder.h"
#include "tests/fuzz/FuzzEnvironment.h"
#include "tests/fuzz/TableTypes.h"

#include <algorithm>
#include <map>
#include <typeinfo>
#include <vector>

namespace {

using fuzz::FuzzEnvironment;

// Place check shared by the parse and both fills. A failed check ends in FuzzEnvironment::Fail.
void CheckPlace(const game::TableError& error, std::string_view text)
{
    // A text with no newline has one line. "a\nb\n" counts three, so a place just after the last
    // newline still passes.
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error.line < 0 || error.line > lines || error.column < 0) FuzzEnvironment::Fail("an error points outside");
    // The description has to start with the file name; finding it further in is a failure too.
    if (error.Describe().find(error.file) != 0) FuzzEnvironment::Fail("an error does not name its file");
}

template <class T>
void Fill(std::string_view text)
{
    // The file name is made from the record type, so an error's text tells which table it came
    // from.
    const std::string file = "Datas/" + game::ShortTypeName(typeid(T));
    auto parsed = game::DataTable::Parse(file, text);
    if (const auto* error = std::get_if<game::TableError>(&parsed)) return CheckPlace(*error, text);
    const auto& table = std::get<game::DataTable>(parsed);

    std::vector<T> list;
    // The binder stops with an error or must keep every row, so a silently dropped row shows up as
    // a size difference.
    if (const auto error = game::TableBinder<T>::Fill(table, list))
        CheckPlace(*error, text);
    else if (list.size() != table.GetRows().size())
        FuzzEnvironment::Fail("the list holds another number of records than the table rows");
    // Runs only for record types that have ToString; the result is dropped because only getting
    // through the call matters.
    for (const T& record : list)
        if constexpr (requires { record.ToString(); }) (void)record.ToString();

    // The keyed form makes a repeated key visible: two rows under one key would leave the map
    // smaller than the table unless the binder reports an error.
    std::map<std::string, T> dic;
    if (const auto error = game::TableBinder<T>::Fill(table, dic))
        CheckPlace(*error, text);
    else if (dic.size() != table.GetRows().size())
        FuzzEnvironment::Fail("the map holds another number of records than the table rows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment::Init();
    if (size == 0) return 0;
    const std::string_view text = FuzzEnvironment::Text(data + 1, size - 1);
    // The remainder brings any byte into the range of type indexes, so no input is wasted on an
    // unknown type.
    fuzz::VisitTableType(data[0] % fuzz::TableTypeCount, [&]<class T>() { Fill<T>(text); });
    return 0;
}

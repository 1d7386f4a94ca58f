/*
 * The default CopyModel throws, naming the record's dynamic type, so types that offer Copy
 * override it.
 */
#include "game/framework/data/DataModel.h"

#include "game/framework/core/TypeName.h"

#include <typeinfo>

namespace game {

std::shared_ptr<DataModel> DataModel::CopyModel() const
{
    throw NotImplementedError(ShortTypeName(typeid(*this)) + "::Copy is not implemented");
}

}  // namespace game

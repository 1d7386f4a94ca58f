#pragma once
#include <memory>
#include <stdexcept>

namespace game {

// Copy asked of a record type that does not offer it.
class NotImplementedError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Base of the static record types. Copy<T>() gives an independent copy of the record types that offer it and
// throws NotImplementedError on the others.
class DataModel
{
public:
    virtual ~DataModel() = default;

    template <class T>
    std::shared_ptr<T> Copy() const;

protected:
    DataModel() = default;
    DataModel(const DataModel&) = default;
    DataModel(DataModel&&) = default;
    DataModel& operator=(const DataModel&) = default;
    DataModel& operator=(DataModel&&) = default;

    virtual std::shared_ptr<DataModel> CopyModel() const;
};

template <class T>
std::shared_ptr<T> DataModel::Copy() const
{
    std::shared_ptr<T> copy = std::dynamic_pointer_cast<T>(CopyModel());
    if (!copy) throw std::logic_error("DataModel::Copy asked for a type the record is not");
    return copy;
}

}  // namespace game

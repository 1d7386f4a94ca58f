/*
 * Keeps one process-wide table from component and property names to the functions that find, set
 * and get the property.
 */
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <utility>

namespace engine {

namespace {
using Key = std::pair<std::string, std::string>;

std::map<Key, AnimatedProperties::Binder, std::less<>>& Registry()
{
    // Built on first use, so registration works even during static initialization.
    static std::map<Key, AnimatedProperties::Binder, std::less<>> binders;
    return binders;
}
}  // namespace

const AnimatedProperties::Binder* AnimatedProperties::Find(std::string_view component, std::string_view property)
{
    const auto& binders = Registry();
    const auto found = binders.find(Key(component, property));
    // Map entries do not move, so this pointer survives later registrations.
    return found == binders.end() ? nullptr : &found->second;
}

void AnimatedProperties::Add(std::string component, std::string property, Binder binder)
{
    Registry().insert_or_assign(Key(std::move(component), std::move(property)), std::move(binder));
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <list>
#include <map>
#include <stdexcept>
#include <utility>

namespace game {

// A map that enumerates its entries in the order they were first added, as the save's maps do (owned guns are
// listed in the order they were granted, and the file writes them so). Lookup is by key as in std::map, whose
// interface it follows for what the game uses; assigning to an existing key keeps its place.
template <class K, class V>
class OrderedMap
{
    using Entries = std::list<std::pair<const K, V>>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> values)
    {
        for (const value_type& value : values)
            try_emplace(value.first, value.second);
    }
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other)
    {
        if (this == &other) return *this;
        clear();
        for (const value_type& value : other)
            try_emplace(value.first, value.second);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    size_type size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear()
    {
        index.clear();
        entries.clear();
    }

    iterator find(const K& key)
    {
        const auto found = index.find(key);
        return found == index.end() ? entries.end() : found->second;
    }
    const_iterator find(const K& key) const
    {
        const auto found = index.find(key);
        return found == index.end() ? entries.end() : const_iterator(found->second);
    }
    bool contains(const K& key) const { return index.contains(key); }
    size_type count(const K& key) const { return index.count(key); }

    V& at(const K& key)
    {
        const auto found = index.find(key);
        if (found == index.end()) throw std::out_of_range("OrderedMap::at");
        return found->second->second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap&>(*this).at(key); }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args)
    {
        if (const auto found = index.find(key); found != index.end()) return {found->second, false};
        entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        const iterator added = std::prev(entries.end());
        index.emplace(key, added);
        return {added, true};
    }
    template <class Value>
    std::pair<iterator, bool> emplace(const K& key, Value&& value)
    {
        return try_emplace(key, std::forward<Value>(value));
    }
    template <class Value>
    std::pair<iterator, bool> insert_or_assign(const K& key, Value&& value)
    {
        auto [at, added] = try_emplace(key, std::forward<Value>(value));
        if (!added) at->second = std::forward<Value>(value);
        return {at, added};
    }

    size_type erase(const K& key)
    {
        const auto found = index.find(key);
        if (found == index.end()) return 0;
        entries.erase(found->second);
        index.erase(found);
        return 1;
    }
    iterator erase(const_iterator at)
    {
        index.erase(at->first);
        return entries.erase(at);
    }

    // Equal when they hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries == b.entries; }

    // The form of std::erase_if for maps, found by argument lookup: erase_if(map, predicate).
    template <class Predicate>
    friend size_type erase_if(OrderedMap& map, Predicate predicate)
    {
        const size_type before = map.size();
        for (auto at = map.entries.begin(); at != map.entries.end();)
            at = predicate(*at) ? map.erase(at) : std::next(at);
        return before - map.size();
    }

private:
    Entries entries;
    std::map<K, iterator> index;
};

}  // namespace game

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace engine {

/// A vector of trivially copyable values whose first `N` live inside it: the short lists that every object keeps
/// (its UI components by kind, a copy of them taken before calling out) then cost no allocation.
template <class T, std::size_t N>
class InlineVector
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "InlineVector holds plain values only");

public:
    InlineVector() noexcept {}  // the inline room is written before it is read
    InlineVector(const InlineVector& other) { Append(other.begin(), other.end()); }
    template <class Range>
    explicit InlineVector(const Range& range)
    {
        Append(range.begin(), range.end());
    }
    InlineVector& operator=(const InlineVector& other)
    {
        if (this != &other) {
            clear();
            Append(other.begin(), other.end());
        }
        return *this;
    }
    ~InlineVector() { std::free(heap); }

    T* begin() { return data(); }
    T* end() { return data() + count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count; }
    T* data() { return heap ? heap : local; }
    const T* data() const { return heap ? heap : local; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& back() { return data()[count - 1]; }
    const T& back() const { return data()[count - 1]; }

    void push_back(const T& value)
    {
        if (count == Capacity()) Grow(count * 2);
        data()[count++] = value;
    }
    template <class It>
    void Append(It first, It last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }
    void pop_back() { --count; }
    /// Keeps the storage for the next fill.
    void clear() { count = 0; }

private:
    std::size_t Capacity() const { return heap ? capacity : N; }
    void Grow(std::size_t wanted)
    {
        wanted = std::max(wanted, N * 2);
        T* grown = static_cast<T*>(std::malloc(wanted * sizeof(T)));
        if (!grown) throw std::bad_alloc();
        std::memcpy(static_cast<void*>(grown), data(), count * sizeof(T));
        std::free(heap);
        heap = grown;
        capacity = std::uint32_t(wanted);
    }

    T local[N];
    T* heap = nullptr;
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
};

}  // namespace engine

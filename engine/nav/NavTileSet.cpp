/*
 * Converts a tile set to one flat run of bytes and back. Both directions follow the same order:
 * magic and version, settings, origin, grid size, layer count, then each layer as a length and its
 * bytes. Reading checks every step and gives up at the first mismatch, so a caller gets a whole
 * set or none.
 */
#include "engine/nav/NavTileSet.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t Magic = 0x564e4853;  // "SHNV"
// Raise this when a field is added, moved or resized; Deserialize refuses any other number.
constexpr std::uint32_t Version = 1;

class Writer
{
public:
    template <class T>
    void Put(const T& value)
    {
        // Copies the value's memory as it lies, in the machine's byte order, so it suits plain
        // numbers and not types that hold pointers.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    void PutBytes(const std::vector<unsigned char>& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
    std::vector<unsigned char> out;
};

class Reader
{
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes(bytes) {}
    template <class T>
    bool Get(T& value)
    {
        // Subtracting cannot wrap because offset never passes the end. With 10 bytes and offset 8,
        // a 4-byte read sees 2 left and fails without moving the offset.
        if (bytes.size() - offset < sizeof(T)) return false;
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        offset += sizeof(T);
        return true;
    }
    bool GetBytes(std::vector<unsigned char>& value, std::size_t size)
    {
        if (bytes.size() - offset < size) return false;
        value.assign(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + size));
        offset += size;
        return true;
    }
    bool AtEnd() const { return offset == bytes.size(); }

private:
    std::span<const unsigned char> bytes;
    std::size_t offset = 0;
};

// One field list serves writing and reading, so the two cannot drift apart. The && chain stops at
// the first failed read, and its order is part of the format.
template <class Io, class Settings>
bool VisitSettings(Io& io, Settings& s)
{
    return io(s.agentRadius) && io(s.agentHeight) && io(s.agentClimb) && io(s.agentSlope) && io(s.cellSize) &&
           io(s.cellHeight) && io(s.tileSize) && io(s.maxSimplificationError) && io(s.maxObstacles);
}

}  // namespace

std::vector<unsigned char> NavTileSet::Serialize() const
{
    Writer writer;
    writer.Put(Magic);
    writer.Put(Version);
    auto put = [&writer](const auto& value) {
        writer.Put(value);
        return true;
    };
    VisitSettings(put, settings);
    for (const float value : {origin.x, origin.y, origin.z})
        writer.Put(value);
    // Written as fixed 32-bit values, the width Deserialize reads.
    writer.Put(std::int32_t(tilesX));
    writer.Put(std::int32_t(tilesZ));
    writer.Put(std::int32_t(maxLayersPerTile));
    writer.Put(std::uint32_t(layers.size()));
    for (const auto& layer : layers) {
        writer.Put(std::uint32_t(layer.size()));
        writer.PutBytes(layer);
    }
    // A member of a local is not moved on return by itself; without the move the whole buffer
    // would be copied.
    return std::move(writer.out);
}

std::optional<NavTileSet> NavTileSet::Deserialize(std::span<const unsigned char> bytes)
{
    Reader reader(bytes);
    std::uint32_t magic = 0, version = 0;
    if (!reader.Get(magic) || !reader.Get(version) || magic != Magic || version != Version) return std::nullopt;
    NavTileSet set;
    auto get = [&reader](auto& value) { return reader.Get(value); };
    std::int32_t tilesX = 0, tilesZ = 0, maxLayers = 0;
    std::uint32_t count = 0;
    if (!VisitSettings(get, set.settings) || !reader.Get(set.origin.x) || !reader.Get(set.origin.y) ||
        !reader.Get(set.origin.z) || !reader.Get(tilesX) || !reader.Get(tilesZ) || !reader.Get(maxLayers) ||
        !reader.Get(count))
        return std::nullopt;
    // Each layer needs at least its 4-byte length, so a count above the byte total cannot be real;
    // refusing it here keeps a damaged count from causing a huge resize.
    if (tilesX < 0 || tilesZ < 0 || maxLayers < 1 || count > bytes.size()) return std::nullopt;
    set.tilesX = tilesX;
    set.tilesZ = tilesZ;
    set.maxLayersPerTile = maxLayers;
    set.layers.resize(count);
    for (auto& layer : set.layers) {
        std::uint32_t size = 0;
        if (!reader.Get(size) || !reader.GetBytes(layer, size)) return std::nullopt;
    }
    // Leftover bytes mean the lengths did not match the content, so the set is refused.
    if (!reader.AtEnd()) return std::nullopt;
    return set;
}

}  // namespace engine

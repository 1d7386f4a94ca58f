#pragma once

namespace game {

class MonsterAgent;

// The ice look of a frozen body: copies of its skinned meshes with a rim-lit ice material, made on the first
// freeze and only shown and hidden afterwards.
class MonsterFreezeLook
{
public:
    static void Apply(MonsterAgent& body);
    static void Remove(MonsterAgent& body);
};

}  // namespace game

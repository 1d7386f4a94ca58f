#pragma once

namespace game {

// A pooled object that restores itself when the pool hands it out again.
class IReset
{
public:
    virtual ~IReset() = default;
    virtual void ResetStatus() = 0;
};

}  // namespace game

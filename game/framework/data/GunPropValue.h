#pragma once
#include <string>

namespace game {

// A gun's stats as the rules and battles pass them around, by value.
struct GunPropValue
{
    float firepower = 0.0f;  // damage per bullet
    int ammunition = 0;      // magazine size
    float criticalStrike = 0.0f;
    float accuracy = 0.0f;
    float shotRate = 0.0f;  // the gun's ShotSpeed
    float recoil = 0.0f;

    // For log lines; shotRate and recoil are not shown.
    std::string ToString() const;

    friend GunPropValue operator+(const GunPropValue& a, const GunPropValue& b);
    friend bool operator==(const GunPropValue&, const GunPropValue&) = default;
};

}  // namespace game

#pragma once
// WeaponGeneration: what the player's stats read of the weapon's evolution, its current
// generation (0 and up). The weapon's evolution handler implements it; the stats find
// it among the loaded components, since the weapon builds on the player and not the
// other way round.
class WeaponGeneration {
public:
    virtual ~WeaponGeneration() = default;
    virtual int CurrentWeaponGeneration() const = 0;
};

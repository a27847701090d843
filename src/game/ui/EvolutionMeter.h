#pragma once
// EvolutionMeter: what the in-game panel reads of the weapon's evolution meter, its
// value and the value that evolves the weapon to its next generation. The weapon's
// evolution handler implements it; the panel finds it among the loaded components,
// since the weapon builds on the interface and not the other way round.
class EvolutionMeter {
public:
    virtual ~EvolutionMeter() = default;
    virtual float EvolveValue() const = 0;
    virtual float GetTargetEvolutionValue() const = 0;
};

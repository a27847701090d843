/*
 * Turns a full bar into a new model on the fill stack: the inherited bar code raises the level,
 * and LeveledUp passes it on. OnEnable sets up the bar, then pushes the starting level the same
 * way.
 */
#include "game/minigame/EvolveHit.h"

#include "engine/render/MeshRenderer.h"
#include "game/feedback/Audio.h"
#include "game/minigame/FillObject.h"

Audio EvolveHit::FullBarSound() const { return Audio::EvolveBullet; }

void EvolveHit::OnEnable() {
    CaptureButtonScale();
    ConfigureBar(level == 0 ? 1.f : IncreaseAmount() * static_cast<float>(level + 1));
    SetTexts();
    StartDrain();
    LeveledUp();
}

void EvolveHit::LeveledUp() {
    if (FillObject* fill = fillObject.Get()) fill->OnEvolveLevelUp(level);
}

void EvolveHit::LevelUp() {
    EmptyBar();
    level += 1;
    // Uses the level just raised: with an increase of 2, going from level 1 to 2 adds 4.
    maxValue += IncreaseAmount() * static_cast<float>(level);
    LeveledUp();
}

void EvolveHit::ResetLevel() {
    EmptyBar();
    level = 0;
    maxValue = IncreaseAmount();
    LeveledUp();
}

void EvolveHit::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "level", level);
    BarFields(v);
    SceneFields(v);
    engine::Field(v, "buttonMesh", buttonMesh);
}

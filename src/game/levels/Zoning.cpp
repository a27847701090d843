/*
 * Keeps a zone index in the save store and copies sky and fog colours between the zone arrays and
 * the running scene. IncreaseColorIndex moves the stored index, ChangeSkin applies the colours at
 * that index, and SaveColors goes the other way, from scene to arrays.
 */
#include "game/levels/Zoning.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "game/levels/GameLevelSystem.h"

namespace CorvelFramework::Game::Level {

namespace {

bool InRange(const std::vector<engine::Color>& colors, int i) {
    return i >= 0 && i < static_cast<int>(colors.size());
}

}  // namespace

int Zoning::GetColorIndex() const { return engine::Prefs::GetInt(colorSaveKey, 0); }

void Zoning::IncreaseColorIndex() {
    // With three sky colours a stored 1 becomes 2, and a stored 2 gives 3, which is out of range
    // and becomes 0. An empty array also gives 0 from a stored 0.
    const int next = GetColorIndex() + 1;
    engine::Prefs::SetInt(colorSaveKey, next < static_cast<int>(skyboxColors.size()) ? next : 0);
}

void Zoning::ChangeSkin() {
    const int i = GetColorIndex();
    if (engine::Camera* camera = engine::Camera::main(); camera && InRange(skyboxColors, i))
        camera->SetBackgroundColor(skyboxColors[i]);
    // Checked apart from the sky, so fog still changes when there is no main camera.
    if (InRange(fogColors, i)) engine::RenderSettings::SetFogColor(fogColors[i]);
}

// Overwrites existing slots only; the arrays never grow here.
void Zoning::SaveColors(int index) {
    if (engine::Camera* camera = engine::Camera::main(); camera && InRange(skyboxColors, index))
        skyboxColors[index] = camera->backgroundColor();
    if (InRange(fogColors, index)) fogColors[index] = engine::RenderSettings::fogColor();
}

void Zoning::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "gameLevelSystem", gameLevelSystem);
    engine::Field(v, "skyboxColors", skyboxColors);
    engine::Field(v, "water01Colors", water01Colors);
    engine::Field(v, "water02Colors", water02Colors);
    engine::Field(v, "fogColors", fogColors);
    engine::Field(v, "levelIndexToChangeZone", levelIndexToChangeZone);
    engine::Field(v, "waterMat", waterMat);
}

}  // namespace CorvelFramework::Game::Level

/*
 * Switches all variants off before turning one on, so a piece left active by the scene or an
 * earlier enabling doesn't show beside the new choice.
 */
#include "game/minigame/SetPiece.h"

#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"

void SetPiece::OnEnable() {
    for (const engine::Ref<engine::SceneObject>& piece : pieces)
        if (engine::SceneObject* p = piece.Get()) p->SetActive(false);
    if (pieces.empty()) return;
    // The upper bound is excluded: 3 pieces give 0, 1 or 2.
    const int chosen = engine::Random::Range(0, static_cast<int>(pieces.size()));
    if (engine::SceneObject* p = pieces[static_cast<std::size_t>(chosen)].Get()) p->SetActive(true);
}

void SetPiece::Fields(engine::FieldVisitor& v) { engine::Field(v, "pieces", pieces); }

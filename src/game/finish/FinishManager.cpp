/*
 * Restores the record row from the store when enabled, places the sign there, and moves field,
 * store and sign on when CheckOnBlowUp reports a farther row.
 */
#include "game/finish/FinishManager.h"

#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "tween/TransformTweens.h"

void FinishManager::OnEnable() {
    // With nothing stored the record is 0, so only a row beyond z 0 sets the first one.
    signZPosition = engine::Prefs::GetFloat(highScoreSignKEY, 0.f);
    engine::Transform* sign = highScoreSign.Get();
    if (!sign) return;
    const engine::Vector3 world = sign->position();
    sign->SetLocalPosition({world.x, world.y, signZPosition});
}

void FinishManager::CheckOnBlowUp(float zPosition) {
    // An equal row is no new record: neither the sign nor the store moves.
    if (!(zPosition > signZPosition)) return;
    // The field changes at once, not with the sliding sign, so rows blown up during the slide are
    // compared with the new record.
    signZPosition = zPosition;
    engine::Prefs::SetFloat(highScoreSignKEY, signZPosition);
    if (engine::Transform* sign = highScoreSign.Get()) tween::DOLocalMoveZ(*sign, signZPosition, SIGN_MOVE_DURATION);
}

void FinishManager::Fields(engine::FieldVisitor& v) {
    engine::Field(v, "highScoreSign", highScoreSign);
    engine::Field(v, "highScoreSignKEY", highScoreSignKEY);
    engine::Field(v, "signZPosition", signZPosition);
}

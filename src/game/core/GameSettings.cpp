/*
 * Applies the frame rate through the engine that owns this object.
 */
#include "game/core/GameSettings.h"

#include "engine/loop/Engine.h"

void GameSettings::Start() { gameObject().engine().SetTargetFrameRate(TARGET_FRAME_RATE); }

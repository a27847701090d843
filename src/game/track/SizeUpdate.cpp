/*
 * Sets the children's local scale outright, so repeated calls do not multiply up.
 */
#include "game/track/SizeUpdate.h"

#include "engine/scene/Transform.h"

void SizeUpdate::UpdateSize(float size) {
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->SetLocalScale(engine::Vector3(size, size, size));
}

/*
 * Explicitly instantiates ValueTypeGroup for SmallIntegerValueTypes, so its members are compiled
 * in this source file.
 */
#include "game/framework/raisers/ValueTypeRegistration.h"

template struct FrameworkRegistration::ValueTypeGroup<FrameworkRegistration::SmallIntegerValueTypes>;

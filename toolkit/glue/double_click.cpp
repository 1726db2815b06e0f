/*
 * Compares the clock with the time kept from the previous test, then overwrites that time.
 */
#include "toolkit/glue/double_click.h"

#include "engine/core/world.h"

namespace {

float Now() {
    return Engine::World::Current().Time().Elapsed();
}

}  // namespace

DoubleClick::DoubleClick(float interval) : lastClick(Now()), t(interval) {}

bool DoubleClick::isDoubleClick() {
    const float now = Now();
    // The comparison is strict, so a gap of exactly t gives false.
    const bool result = now > lastClick + t;
    lastClick = now;
    return result;
}

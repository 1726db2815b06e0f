#pragma once

namespace Engine::BulletMemory {

/// Routes Bullet's allocations through a store that keeps freed blocks for reuse. Bullet frees
/// and makes the same few sizes again and again as bodies come and go (broadphase nodes, shapes,
/// the algorithms of new pairs), so once a scene is warm it takes nothing more from the heap.
/// Runs once, before the process makes any Bullet object; later calls do nothing.
void Install();

}  // namespace Engine::BulletMemory

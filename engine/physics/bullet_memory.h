#pragma once

#include <cstddef>

namespace Engine::BulletMemory {

/// Routes Bullet's allocations through a store that keeps freed blocks for reuse. Bullet frees
/// and makes the same few sizes again and again as bodies come and go (broadphase nodes, shapes,
/// the algorithms of new pairs), so once a scene is warm it takes nothing more from the heap.
/// Runs once, before the process makes any Bullet object; later calls do nothing.
void Install();

/// How often the memory that the store holds from the heap rose above its earlier highest. Once
/// warm, the store takes from the heap only then (or for a large block in place of one given
/// back): what a benchmark watches to tell a step that needs more than ever from one that
/// should take nothing.
std::size_t NewHighs();

}  // namespace Engine::BulletMemory

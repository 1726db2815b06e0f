#pragma once

namespace TestSupport {

/// Heap allocations made by this process so far: every call of `malloc`, `calloc`, `realloc`,
/// `aligned_alloc`, `posix_memalign`, `memalign` and of the global `operator new` forms. Only a
/// binary that compiles `heap_counter.cpp` in counts; it replaces those functions for the whole
/// process, so it cannot share one with a sanitizer.
long long HeapAllocations();

}  // namespace TestSupport

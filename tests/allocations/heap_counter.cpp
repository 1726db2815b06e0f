// Replaces the C allocation functions and the global operator new of the binary that compiles
// this file, counting every call and handing the work to the C library's own allocator. Bullet's
// aligned allocator calls malloc directly, so counting operator new alone would miss it.
#include "tests/allocations/heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

extern "C" {
// The C library's own entry points. The replacements below must call these: calling malloc from
// malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted
// correctly too.
std::atomic<long long> counted{0};

// Runs inside every counted allocation, so it must not allocate itself. Relaxed order is enough
// because only the total matters, not its order against other memory.
void Count() {
    counted.fetch_add(1, std::memory_order_relaxed);
}

// Goes straight to the C library, so one new counts once and not again in malloc. A size of 0
// becomes 1, since new must not return null and a null here means failure.
void* New(std::size_t size) {
    Count();
    if (void* memory = __libc_malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* NewAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    if (void* memory = __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

// A running total that is never reset: measure a stretch of code by the difference of two
// readings.
long long TestSupport::HeapAllocations() {
    return counted.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// Counts even when the block stays where it is.
void* realloc(void* memory, std::size_t size) {
    Count();
    return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
// Reports failure by its return value and leaves `*out` untouched then. A refused call has already
// been counted.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count();
    // With 8-byte pointers, 4 fails the first test; 24 passes it, but 24 & 23 is 16, so the second
    // refuses it.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* memory = __libc_memalign(alignment, size);
    if (memory == nullptr)
        return ENOMEM;
    *out = memory;
    return 0;
}
void free(void* memory) {
    __libc_free(memory);
}

}  // extern "C"

void* operator new(std::size_t size) {
    return New(size);
}
void* operator new[](std::size_t size) {
    return New(size);
}
// Answers failure with null where the plain form throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return NewAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return NewAligned(size, alignment);
}
// Every form of new above takes its memory from the C library's allocator, aligned or not, so
// every delete can hand it to the same free and ignore size and alignment.
void operator delete(void* memory) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    __libc_free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    __libc_free(memory);
}

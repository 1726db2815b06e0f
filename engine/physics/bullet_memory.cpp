#include "engine/physics/bullet_memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace Engine::BulletMemory {
namespace {

// Blocks up to this size are kept in classes of kGrain bytes; larger ones go straight back.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestKept = 4096;
constexpr std::size_t kClasses = kLargestKept / kGrain;
// Every block starts with a header of this size, which keeps the caller's part 16-aligned.
constexpr std::size_t kHeader = 16;
constexpr std::uint32_t kNotKept = 0xffffffffu;

struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;  // from the start of the underlying allocation to the caller's part
    std::uint64_t total;   // bytes of the underlying allocation
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

class Store {
public:
    void* Take(std::size_t size, std::size_t alignment) {
        if (alignment <= kHeader && size <= kLargestKept) {
            const std::size_t index = (size == 0 ? 0 : (size - 1) / kGrain);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (FreeBlock* block = free_[index]) {
                    free_[index] = block->next;
                    return block;
                }
            }
            return Fresh((index + 1) * kGrain, kHeader, static_cast<std::uint32_t>(index));
        }
        const std::size_t align = alignment <= kHeader ? kHeader : alignment;
        return Fresh(size, align, kNotKept);
    }

    std::size_t Highs() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return highs_;
    }

    void Give(void* memory) {
        if (memory == nullptr)
            return;
        Header* header = HeaderOf(memory);
        if (header->sizeClass == kNotKept) {
            Held(-static_cast<std::ptrdiff_t>(header->total));
            std::free(static_cast<char*>(memory) - header->offset);
            return;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = free_[header->sizeClass];
        free_[header->sizeClass] = block;
    }

private:
    static Header* HeaderOf(void* memory) {
        return reinterpret_cast<Header*>(static_cast<char*>(memory) - kHeader);
    }

    // `offset` is both the alignment and the distance of the caller's part from the start, so
    // that the header always has its kHeader bytes in front of the part.
    void* Fresh(std::size_t size, std::size_t offset, std::uint32_t sizeClass) {
        const std::size_t total = (offset + size + offset - 1) / offset * offset;
        char* base = static_cast<char*>(std::aligned_alloc(offset, total));
        if (base == nullptr)
            throw std::bad_alloc();
        char* part = base + offset;
        *HeaderOf(part) = Header{sizeClass, static_cast<std::uint32_t>(offset), total};
        Held(static_cast<std::ptrdiff_t>(total));
        return part;
    }

    // Kept blocks stay held for good; large ones are held until given back.
    void Held(std::ptrdiff_t change) {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_ += change;
        if (held_ > highest_) {
            highest_ = held_;
            ++highs_;
        }
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kClasses> free_{};
    std::ptrdiff_t held_ = 0;
    std::ptrdiff_t highest_ = 0;
    std::size_t highs_ = 0;
};

// Never destroyed: Bullet objects may be freed by other objects' destructors at exit.
Store& TheStore() {
    static Store* store = new Store();
    return *store;
}

void* Allocate(std::size_t size, int alignment) {
    return TheStore().Take(size, static_cast<std::size_t>(alignment));
}

void Free(void* memory) {
    TheStore().Give(memory);
}

// Installed while the program starts as well, in case Bullet is used before any scene is made.
[[maybe_unused]] const bool installedAtStart = (Install(), true);

}  // namespace

std::size_t NewHighs() {
    return TheStore().Highs();
}

void Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace Engine::BulletMemory

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/save/nrbf_byte_sink.h"

namespace Veltro::SaveSystem::Nrbf {

/// The state of one typed Encode: it writes the same bytes as WriteStream of the record's
/// generic model (same ids, libraries, ClassWithId choices and object order), straight from the
/// member lists, without building the model.
class TypedEncoder {
public:
    using WriteFn = void (*)(TypedEncoder&, const void* object, std::int32_t id);

    ByteSink out{1024};

    std::int32_t NextId() { return counter_++; }

    void EnsureLibrary(std::string_view library) {
        for (const auto& known : libraries_) {
            if (Same(known.first, library)) {
                return;
            }
        }
        const std::int32_t id = NextId();
        libraries_.emplace_back(library, id);
        out.U8(0x0c);
        out.I32(id);
        out.String(library);
    }

    std::int32_t LibraryId(std::string_view library) const {
        for (const auto& known : libraries_) {
            if (Same(known.first, library)) {
                return known.second;
            }
        }
        return 0;  // unreachable: every library is ensured before its first use
    }

    const std::int32_t* LayoutId(const void* key) const {
        for (const auto& known : layouts_) {
            if (known.first == key) {
                return &known.second;
            }
        }
        return nullptr;
    }

    void AddLayout(const void* key, std::int32_t id) { layouts_.emplace_back(key, id); }

    /// Queues a reference object; objects are written first-in first-out after the current one.
    void Defer(const void* object, WriteFn write, std::int32_t id) {
        deferred_.push_back({object, write, id});
    }

    void Drain() {
        for (std::size_t i = 0; i < deferred_.size(); ++i) {
            const Deferred next = deferred_[i];
            next.write(*this, next.object, next.id);
        }
    }

private:
    // Names usually come from the same constant, so the pointer test settles most lookups.
    static bool Same(std::string_view a, std::string_view b) {
        return (a.data() == b.data() && a.size() == b.size()) || a == b;
    }

    struct Deferred {
        const void* object;
        WriteFn write;
        std::int32_t id;
    };

    std::int32_t counter_ = 1;
    std::vector<std::pair<std::string_view, std::int32_t>> libraries_;
    std::vector<std::pair<const void*, std::int32_t>> layouts_;
    std::vector<Deferred> deferred_;
};

}  // namespace Veltro::SaveSystem::Nrbf

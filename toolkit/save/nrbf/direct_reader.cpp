/*
 * Walks the record stream for the typed decoder without building a value tree, and gives up with
 * false or a null pointer at whatever it does not follow. Header comes first, then the root object
 * is read by its typed handler, and Rest takes the remaining records up to the end mark. Class
 * heads become layouts that the handlers map to fields. References met on the way are queued by
 * Defer and filled when Rest reaches their objects. Libraries, layouts and pending references sit
 * in tables of fixed capacity, and a full table also ends this path.
 */
#include "toolkit/save/nrbf/direct_reader.h"

#include <iterator>

namespace Veltro::SaveSystem::Nrbf {

// Accepts version 1.0 alone; the header id is read to move past it but not checked.
bool DirectReader::Header(std::int32_t& rootId) {
    std::uint8_t code = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    return U8(code) && code == 0 && I32(rootId) && I32(headerId) && I32(major) && I32(minor) &&
           major == 1 && minor == 0;
}

// `code` comes in already read. On success it holds the first code that is not a library record,
// so callers need not handle libraries between records.
bool DirectReader::CodeAfterLibraries(std::uint8_t& code) {
    while (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        if (!Library() || !U8(code)) {
            return false;
        }
    }
    return true;
}

// A repeated id with the same name succeeds without taking another slot.
bool DirectReader::Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!I32(id) || !String(name)) {
        return false;
    }
    for (std::uint32_t i = 0; i < libraryCount_; ++i) {
        if (libraries_[i].id == id) {
            return libraries_[i].name == name;  // a different name is refused in full
        }
    }
    if (libraryCount_ == std::size(libraries_)) {
        return false;
    }
    libraries_[libraryCount_++] = {id, name};
    return true;
}

// Finds just the libraries read so far, so a library record must come before the class that refers
// to it.
bool DirectReader::LibraryName(std::int32_t id, std::string_view& out) const {
    for (std::uint32_t i = 0; i < libraryCount_; ++i) {
        if (libraries_[i].id == id) {
            out = libraries_[i].name;
            return true;
        }
    }
    return false;
}

bool DirectReader::ClaimElements(std::int32_t count) {
    // Each element takes at least a byte, so a count past what is left cannot be read.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
        return false;
    }
    // The total runs over the whole stream, so many small arrays count against the same limit as
    // one large one.
    elements_ += count;
    return elements_ <= kMaxArrayElements;
}

// Queues `dest` to be filled when object `id` turns up. The pointer is kept until then, so the
// target must not move; DirectArray sizes its vector before reading elements for this reason to
// hold.
bool DirectReader::Defer(std::int32_t id, Handler handler, void* dest, int depth) {
    const std::uint32_t folded = Fold(id);
    // A reference back to an object already read, or a second one to the same object, is left
    // to the full parser: each object here is decoded once, where it is met.
    if (id == 0 || folded >= kIdBits || Test(seen_, folded) || Test(waited_, folded) ||
        pendingCount_ == std::size(pending_)) {
        return false;
    }
    // One bit per folded id: 130 is bit 2 of word 2.
    waited_[folded / 64] |= 1ull << (folded % 64);
    pending_[pendingCount_++] = {id, handler, dest, depth};
    return true;
}

// Succeeds only at the end mark with no reference still waiting, so a reference to an object that
// never appears fails here.
bool DirectReader::Rest() {
    for (;;) {
        std::uint8_t code = 0;
        if (!Code(code)) {
            return false;
        }
        if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            return pendingCount_ == 0;
        }
        // The id is peeked, not consumed, because the handler reads it again as part of the
        // record.
        std::int32_t id = 0;
        if (!PeekI32(id)) {
            return false;
        }
        // Only an object waited for is read; any other is the full parser's to check.
        std::uint32_t i = 0;
        while (i < pendingCount_ && pending_[i].id != id) {
            ++i;
        }
        if (i == pendingCount_) {
            return false;
        }
        // The entry is copied and removed before the handler runs, because the handler may call
        // Defer and reuse the slot. The last entry fills the gap: with A, B, C waiting and A
        // found, C moves to slot 0.
        const Pending next = pending_[i];
        pending_[i] = pending_[--pendingCount_];
        const std::uint32_t folded = Fold(id);
        waited_[folded / 64] &= ~(1ull << (folded % 64));
        if (!next.handler(*this, code, next.dest, next.depth)) {
            return false;
        }
    }
}

// Reads what follows a type category. Class names are read to move past them and not kept, but a
// class's library must be known. Categories without extra data read nothing, and those above
// PrimitiveArray are refused.
bool DirectReader::AdditionalInfo(std::uint8_t category, Member& member) {
    member.category = category;
    member.primitive = 0;
    std::string_view text;
    std::int32_t library = 0;
    switch (static_cast<BinaryType>(category)) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return U8(member.primitive) && IsRawPrimitive(member.primitive);
        case BinaryType::SystemClass:
            return String(text);
        case BinaryType::Class:
            return String(text) && I32(library) && LibraryName(library, text);
        default:
            return category <= static_cast<std::uint8_t>(BinaryType::PrimitiveArray);
    }
}

// Fills the next free slot, which is counted only at the end, so a failed read adds no layout.
// Names, categories and type details are three separate runs in the stream, hence three loops that
// cannot be merged.
DirectReader::Layout* DirectReader::ReadLayout(std::int32_t id, bool system) {
    if (layoutCount_ == std::size(layouts_)) {
        return nullptr;
    }
    Layout& layout = layouts_[layoutCount_].layout;
    std::int32_t count = 0;
    if (!String(layout.name) || !I32(count) || count < 0 ||
        static_cast<std::uint32_t>(count) > kMaxMembers) {
        return nullptr;
    }
    layout.id = id;
    layout.count = static_cast<std::uint32_t>(count);
    layout.library = {};
    layout.mappedFor = nullptr;
    for (std::uint32_t i = 0; i < layout.count; ++i) {
        if (!String(layout.members[i].name)) {
            return nullptr;
        }
    }
    for (std::uint32_t i = 0; i < layout.count; ++i) {
        if (!U8(layout.members[i].category)) {
            return nullptr;
        }
    }
    for (std::uint32_t i = 0; i < layout.count; ++i) {
        if (!AdditionalInfo(layout.members[i].category, layout.members[i])) {
            return nullptr;
        }
    }
    std::int32_t library = 0;
    // The library id follows all member details and is present only for non-system classes.
    if (!system && (!I32(library) || !LibraryName(library, layout.library))) {
        return nullptr;
    }
    // A layout is fixed when each member is a primitive of known size: an Int32 and a Double give
    // 12 bytes. The loop stops at the first other member, so fixedBytes is meaningful only while
    // `fixed` is true.
    layout.fixed = true;
    layout.fixedBytes = 0;
    for (std::uint32_t i = 0; i < layout.count && layout.fixed; ++i) {
        const std::size_t size = FixedSize(static_cast<PrimitiveType>(layout.members[i].primitive));
        layout.fixed =
            layout.members[i].category == static_cast<std::uint8_t>(BinaryType::Primitive) &&
            size != 0;
        layout.fixedBytes += static_cast<std::uint32_t>(size);
    }
    ++layoutCount_;
    return &layout;
}

DirectReader::Layout* DirectReader::ClassHeadWithLayout(std::uint8_t code) {
    std::int32_t id = 0;
    if (code != static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes) &&
        code != static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes)) {
        return nullptr;  // a ClassWithId cut short, or no class record
    }
    if (!I32(id)) {
        return nullptr;
    }
    // Code 4 is the system class record, which carries no library id.
    Layout* layout = ReadLayout(id, code == 0x04);
    return layout != nullptr && Claim(id) ? layout : nullptr;
}

}  // namespace Veltro::SaveSystem::Nrbf

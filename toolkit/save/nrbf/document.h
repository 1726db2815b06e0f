#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/save/nrbf/id_table.h"
#include "toolkit/save/nrbf/types.h"

namespace Veltro::SaveSystem::Nrbf {

/// A parsed stream kept as flat tables that view the input bytes: the one parser behind both
/// ReadStream and the typed Decode. A Document must not outlive the bytes it was parsed from.

struct DocType {
    BinaryType category = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string_view className;
    std::string_view library;
};

struct DocMember {
    std::string_view name;
    DocType type;
};

struct DocLayout {
    std::string_view name;
    std::string_view library;  // empty for a system class
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    /// Every member is a primitive of fixed size (as an enum's value is): their bytes together.
    bool fixed = false;
    std::uint32_t fixedBytes = 0;
};

enum class SlotKind : std::uint8_t { Null, Primitive, Node, Reference };

/// A member value or an array element; all zeros is null. After parsing no slot is a Reference
/// any more.
struct DocSlot {
    SlotKind kind;
    PrimitiveType primitive;
    /// Node: the node's index. Reference: the id referred to. Char and Decimal: the text's length.
    std::uint32_t node;
    /// Primitive: the value's bits. Char and Decimal: the text's offset in the stream.
    /// Reference: the offset of the reference record.
    std::uint64_t bits;
};

enum class NodeKind : std::uint8_t { Class, Array, String };

/// An object with an id: a class object, an array or a string.
struct DocNode {
    NodeKind kind = NodeKind::Class;
    bool inlineRecord = false;  // met as a member or element value, not between objects
    std::int32_t id = 0;
    std::uint32_t layout = 0;  // Class
    std::uint32_t array = 0;   // Array
    std::uint32_t firstSlot = 0;
    std::uint32_t slotCount = 0;
    std::string_view text;  // String
};

struct DocArray {
    ArrayRecord record = ArrayRecord::Binary;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    DocType element;
    std::uint32_t firstBound = 0;  // `rank` lengths, then `rank` lower bounds for *Offset types
    std::uint32_t rank = 1;
};

struct Document {
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    /// Parses and checks a whole stream into this document, reusing the memory of an earlier
    /// parse; throws FormatError on any bad input. Bytes after MessageEnd are ignored. Without
    /// `checkGraph`, cycles and over-long chains of references are left in: only a reader that
    /// bounds its own walk (the typed decoder) may skip it.
    void Parse(std::span<const std::byte> bytes, bool checkGraph = true);
    /// Gives the tables' memory back.
    void Release();

    std::span<const std::byte> input;
    std::uint32_t root = 0;
    DocSlot rootSlot{};  // a slot naming the root, for code that walks slots
    std::vector<DocNode> nodes;
    std::vector<DocSlot> slots;
    std::vector<DocLayout> layouts;
    std::vector<DocMember> members;
    std::vector<DocArray> arrays;
    std::vector<std::int32_t> bounds;
    std::vector<std::string_view> libraries;
    IdTable nodeIds;    // object id to node index
    IdTable layoutIds;  // class record id to layout index, kept here for its memory

    const DocLayout& LayoutOf(const DocNode& node) const { return layouts[node.layout]; }
    const DocMember& MemberOf(const DocLayout& layout, std::uint32_t i) const {
        return members[layout.firstMember + i];
    }
    const DocSlot& SlotOf(const DocNode& node, std::uint32_t i) const {
        return slots[node.firstSlot + i];
    }
    /// A Char's UTF-8 bytes or a Decimal's digits, viewed in the stream.
    std::string_view TextOf(const DocSlot& slot) const {
        return {reinterpret_cast<const char*>(input.data()) + slot.bits, slot.node};
    }
};

/// A Document for one parse at a time on this thread, whose tables keep their memory from one
/// stream to the next (saves are read again and again, and each read would otherwise allocate
/// every table anew). A nested use gets a document of its own.
class ScratchDocument {
public:
    ScratchDocument();
    ~ScratchDocument();
    ScratchDocument(const ScratchDocument&) = delete;
    ScratchDocument& operator=(const ScratchDocument&) = delete;

    Document& operator*() const { return *doc_; }
    Document* operator->() const { return doc_; }

private:
    Document* doc_;
    bool shared_;
};

}  // namespace Veltro::SaveSystem::Nrbf

/*
 * Parses a stream into a scratch Document, then builds the generic Value model from its flat
 * tables, starting at the root node. Building goes depth first: a class or array node converts its
 * slots, and a slot that refers to a node leads back to Build. Finished nodes and layouts are
 * cached by index for the length of one read. Text is copied into owned strings on the way.
 */
#include "toolkit/save/nrbf/reader.h"

#include <utility>
#include <vector>

#include "toolkit/save/nrbf/document.h"

namespace Veltro::SaveSystem::Nrbf {
namespace {

TypeInfo ToTypeInfo(const DocType& type) {
    TypeInfo info;
    info.category = type.category;
    info.primitive = type.primitive;
    info.className = std::string(type.className);
    info.library = std::string(type.library);
    return info;
}

// Turns the checked flat tables into shared objects. Each node is built once, so objects
// referenced from several places come out as one pointer; the graph check bounds the recursion.
class ModelBuilder {
public:
    explicit ModelBuilder(const Document& doc)
        : doc_(doc),
          built_(doc.nodes.size()),
          done_(doc.nodes.size(), false),
          layouts_(doc.layouts.size()) {}

    // A node is marked done only after Make returns, so a node that reached itself would recurse
    // without end; this relies on the graph having been checked for cycles. If two slots refer to
    // node 5, the first call makes it and the second returns the stored value.
    Value Build(std::uint32_t index) {
        if (!done_[index]) {
            built_[index] = Make(doc_.nodes[index]);
            done_[index] = true;
        }
        return built_[index];
    }

private:
    Value Make(const DocNode& node) {
        switch (node.kind) {
            case NodeKind::String:
                return Value::String(std::string(node.text));
            case NodeKind::Array:
                return MakeArray(node);
            case NodeKind::Class:
                break;
        }
        std::vector<Value> values;
        values.reserve(node.slotCount);
        for (std::uint32_t i = 0; i < node.slotCount; ++i) {
            values.push_back(FromSlot(doc_.SlotOf(node, i)));
        }
        return Value::Class(std::make_shared<ClassObject>(Layout(node.layout), std::move(values),
                                                          node.inlineRecord));
    }

    Value MakeArray(const DocNode& node) {
        const DocArray& source = doc_.arrays[node.array];
        auto array = std::make_shared<ArrayObject>();
        array->record = source.record;
        array->arrayType = source.arrayType;
        array->elementType = ToTypeInfo(source.element);
        // The bounds of the arrays lie in one shared table: first `rank` lengths, then, for the
        // offset kinds, `rank` lower bounds. With firstBound 4 and rank 2, the lengths are entries
        // 4 and 5 and the lower bounds 6 and 7, so the table needs at least 8 entries. For the
        // other kinds lowerBounds stays empty.
        const auto bounds = doc_.bounds.begin() + source.firstBound;
        array->lengths.assign(bounds, bounds + source.rank);
        if (doc_.bounds.size() >= source.firstBound + 2 * source.rank &&
            (source.arrayType == BinaryArrayType::SingleOffset ||
             source.arrayType == BinaryArrayType::JaggedOffset ||
             source.arrayType == BinaryArrayType::RectangularOffset)) {
            array->lowerBounds.assign(bounds + source.rank, bounds + 2 * source.rank);
        }
        array->elements.reserve(node.slotCount);
        for (std::uint32_t i = 0; i < node.slotCount; ++i) {
            array->elements.push_back(FromSlot(doc_.SlotOf(node, i)));
        }
        return Value::Array(std::move(array));
    }

    Value FromSlot(const DocSlot& slot) {
        switch (slot.kind) {
            case SlotKind::Primitive:
                // These two types carry their value as text, so bits is passed as 0; the other
                // primitives carry it in bits and leave the text empty.
                if (slot.primitive == PrimitiveType::Char ||
                    slot.primitive == PrimitiveType::Decimal) {
                    return Value::FromPrimitive(
                        {slot.primitive, 0, std::string(doc_.TextOf(slot))});
                }
                return Value::FromPrimitive({slot.primitive, slot.bits, {}});
            case SlotKind::Node:
                return Build(slot.node);
            // Any slot that is neither a primitive nor a node reference becomes null.
            default:
                return Value::Null();
        }
    }

    // Objects of one layout share a single ClassLayout, built on first use. The returned reference
    // stays valid while the builder lives, because layouts_ gets its full size in the constructor
    // and is never resized.
    const std::shared_ptr<const ClassLayout>& Layout(std::uint32_t index) {
        if (!layouts_[index]) {
            const DocLayout& source = doc_.layouts[index];
            auto layout = std::make_shared<ClassLayout>();
            layout->name = std::string(source.name);
            layout->library = std::string(source.library);
            for (std::uint32_t i = 0; i < source.memberCount; ++i) {
                const DocMember& member = doc_.MemberOf(source, i);
                layout->members.push_back({std::string(member.name), ToTypeInfo(member.type)});
            }
            layouts_[index] = std::move(layout);
        }
        return layouts_[index];
    }

    const Document& doc_;
    std::vector<Value> built_;
    std::vector<bool> done_;
    std::vector<std::shared_ptr<const ClassLayout>> layouts_;
};

}  // namespace

Value ReadStream(std::span<const std::byte> bytes) {
    const ScratchDocument doc;
    // Must finish before the builder is made, since the builder sizes its caches from the
    // document's tables.
    doc->Parse(bytes);
    return ModelBuilder(*doc).Build(doc->root);
}

Value ReadStream(std::string_view bytes) {
    return ReadStream(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

}  // namespace Veltro::SaveSystem::Nrbf

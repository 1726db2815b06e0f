/*
 * Gives two data sources, Value graphs and the tables of a Document, the same method names, so
 * that a template can be written once over either. Callers test the kind of a value view, turn it
 * into a class or array view with Class() or Array(), and get value views back from Find or At.
 * The views hold plain pointers and own nothing, so the values or the Document behind them must
 * outlive them. String() and Describe() return copies, which may be kept for longer.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/save/nrbf/document.h"
#include "toolkit/save/nrbf/value.h"

namespace Veltro::SaveSystem::Nrbf {

/// Read-only views that let one typed decoder take records out of either the generic model or
/// a parsed Document. Both offer the same members.

struct RawPrimitive {
    PrimitiveType type;
    // In the model a negative number is zero-extended from its own width: an SByte of -1 is 0xFF
    // here, so the type is needed to recover the sign.
    std::uint64_t bits;
};

// Value and class views return each other, so Class() and Array() are only declared in the value
// view and get their bodies once these types are complete.
class ModelClass;
class ModelArray;

class ModelValue {
public:
    // Keeps the address of its argument, so a temporary Value must not be passed if the view is
    // used after that expression.
    explicit ModelValue(const Value& value) : value_(&value) {}
    bool IsNull() const { return value_->IsNull(); }
    // A value of another kind gives an empty optional here, while AsPrimitive would throw.
    std::optional<RawPrimitive> Primitive() const {
        if (!value_->IsPrimitive()) {
            return std::nullopt;
        }
        return RawPrimitive{value_->AsPrimitive().type, value_->AsPrimitive().bits};
    }
    bool IsString() const { return value_->IsString(); }
    // Throws FormatError through AsString when the value is not a string.
    std::string String() const { return value_->AsString(); }
    bool IsClass() const { return value_->IsClass(); }
    bool IsArray() const { return value_->IsArray(); }
    inline ModelClass Class() const;
    inline ModelArray Array() const;
    std::string Describe() const { return value_->Describe(); }

private:
    const Value* value_;
};

class ModelClass {
public:
    explicit ModelClass(const ClassObject& object) : object_(&object) {}
    // Objects that share one layout give the same key, so a member index found for one of them
    // holds for the others. Equal layouts stored at different addresses give different keys.
    const void* Key() const { return &object_->Layout(); }
    std::string_view Name() const { return object_->Name(); }
    std::string_view Library() const { return object_->Library(); }
    // An empty result means the layout has no such member. A member that exists but holds null
    // comes back as a view whose IsNull() is true.
    std::optional<ModelValue> Find(std::string_view member) const {
        const Value* found = object_->Find(member);
        return found ? std::optional<ModelValue>(ModelValue(*found)) : std::nullopt;
    }
    std::optional<std::size_t> IndexOf(std::string_view member) const {
        return object_->Layout().IndexOf(member);
    }
    ModelValue At(std::size_t i) const { return ModelValue(object_->ValueAt(i)); }

private:
    const ClassObject* object_;
};

class ModelArray {
public:
    explicit ModelArray(const ArrayObject& array) : array_(&array) {}
    std::size_t Rank() const { return array_->lengths.size(); }
    std::size_t Size() const { return array_->Size(); }
    ModelValue At(std::size_t i) const { return ModelValue(array_->At(i)); }

private:
    const ArrayObject* array_;
};

// Both functions are marked inline where they are declared, which lets several source files
// include this header.
ModelClass ModelValue::Class() const {
    return ModelClass(value_->AsClass());
}
ModelArray ModelValue::Array() const {
    return ModelArray(value_->AsArray());
}

class DocClass;
class DocArrayView;

class DocValue {
public:
    // The slot is not enough by itself: it refers to a node by index, and that index is looked up
    // in the document's table.
    DocValue(const Document& doc, const DocSlot& slot) : doc_(&doc), slot_(&slot) {}
    static DocValue Root(const Document& doc) { return {doc, doc.rootSlot}; }

    bool IsNull() const { return slot_->kind == SlotKind::Null; }
    std::optional<RawPrimitive> Primitive() const {
        if (slot_->kind != SlotKind::Primitive) {
            return std::nullopt;
        }
        return RawPrimitive{slot_->primitive, slot_->bits};
    }
    bool IsString() const { return Is(NodeKind::String); }
    // Ask IsString() first, because Node() reads the slot's node index without looking at its
    // kind.
    std::string String() const { return std::string(Node().text); }
    bool IsClass() const { return Is(NodeKind::Class); }
    bool IsArray() const { return Is(NodeKind::Array); }
    inline DocClass Class() const;
    inline DocArrayView Array() const;
    std::string Describe() const {
        if (IsNull()) {
            return "null";
        }
        // Null and primitive slots are dealt with before the node tests, and a node that is
        // neither a string nor a class is reported as an array.
        if (slot_->kind == SlotKind::Primitive) {
            return std::string(PrimitiveName(slot_->primitive));
        }
        if (IsString()) {
            return "a string";
        }
        if (IsClass()) {
            return "an object of " + std::string(doc_->LayoutOf(Node()).name);
        }
        return "an array";
    }

private:
    // The slot kind is tested first so that Node() is reached only when the slot really refers to
    // a node.
    bool Is(NodeKind kind) const { return slot_->kind == SlotKind::Node && Node().kind == kind; }
    const DocNode& Node() const { return doc_->nodes[slot_->node]; }

    const Document* doc_;
    const DocSlot* slot_;  // the document's tables do not change once parsed
};

class DocClass {
public:
    DocClass(const Document& doc, const DocNode& node)
        : doc_(&doc), node_(&node), layout_(&doc.LayoutOf(node)) {}
    // Plays the same part as the key in ModelClass: nodes with the same layout entry share it.
    const void* Key() const { return layout_; }
    std::string_view Name() const { return layout_->name; }
    std::string_view Library() const { return layout_->library; }
    std::optional<DocValue> Find(std::string_view member) const {
        const auto index = IndexOf(member);
        return index ? std::optional<DocValue>(At(*index)) : std::nullopt;
    }
    std::optional<std::size_t> IndexOf(std::string_view member) const {
        // Members are searched in layout order and the first match wins. With members "hp" and
        // "gold", "gold" gives 1, which is also the index At expects.
        for (std::uint32_t i = 0; i < layout_->memberCount; ++i) {
            if (doc_->MemberOf(*layout_, i).name == member) {
                return i;
            }
        }
        return std::nullopt;
    }
    DocValue At(std::size_t i) const {
        return DocValue(*doc_, doc_->SlotOf(*node_, static_cast<std::uint32_t>(i)));
    }

private:
    const Document* doc_;
    const DocNode* node_;
    const DocLayout* layout_;
};

class DocArrayView {
public:
    DocArrayView(const Document& doc, const DocNode& node) : doc_(&doc), node_(&node) {}
    std::size_t Rank() const { return doc_->arrays[node_->array].rank; }
    std::size_t Size() const { return node_->slotCount; }
    DocValue At(std::size_t i) const {
        return DocValue(*doc_, doc_->SlotOf(*node_, static_cast<std::uint32_t>(i)));
    }

private:
    const Document* doc_;
    const DocNode* node_;
};

DocClass DocValue::Class() const {
    return DocClass(*doc_, Node());
}
DocArrayView DocValue::Array() const {
    return DocArrayView(*doc_, Node());
}

}  // namespace Veltro::SaveSystem::Nrbf

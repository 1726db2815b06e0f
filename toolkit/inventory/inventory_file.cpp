/*
 * Converts an inventory to and from the object tree of the NRBF save format. Encoding builds class
 * objects from the shared layouts, with each value list in its layout's member order. Decoding
 * walks the tree back, checks the class name and library of the inventory, its slots and its
 * items, and returns plain slot contents without touching an Inventory. Each direction keeps an
 * item map for the length of one call, so slots that share an item still share it after a round
 * trip.
 */
#include "toolkit/inventory/inventory_file.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/types.h"

namespace Veltro::InventorySystem {

namespace {

namespace Nrbf = SaveSystem::Nrbf;
using Nrbf::ClassLayout;
using Nrbf::ClassObject;
using Nrbf::FormatError;
using Nrbf::TypeInfo;
using Nrbf::Value;

using LayoutPtr = std::shared_ptr<const ClassLayout>;

TypeInfo GameClass(std::string_view name) {
    return TypeInfo::Class(std::string(name), std::string(Nrbf::kGameLibrary));
}

std::string ArrayOf(std::string_view name) {
    return std::string(name) + "[]";
}

LayoutPtr MakeLayout(std::string_view name, std::vector<Nrbf::MemberInfo> members) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::string(name), std::string(Nrbf::kGameLibrary), std::move(members)});
}

const LayoutPtr& InventoryLayout() {
    // Built on first use and then shared by the objects of this class; the other layouts work the
    // same way.
    static const LayoutPtr layout =
        MakeLayout(kInventoryTypeName, {{"Slots", GameClass(ArrayOf(kSlotTypeName))}});
    return layout;
}

const LayoutPtr& SlotLayout() {
    // EncodeInventory lists a slot's values in this same order and without names, so the two must
    // change together.
    static const LayoutPtr layout =
        MakeLayout(kSlotTypeName, {{"AllowedItems", GameClass(ArrayOf(kItemTypeEnumName))},
                                   {"item", GameClass(kItemTypeName)},
                                   {"amount", TypeInfo::Primitive(Nrbf::PrimitiveType::Int32)}});
    return layout;
}

const LayoutPtr& ItemLayout() {
    // Name comes before Id, matching the pair that ItemEncoder builds.
    static const LayoutPtr layout = MakeLayout(
        kItemTypeName,
        {{"Name", TypeInfo::String()}, {"Id", TypeInfo::Primitive(Nrbf::PrimitiveType::Int32)}});
    return layout;
}

const LayoutPtr& ItemTypeLayout() {
    // An enum value is stored as a class with one integer field; value__ is the name .NET gives to
    // that field.
    static const LayoutPtr layout = MakeLayout(
        kItemTypeEnumName, {{"value__", TypeInfo::Primitive(Nrbf::PrimitiveType::Int32)}});
    return layout;
}

// Used for the inventory, its slots and its items. Enum values are built in EncodeAllowed instead,
// because they pass true as the last argument.
Value Reference(const LayoutPtr& layout, std::vector<Value> values) {
    return Value::Class(std::make_shared<ClassObject>(layout, std::move(values), false));
}

Value EncodeAllowed(const std::vector<ItemType>& allowed) {
    std::vector<Value> elements;
    for (const ItemType type : allowed) {
        const Value underlying = Value::Int32(static_cast<std::int32_t>(type));
        elements.push_back(Value::Class(
            std::make_shared<ClassObject>(ItemTypeLayout(), std::vector<Value>{underlying}, true)));
    }
    // An empty list still gives an array with no elements, not a null.
    return Value::Array(
        Nrbf::ArrayObject::Single(GameClass(kItemTypeEnumName), std::move(elements)));
}

// One model object per Item, so an item held by several slots is written once.
class ItemEncoder {
public:
    Value Encode(const ItemPtr& item) {
        if (!item) {
            return Value::Null();
        }
        // The key is the item's address, not its content: two slots with the same pointer share
        // one object, while two separate items with equal Name and Id get one each.
        auto [it, added] = known_.try_emplace(item.get());
        if (added) {
            it->second =
                Reference(ItemLayout(), {Value::String(item->Name), Value::Int32(item->Id)});
        }
        return it->second;
    }

private:
    // Raw pointers serve as keys because the encoder lives only inside EncodeInventory, while the
    // inventory's slots hold the items.
    std::unordered_map<const Item*, Value> known_;
};

const ClassObject& ExpectClass(const Value& value, std::string_view name) {
    if (!value.IsClass()) {
        throw FormatError("expected " + std::string(name) + " but the stream holds " +
                          value.Describe());
    }
    const ClassObject& object = value.AsClass();
    // Name and library must both match, so a class of the same name from another library is
    // refused.
    if (object.Name() != name) {
        throw FormatError("expected " + std::string(name) + " but the stream holds " +
                          object.Name());
    }
    if (object.Library() != Nrbf::kGameLibrary) {
        throw FormatError("expected " + std::string(name) + " from library \"" +
                          std::string(Nrbf::kGameLibrary) + "\" but the stream holds it from \"" +
                          object.Library() + "\"");
    }
    return object;
}

// Gives every Item object of the stream one shared Item, as the stream shares it.
class ItemDecoder {
public:
    ItemPtr Decode(const Value& value) {
        if (value.IsNull()) {
            // A null reference becomes an empty item, so decoded slots hold no null pointer.
            return MakeEmptyItem();
        }
        const ClassObject& object = ExpectClass(value, kItemTypeName);
        auto [it, added] = known_.try_emplace(&object);
        if (added) {
            // If Read throws, a null entry stays in the map, but the exception ends the whole
            // decode before it can be returned.
            it->second = Read(object);
        }
        return it->second;
    }

private:
    static ItemPtr Read(const ClassObject& object) {
        // Starting from an empty item lets a null name keep the default.
        auto item = MakeEmptyItem();
        const Value& name = object.Member("Name");
        if (!name.IsNull()) {
            item->Name = name.AsString();
        }
        item->Id = object.Member("Id").AsInt32();
        return item;
    }

    std::unordered_map<const ClassObject*, ItemPtr> known_;
};

SlotContents DecodeSlot(const Value& value, ItemDecoder& items) {
    // A null slot still yields an entry, which keeps the later slots at their own indices.
    if (value.IsNull()) {
        return {MakeEmptyItem(), 0};
    }
    const ClassObject& slot = ExpectClass(value, kSlotTypeName);
    // Only the kind of this member is checked. Its elements are not read, because the result
    // carries just the item and the amount.
    const Value& allowed = slot.Member("AllowedItems");
    if (!allowed.IsNull() && !allowed.IsArray()) {
        throw FormatError("AllowedItems: expected an array, found " + allowed.Describe());
    }
    return {items.Decode(slot.Member("item")), slot.Member("amount").AsInt32()};
}

const Nrbf::ArrayObject* SlotArray(const ClassObject& inventory) {
    const Value& slots = inventory.Member("Slots");
    // Null is a valid state and is reported as nullptr; a value of the wrong kind or with another
    // number of dimensions throws.
    if (slots.IsNull()) {
        return nullptr;
    }
    if (!slots.IsArray() || slots.AsArray().lengths.size() != 1) {
        throw FormatError("Slots: expected a one-dimensional array, found " + slots.Describe());
    }
    return &slots.AsArray();
}

}  // namespace

Value EncodeInventory(const Inventory& inventory) {
    // One encoder serves all slots; a new one for each slot would write a shared item several
    // times.
    ItemEncoder items;
    std::vector<Value> slots;
    slots.reserve(inventory.Slots.size());
    for (const InventorySlot& slot : inventory.Slots) {
        slots.push_back(
            Reference(SlotLayout(), {EncodeAllowed(slot.AllowedItems), items.Encode(slot.item),
                                     Value::Int32(slot.amount)}));
    }
    return Reference(
        InventoryLayout(),
        {Value::Array(Nrbf::ArrayObject::Single(GameClass(kSlotTypeName), std::move(slots)))});
}

std::vector<SlotContents> DecodeInventory(const Value& root) {
    const Nrbf::ArrayObject* slots = SlotArray(ExpectClass(root, kInventoryTypeName));
    std::vector<SlotContents> contents;
    if (slots == nullptr) {
        return contents;
    }
    // Declared outside the loop for the same reason: its map must span all slots to restore shared
    // items.
    ItemDecoder items;
    contents.reserve(slots->Size());
    for (std::size_t i = 0; i < slots->Size(); ++i) {
        try {
            contents.push_back(DecodeSlot(slots->At(i), items));
        } catch (const FormatError& error) {
            // Adds the zero-based index, so a fault in the third slot reads "inventory slot 2:
            // ...". Exceptions of other types pass through without it.
            throw FormatError("inventory slot " + std::to_string(i) + ": " + error.what());
        }
    }
    return contents;
}

}  // namespace Veltro::InventorySystem

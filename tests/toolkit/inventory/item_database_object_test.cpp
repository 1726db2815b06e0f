/*
 * Checks how item definitions get their ids, how items are made from them, and how both load from
 * JSON assets. A definition's id is its index in the database's list, given when the database is
 * edited or loaded, and items made from it carry that id. The asset tests write a small folder and
 * load it through the registry, which turns names in the JSON into pointers between the loaded
 * objects.
 */
#include "toolkit/inventory/item_database_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/ref.h"
#include "support/temp_folder.h"
#include "tests/toolkit/inventory/inventory_fixture.h"

namespace {

using namespace InventoryTest;

TEST(ItemDatabaseObject, EditingNumbersEveryDefinitionByItsPlace) {
    Shop shop;
    // The null entry keeps its place, so the apple gets id 2 and not 1.
    shop.database.ItemObjects = {&shop.potion, nullptr, &shop.apple};
    shop.database.OnEdited();
    EXPECT_EQ(shop.potion.data->Id, 0);
    EXPECT_EQ(shop.apple.data->Id, 2);
    // Entry hands back the null of an empty place, while At throws; a place outside the list gives
    // a different exception from an empty one.
    EXPECT_EQ(shop.database.Entry(1), nullptr);
    EXPECT_THROW(shop.database.At(1), Engine::MissingReferenceError);
    EXPECT_THROW(shop.database.At(3), std::out_of_range);
    EXPECT_THROW(shop.database.At(-1), std::out_of_range);
}

TEST(ItemObject, CreateItemMakesAFreshItemNamedAfterTheDefinition) {
    Shop shop;
    const ItemPtr first = shop.sword.CreateItem();
    const ItemPtr second = shop.sword.CreateItem();
    EXPECT_EQ(first->Name, "Sword");
    EXPECT_EQ(first->Id, 1);
    EXPECT_NE(first, second);
    // An item must not share the definition's own data, or changing one item would change the
    // definition.
    EXPECT_NE(first, shop.sword.data);

    const ItemObject fresh;
    EXPECT_EQ(fresh.data->Id, -1);
}

void WriteAsset(const TempFolder& folder, const std::string& file, const std::string& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is loaded.
    std::ofstream(folder.Path() / file) << json;
}

TEST(InventoryAssets, LoadFromAssetFilesWithTheirReferencesResolved) {
    TempFolder folder;
    WriteAsset(folder, "a_apple.json",
               R"({"kind": "item", "name": "Apple", "stackable": true, "type": "Food",
                   "description": "Crisp."})");
    WriteAsset(folder, "b_sword.json", R"({"kind": "item", "name": "Sword", "type": "Monster"})");
    // References use the "name" field, not the file name. Sword is listed first, so it gets id 0
    // and Apple id 1, although the apple's file sorts first.
    WriteAsset(folder, "c_items.json",
               R"({"kind": "itemDatabase", "name": "Items", "ItemObjects": ["Sword", "Apple"]})");
    WriteAsset(folder, "d_bag.json",
               R"({"kind": "inventory", "name": "Bag", "savePath": "/bag.inv",
                   "database": "Items", "slots": [{"AllowedItems": ["Food", "Monster"]}, {}]})");
    Engine::AssetRegistry registry;
    registry.RegisterKind<ItemObject>("item");
    registry.RegisterKind<ItemDatabaseObject>("itemDatabase");
    registry.RegisterKind<InventoryObject>("inventory");
    registry.LoadFolder(folder.Path());

    const auto& apple = registry.Get<ItemObject>("Apple");
    EXPECT_TRUE(apple.stackable);
    EXPECT_EQ(apple.type, ItemType::Food);
    EXPECT_EQ(apple.description, "Crisp.");
    EXPECT_EQ(apple.data->Id, 1);
    EXPECT_EQ(registry.Get<ItemObject>("Sword").data->Id, 0);

    const auto& bag = registry.Get<InventoryObject>("Bag");
    EXPECT_EQ(bag.savePath, "/bag.inv");
    // Comparing addresses shows that the bag uses the registry's own database and not a copy.
    EXPECT_EQ(bag.database, &registry.Get<ItemDatabaseObject>("Items"));
    ASSERT_EQ(bag.GetSlots().size(), 2u);
    EXPECT_EQ(bag.GetSlots()[0].AllowedItems,
              (std::vector<ItemType>{ItemType::Food, ItemType::Monster}));
    EXPECT_TRUE(bag.GetSlots()[1].AllowedItems.empty());
}

TEST(InventoryAssets, AnUnknownItemTypeIsAnAssetError) {
    ItemObject item;
    EXPECT_THROW(item.LoadFields(nlohmann::json{{"type", "Vegetable"}}), Engine::AssetError);
}

}  // namespace

/*
 * Builds assets from JSON files and keeps them in a map that owns them by name. The kind in a file
 * picks a factory, so kinds must be registered before loading; the new object reads its own fields
 * and is inserted. References are resolved in a second pass over the whole map. Errors on the way
 * are rethrown as AssetError with the file in front.
 */
#include "engine/core/data_asset.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace Engine {

DataAsset& AssetRegistry::GetAny(const std::string& assetName) const {
    auto it = assets_.find(assetName);
    if (it == assets_.end())
        throw AssetError("no asset named \"" + assetName + "\"");
    return *it->second;
}

DataAsset& AssetRegistry::Insert(std::unique_ptr<DataAsset> asset) {
    // Copied because the asset is moved into the emplace call, while the duplicate message still
    // needs its name.
    const std::string key = asset->name;
    auto [it, inserted] = assets_.emplace(key, std::move(asset));
    if (!inserted)
        throw AssetError("two assets are named \"" + key + "\"");
    return *it->second;
}

DataAsset& AssetRegistry::LoadJson(const nlohmann::json& document, const std::string& origin) {
    // The order matters: the const operator[] requires an object that holds the key, so both
    // contains tests come before the type tests.
    if (!document.is_object() || !document.contains("kind") || !document.contains("name") ||
        !document["kind"].is_string() || !document["name"].is_string()) {
        throw AssetError(origin + ": an asset needs a string \"kind\" and \"name\"");
    }
    const std::string kind = document["kind"].get<std::string>();
    auto factory = factories_.find(kind);
    if (factory == factories_.end())
        throw AssetError(origin + ": unknown asset kind " + kind);
    std::unique_ptr<DataAsset> asset = factory->second();
    // Set before Insert, which takes the map key from it.
    asset->name = document["name"].get<std::string>();
    asset->origin = origin;
    try {
        asset->LoadFields(document);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(origin + ": " + error.what());
    } catch (const AssetError& error) {
        // An authored value out of its range: the message names the field, this the file.
        throw AssetError(origin + ": " + error.what());
    }
    try {
        return Insert(std::move(asset));
    } catch (const AssetError& error) {
        // A second asset of the same name: the file that brought it is the one to mend.
        throw AssetError(origin + ": " + error.what());
    }
}

void AssetRegistry::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw AssetError("cannot open asset file " + file.string());
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(file.string() + ": " + error.what());
    }
    LoadJson(document, file.string());
    // Covers the whole registry, so assets from earlier loads have Resolve called again.
    ResolveAll();
}

void AssetRegistry::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the load order, and so which of
    // two equal names is reported, repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        if (!in)
            throw AssetError("cannot open asset file " + file.string());
        try {
            LoadJson(nlohmann::json::parse(in), file.string());
        } catch (const nlohmann::json::exception& error) {
            // Only parse errors arrive here; an AssetError from LoadJson already names the file
            // and passes through.
            throw AssetError(file.string() + ": " + error.what());
        }
    }
    // Waits for the last file, so that an asset in a.json can refer to one in b.json.
    ResolveAll();
}

void AssetRegistry::ResolveAll() {
    // Not a structured binding: clang before 16 (the browser build's) cannot capture one.
    for (auto& entry : assets_) {
        DataAsset& asset = *entry.second;
        NamingItsFile(asset, [&] { asset.Resolve(*this); });
    }
}

void AssetRegistry::NamingItsFile(const DataAsset& asset, const std::function<void()>& step) {
    // An asset without a file has nothing to add, so its errors leave unchanged. With a file,
    // exceptions other than the three caught below also pass as they are.
    if (asset.origin.empty())
        return step();
    try {
        step();
    } catch (const AssetError& error) {
        throw AssetError(asset.origin + ": " + error.what());
    } catch (const MissingReferenceError& error) {
        throw AssetError(asset.origin + ": " + error.what());
    } catch (const MissingTemplateError& error) {
        throw AssetError(asset.origin + ": " + error.what());
    }
}

}  // namespace Engine

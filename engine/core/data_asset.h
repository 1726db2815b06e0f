#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class AssetRegistry;

/// A missing asset, an asset of another kind than asked for, or a malformed asset file.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of the shared, long-lived assets (stats, levels, presets, sounds, palettes). Assets are
/// owned by the application's registry, never by a scene, so scene loads keep their state.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    std::string name;
    /// The file the asset was read from, for messages about it; empty for an asset made in code.
    std::string origin;

    /// Reads the authored fields. Called once, before any Resolve.
    virtual void LoadFields(const nlohmann::json& fields) { (void)fields; }
    /// Looks up the other assets this one names; called once after every asset is loaded.
    virtual void Resolve(AssetRegistry& registry) { (void)registry; }
};

/// Owns the data assets by name. Asset files are JSON objects with a "kind" and a "name"; each
/// kind is registered with the class that reads it.
class AssetRegistry {
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    template <class T>
    void RegisterKind(const std::string& kind) {
        factories_[kind] = [] { return std::make_unique<T>(); };
    }

    /// Adds an asset made in code. Throws AssetError when the name is taken.
    template <class T>
    T& Add(const std::string& assetName) {
        auto asset = std::make_unique<T>();
        asset->name = assetName;
        T& ref = *asset;
        Insert(std::move(asset));
        return ref;
    }

    /// Loads one asset file, or every *.json file of a folder in name order, then resolves the
    /// references of everything loaded.
    void LoadFile(const std::filesystem::path& file);
    void LoadFolder(const std::filesystem::path& folder);
    void ResolveAll();

    /// The asset of that name; throws AssetError when missing or of another type.
    template <class T>
    T& Get(const std::string& assetName) const {
        DataAsset& asset = GetAny(assetName);
        if (auto* typed = dynamic_cast<T*>(&asset))
            return *typed;
        throw AssetError("asset \"" + assetName + "\" is not of the requested kind");
    }
    template <class T>
    T* Find(const std::string& assetName) const {
        auto it = assets_.find(assetName);
        return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    /// Every asset of type T, in name order.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& [key, asset] : assets_) {
            if (auto* typed = dynamic_cast<T*>(asset.get()))
                found.push_back(typed);
        }
        return found;
    }

    DataAsset& GetAny(const std::string& assetName) const;
    std::size_t Count() const { return assets_.size(); }

    /// Runs `step` on `asset`; an AssetError, MissingReferenceError or MissingTemplateError it
    /// throws is thrown again as an AssetError that names the file the asset came from.
    static void NamingItsFile(const DataAsset& asset, const std::function<void()>& step);

private:
    DataAsset& Insert(std::unique_ptr<DataAsset> asset);
    DataAsset& LoadJson(const nlohmann::json& document, const std::string& origin);

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
};

}  // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/data_asset.h"

namespace Veltro::Extensions {

/// Copies of data assets, and the editor's save marks (which do nothing in the running game).
class DataAssetExtensions {
public:
    DataAssetExtensions() = delete;

    /// "Clone: no data asset to copy; a default object of type {0} is returned", with {0} the
    /// type's name.
    static constexpr std::string_view kMissingMessage =
        "Clone: no data asset to copy; a default object of type {0} is returned";

    /// An independent copy of `asset` with the source's name (no marker of being a copy). The
    /// caller owns it; it is not in any registry. For a missing asset, logs kMissingMessage as
    /// an error and returns a new T with default fields.
    template <class T>
    static std::unique_ptr<T> Clone(const T* asset) {
        static_assert(std::is_base_of_v<Engine::DataAsset, T>, "Clone copies data assets");
        static_assert(std::is_copy_constructible_v<T>, "Clone needs a copyable asset type");
        if (asset == nullptr) {
            LogMissing(TypeName(typeid(T)));
            return std::make_unique<T>();
        }
        auto copy = std::make_unique<T>(*asset);
        copy->name = asset->name;
        return copy;
    }

    static void SetForSave(const Engine::DataAsset* asset) { (void)asset; }
    static void SaveAssets(const Engine::DataAsset* asset) { (void)asset; }

    /// The readable (demangled) name of a type, as the missing-asset message shows it.
    static std::string TypeName(const std::type_info& type);

private:
    static void LogMissing(const std::string& typeName);
};

}  // namespace Veltro::Extensions

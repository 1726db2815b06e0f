/*
 * Reads level names from an asset's fields, keeping the current list when "list" is absent.
 */
#include "toolkit/managers/level_list.h"

#include <nlohmann/json.hpp>

void LevelList::LoadFields(const nlohmann::json& fields) {
    if (!fields.contains("list"))
        return;
    const nlohmann::json& names = fields.at("list");
    if (!names.is_array())
        throw Engine::AssetError("level list \"" + name + "\": \"list\" must be an array");
    // Names gather here first, so a bad entry partway through leaves the previous list intact.
    std::vector<std::string> read;
    for (const nlohmann::json& entry : names) {
        if (!entry.is_string())
            throw Engine::AssetError("level list \"" + name + "\": every entry must be a name");
        read.push_back(entry.get<std::string>());
    }
    list = std::move(read);
}

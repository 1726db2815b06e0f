/*
 * Gives tests a scratch folder and can redirect the engine's data path to it; ScopedDataFolder
 * restores the old path before its folder member is deleted.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/paths.h"
#include "toolkit/save/save_files.h"

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter separates folders
    // within one.
    const std::string leaf =
        "munchfire-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    path_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // This overload reports failure through the code instead of throwing out of a destructor.
    std::filesystem::remove_all(path_, ignored);
}

ScopedDataFolder::ScopedDataFolder() : previous_(Engine::Paths::PersistentDataPath()) {
    // A new data folder is a new run as far as the save files are concerned.
    Veltro::SaveSystem::SaveFiles::Reset();
    Engine::Paths::SetPersistentDataPath(folder_.Path());
}

ScopedDataFolder::~ScopedDataFolder() {
    Veltro::SaveSystem::SaveFiles::Reset();
    Engine::Paths::SetPersistentDataPath(previous_);
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

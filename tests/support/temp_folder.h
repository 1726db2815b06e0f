#pragma once

#include <filesystem>
#include <string>

/// The whole of a file as bytes; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

/// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Points the persistent data folder at a fresh temporary folder for the life of the object and
/// puts the previous folder back afterwards; either way the save files' run state starts over.
class ScopedDataFolder {
public:
    ScopedDataFolder();
    ~ScopedDataFolder();
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
    std::string previous_;
};

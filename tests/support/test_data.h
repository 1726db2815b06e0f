#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The files committed under tests/data. Both throw std::runtime_error naming the file when it is
/// missing or unreadable, so that a test without its data fails with that one message instead of
/// passing on nothing or crashing on an empty buffer.
namespace TestData {

/// The path of `relative` (for example "nrbf/levels.bin") after checking that it can be read.
std::filesystem::path File(std::string_view relative);
/// The whole file's bytes.
std::string Read(std::string_view relative);

}  // namespace TestData

#pragma once

#include <stdexcept>

namespace Veltro::SaveSystem::Nrbf {

/// A stream that is damaged, truncated, hostile or of another type than the caller expects.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Veltro::SaveSystem::Nrbf

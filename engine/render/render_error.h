#pragma once

#include <stdexcept>

namespace Engine {

/// The graphics platform failed: no video device, no OpenGL 3.3, a shader that does not build,
/// an image that cannot be written.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// No display to open a window on: SDL found only a driver whose windows nobody sees.
class NoDisplayError : public RenderError {
public:
    using RenderError::RenderError;
};

}  // namespace Engine

#pragma once

#include "engine/render/image.h"

namespace Engine {
class Window;
}

namespace App {

/// The game's icon as the window shows it: packaging/munchfire.svg drawn at 64 x 64 pixels at
/// build time. Empty in the browser, whose page has an icon of its own.
Engine::Image WindowIconImage();

/// Gives the window that icon, for its title bar and the desktop's task switcher.
void SetWindowIcon(Engine::Window& window);

}  // namespace App

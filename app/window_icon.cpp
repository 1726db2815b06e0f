/*
 * Turns PNG data compiled into the program into the window's icon; browser builds include neither
 * data nor decoder and give an empty image.
 */
#include "app/window_icon.h"

#include "engine/render/gl/window.h"

#if !defined(__EMSCRIPTEN__)
#include "app/window_icon_png.h"
#include "engine/render/png_reader.h"
#endif

namespace App {

Engine::Image WindowIconImage() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    return Engine::DecodePng(kWindowIconPng);
#endif
}

void SetWindowIcon(Engine::Window& window) {
    window.Icon(WindowIconImage());
}

}  // namespace App

#pragma once

// Internal to the renderer: the OpenGL entry points. The desktop loads them through epoxy (which
// serves both desktop OpenGL 3.3 and OpenGL ES 3 contexts); the browser build links WebGL 2
// through emscripten's OpenGL ES 3.0 headers. Include this before anything that pulls in GL/gl.h.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

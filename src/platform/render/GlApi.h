#pragma once
// The OpenGL entry points the renderer draws with: libepoxy's loader on the desktop, the
// browser's WebGL 2 (OpenGL ES 3.0) in the web build. The renderer keeps to the ES 3.0 subset
// either way, so one set of calls serves both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

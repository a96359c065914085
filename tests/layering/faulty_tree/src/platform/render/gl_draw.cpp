// The platform layer may use SDL and OpenGL.
#include <SDL.h>
#include <epoxy/gl.h>
#include "platform/engine/leak.h"
void Draw() { glFinish(); SDL_GL_SwapWindow(nullptr); }

/*
 * Expands the header's function list into one SDL lookup per entry, so a table is handed back
 * complete or not at all.
 */
#include "platform/render/gl_api.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace plat::gl {

Api load() {
    Api api;
#define OV_GL_LOAD(type, name)                                            \
    api.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!api.name) throw std::runtime_error("OpenGL function gl" #name " is not available");
    OV_GL_FUNCTIONS(OV_GL_LOAD)
#undef OV_GL_LOAD
    return api;
}

}  // namespace plat::gl

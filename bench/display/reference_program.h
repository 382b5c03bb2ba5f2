#pragma once
// What the reference GL programs share: the smallest textured shader for
// the renderer's vertices, and their layout in a vertex array.

#include "platform/render/gl_api.h"

namespace bench {

// Compiled and linked, with its content size and texture unit set; raises
// std::runtime_error when the driver refuses it.
GLuint buildReferenceProgram(const plat::gl::Api& gl, int contentWidth, int contentHeight);
// plat::Vertex as attributes 0 (position), 1 (uv), 2 (colour) of the bound
// vertex array, read from the bound array buffer.
void describeVertices(const plat::gl::Api& gl);

}  // namespace bench

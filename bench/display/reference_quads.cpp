/*
 * Draws a list of textured quads into an offscreen texture and blocks until GL has finished. The
 * constructor makes everything that stays the same between frames, including the indices, so a
 * frame uploads only its vertices. The vertex array ties the two buffers and the layout together,
 * and drawing relies on that.
 */
#include "bench/display/reference_quads.h"

#include "bench/display/reference_program.h"

#include <initializer_list>

namespace bench {

ReferenceQuads::ReferenceQuads(int width, int height, const std::vector<std::uint8_t>& texture, int textureWidth,
                               int textureHeight, int maxQuads)
    : gl_(plat::gl::load()),
      width_(width),
      height_(height) {
    auto& gl = gl_;
    program_ = buildReferenceProgram(gl, width, height);
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so drawing never binds the index buffer again.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    describeVertices(gl);
    // The index list never changes: upload it once (the display list's corner order).
    std::vector<GLuint> indices;
    for (GLuint q = 0; q < static_cast<GLuint>(maxQuads); ++q) {
        // Two triangles share corners 1 and 2: quad 1 gives 4, 5, 6 and 6, 5, 7.
        for (GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + corner);
    }
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                  GL_STATIC_DRAW);

    auto makeTexture = [&](int w, int h, const void* pixels) {
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Only level 0 exists, and the default minifying filter needs mipmaps, without which the
        // texture would be incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return name;
    };
    // Null pixels reserve storage with undefined contents; each draw clears it first.
    target_ = makeTexture(width, height, nullptr);
    texture_ = makeTexture(textureWidth, textureHeight, texture.data());
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ReferenceQuads::~ReferenceQuads() {
    auto& gl = gl_;
    gl.DeleteFramebuffers(1, &fbo_);
    GLuint textures[2] = {target_, texture_};
    gl.DeleteTextures(2, textures);
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteBuffers(1, &ibo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteProgram(program_);
}

void ReferenceQuads::drawAndFinish(const std::vector<plat::Vertex>& quads) {
    auto& gl = gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.Viewport(0, 0, width_, height_);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    // The source factor of one expects colours already multiplied by their alpha.
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(program_);
    gl.BindVertexArray(vao_);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the buffer's storage under the same name, so the layout recorded in the vertex
    // array still holds.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(plat::Vertex)), quads.data(),
                  GL_STREAM_DRAW);
    // Eight vertices make 8 / 4 * 6 = 12 indices. The quad count must not exceed the constructor's
    // maxQuads, or the draw reads past the index buffer.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    // Waits for the drawing itself, so a caller's timing covers more than issuing the commands.
    gl.Finish();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench

#include "bench/display/reference_quads.h"

#include <cstddef>
#include <stdexcept>

namespace bench {

namespace {

const char* kVertex = R"(#version 330 core
in vec2 aPos;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uContent;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uContent * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUV) * vColor; }
)";

GLuint compile(const plat::gl::Api& gl, GLenum kind, const char* source) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("the reference shader does not compile");
    return shader;
}

}  // namespace

ReferenceQuads::ReferenceQuads(int width, int height, const std::vector<std::uint8_t>& texture, int textureWidth,
                               int textureHeight, int maxQuads)
    : gl_(plat::gl::load()),
      width_(width),
      height_(height) {
    auto& gl = gl_;
    GLuint vs = compile(gl, GL_VERTEX_SHADER, kVertex), fs = compile(gl, GL_FRAGMENT_SHADER, kFragment);
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    gl.BindAttribLocation(program_, 0, "aPos");
    gl.BindAttribLocation(program_, 1, "aUV");
    gl.BindAttribLocation(program_, 2, "aColor");
    gl.LinkProgram(program_);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    gl.UseProgram(program_);
    gl.Uniform2f(gl.GetUniformLocation(program_, "uContent"), float(width), float(height));
    gl.Uniform1i(gl.GetUniformLocation(program_, "uTexture"), 0);

    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, r)));
    // The index list never changes: upload it once (the display list's corner order).
    std::vector<GLuint> indices;
    for (GLuint q = 0; q < static_cast<GLuint>(maxQuads); ++q) {
        for (GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + corner);
    }
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                  GL_STATIC_DRAW);

    auto makeTexture = [&](int w, int h, const void* pixels) {
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return name;
    };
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
    gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(program_);
    gl.BindVertexArray(vao_);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(plat::Vertex)), quads.data(),
                  GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    gl.Finish();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench

/*
 * Builds the GL program that draws textured, vertex-coloured triangles given in content units, and
 * describes the vertex layout it reads. The two meet only in attribute numbers 0, 1 and 2, so a
 * change to one needs the same change in the other. Both act on the current GL context, and
 * building leaves the new program in use.
 */
#include "bench/display/reference_program.h"

#include <cstddef>
#include <stdexcept>

#include "platform/display/canvas.h"

namespace bench {

namespace {

// Maps content units to clip space: with a width of 960, x = 0 gives -1, 480 gives 0 and 960 gives
// 1. Y is not flipped, so y = 0 lands on the target's first row.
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

GLuint buildReferenceProgram(const plat::gl::Api& gl, int contentWidth, int contentHeight) {
    GLuint vs = compile(gl, GL_VERTEX_SHADER, kVertex), fs = compile(gl, GL_FRAGMENT_SHADER, kFragment);
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Locations take effect at link time, so they must be bound before it.
    gl.BindAttribLocation(program, 0, "aPos");
    gl.BindAttribLocation(program, 1, "aUV");
    gl.BindAttribLocation(program, 2, "aColor");
    gl.LinkProgram(program);
    // The shaders are still attached, so GL only marks them and frees them with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    // The uniform calls below write to the program in use.
    gl.UseProgram(program);
    gl.Uniform2f(gl.GetUniformLocation(program, "uContent"), float(contentWidth), float(contentHeight));
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);
    return program;
}

// Each pointer call records the buffer bound at that moment, so bind both the vertex array and its
// buffer first.
void describeVertices(const plat::gl::Api& gl) {
    for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(plat::Vertex),
                           reinterpret_cast<void*>(offsetof(plat::Vertex, r)));
}

}  // namespace bench

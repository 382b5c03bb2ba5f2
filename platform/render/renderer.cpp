#include "platform/render/renderer.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/app/life_token.h"
#include "platform/display/texture.h"
#include "platform/render/driver_allocations.h"
#include "platform/render/gl_api.h"
#include "platform/render/letterbox.h"
#include "platform/render/shaders.h"

namespace plat {

namespace {

std::atomic<std::uint64_t> gNextRendererId{1};

GLuint compile(const gl::Api& gl, GLenum kind, const char* source) {
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

void setBlend(const gl::Api& gl, BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Multiply:
            gl.BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Screen: gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

int filterCode(FilterKind kind) {
    switch (kind) {
        case FilterKind::None: return 0;
        case FilterKind::Brightness: return 1;
        case FilterKind::Grayscale: return 2;
        case FilterKind::Hue: return 3;
    }
    return 0;
}

}  // namespace

struct Renderer::Impl {
    gl::Api gl;
    std::uint64_t id = gNextRendererId++;
    LifeToken life;  // textures free their GL copy only while we live
    std::vector<std::weak_ptr<void>> uploads;  // GL copies still owned by live textures
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, fbo = 0, target = 0, white = 0;
    GLint uContent = -1, uToMask = -1, uTexture = -1, uMask = -1, uUseMask = -1, uFilter = -1, uFilterValue = -1;

    // The run being collected.
    DrawState batch;
    bool batchOpen = false;
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;

    GLuint textureName(const Texture* texture);
    GLuint makeTexture(int w, int h, const std::uint8_t* pixels);
    bool sameRun(const DrawState& s) const {
        return batchOpen && s.texture == batch.texture && s.blend == batch.blend && s.filter == batch.filter &&
               s.filterValue == batch.filterValue && s.mask == batch.mask;
    }
};

GLuint Renderer::Impl::makeTexture(int w, int h, const std::uint8_t* pixels) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint Renderer::Impl::textureName(const Texture* texture) {
    if (!texture) return white;
    Texture::GpuCopy& slot = texture->gpuSlot();
    if (slot.owner != id || !slot.handle) {
        GLuint name = makeTexture(texture->width(), texture->height(), texture->pixels().data());
        auto alive = life.watch();
        auto deleteTexture = gl.DeleteTextures;
        slot.handle = std::shared_ptr<void>(new GLuint(name), [alive, deleteTexture](void* p) {
            auto* n = static_cast<GLuint*>(p);
            if (alive) deleteTexture(1, n);
            delete n;
        });
        slot.owner = id;
        std::erase_if(uploads, [](const std::weak_ptr<void>& u) { return u.expired(); });
        uploads.push_back(slot.handle);
    }
    return *static_cast<GLuint*>(slot.handle.get());
}

Renderer::Renderer(int contentWidth, int contentHeight)
    : impl_(std::make_unique<Impl>()), width_(contentWidth), height_(contentHeight) {
    DriverAllocations driver;  // shader compilation
    auto& s = *impl_;
    s.gl = gl::load();
    auto& gl = s.gl;
    GLuint vs = compile(gl, GL_VERTEX_SHADER, shaders::kVertex);
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, shaders::kFragment);
    s.program = gl.CreateProgram();
    gl.AttachShader(s.program, vs);
    gl.AttachShader(s.program, fs);
    gl.BindAttribLocation(s.program, 0, "aPos");
    gl.BindAttribLocation(s.program, 1, "aUV");
    gl.BindAttribLocation(s.program, 2, "aColor");
    gl.LinkProgram(s.program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(s.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl.GetProgramInfoLog(s.program, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    s.uContent = gl.GetUniformLocation(s.program, "uContent");
    s.uToMask = gl.GetUniformLocation(s.program, "uToMask");
    s.uTexture = gl.GetUniformLocation(s.program, "uTexture");
    s.uMask = gl.GetUniformLocation(s.program, "uMask");
    s.uUseMask = gl.GetUniformLocation(s.program, "uUseMask");
    s.uFilter = gl.GetUniformLocation(s.program, "uFilter");
    s.uFilterValue = gl.GetUniformLocation(s.program, "uFilterValue");

    gl.GenVertexArrays(1, &s.vao);
    gl.BindVertexArray(s.vao);
    gl.GenBuffers(1, &s.vbo);
    gl.GenBuffers(1, &s.ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    s.white = s.makeTexture(1, 1, whitePixel);
    s.target = s.makeTexture(width_, height_, nullptr);
    gl.GenFramebuffers(1, &s.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.target, 0);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the offscreen content target is not complete");
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

Renderer::~Renderer() {
    auto& s = *impl_;
    auto& gl = s.gl;
    // Textures outliving us drop their GL copy now, while the context is here.
    for (auto& upload : s.uploads) {
        if (auto handle = upload.lock()) gl.DeleteTextures(1, static_cast<GLuint*>(handle.get()));
    }
    gl.DeleteFramebuffers(1, &s.fbo);
    GLuint textures[2] = {s.target, s.white};
    gl.DeleteTextures(2, textures);
    gl.DeleteBuffers(1, &s.vbo);
    gl.DeleteBuffers(1, &s.ibo);
    gl.DeleteVertexArrays(1, &s.vao);
    gl.DeleteProgram(s.program);
}

void Renderer::render(const DisplayObject& root, const Color& background) {
    auto& s = *impl_;
    auto& gl = s.gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.Viewport(0, 0, width_, height_);
    gl.ClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    gl.UseProgram(s.program);
    gl.BindVertexArray(s.vao);
    gl.Uniform2f(s.uContent, static_cast<float>(width_), static_cast<float>(height_));
    gl.Uniform1i(s.uTexture, 0);
    gl.Uniform1i(s.uMask, 1);
    current_ = {};
    // A frame that a failing node cut short leaves nothing behind for this one.
    s.vertices.clear();
    s.indices.clear();
    s.batchOpen = false;
    s.batch = {};
    DrawContext ctx;
    ctx.canvas = this;
    root.render(ctx);
    flush();
    s.batchOpen = false;
    s.batch = {};
    last_ = current_;
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                             const std::uint16_t* indices, std::size_t indexCount) {
    auto& s = *impl_;
    if (!s.sameRun(state)) {
        flush();
        s.batch = state;
        s.batchOpen = true;
    }
    auto base = static_cast<GLuint>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) s.indices.push_back(base + indices[i]);
}

void Renderer::flush() {
    auto& s = *impl_;
    auto& gl = s.gl;
    if (s.indices.empty()) return;
    DriverAllocations driver;
    const DrawState& b = s.batch;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, s.textureName(b.texture));
    gl.Uniform1i(s.uUseMask, b.mask ? 1 : 0);
    if (b.mask) {
        const Affine& m = b.mask->toMask;
        const float matrix[9] = {float(m.a), float(m.b), 0, float(m.c), float(m.d), 0, float(m.tx), float(m.ty), 1};
        gl.UniformMatrix3fv(s.uToMask, 1, GL_FALSE, matrix);
        gl.ActiveTexture(GL_TEXTURE1);
        gl.BindTexture(GL_TEXTURE_2D, s.textureName(b.mask->texture.get()));
        gl.ActiveTexture(GL_TEXTURE0);
    }
    gl.Uniform1i(s.uFilter, filterCode(b.filter));
    gl.Uniform1f(s.uFilterValue, b.filterValue);
    setBlend(gl, b.blend);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(GLuint)), s.indices.data(),
                  GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indices.size()), GL_UNSIGNED_INT, nullptr);
    current_.drawCalls++;
    current_.triangles += static_cast<int>(s.indices.size() / 3);
    s.vertices.clear();
    s.indices.clear();
}

void Renderer::present(int drawableWidth, int drawableHeight) {
    auto& gl = impl_->gl;
    Letterbox box = Letterbox::fit(drawableWidth, drawableHeight, width_, height_);
    DriverAllocations driver;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableWidth, drawableHeight);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    // The content target is drawn top row first; flip it into the window.
    auto x0 = static_cast<GLint>(box.offsetX), y0 = static_cast<GLint>(box.offsetY);
    auto x1 = static_cast<GLint>(box.offsetX + width_ * box.scale), y1 = static_cast<GLint>(box.offsetY + height_ * box.scale);
    gl.BlitFramebuffer(0, 0, width_, height_, x0, drawableHeight - y0, x1, drawableHeight - y1, GL_COLOR_BUFFER_BIT,
                       GL_LINEAR);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void Renderer::finish() {
    DriverAllocations driver;
    impl_->gl.Finish();
}

std::vector<std::uint8_t> Renderer::readPixels() {
    auto& gl = impl_->gl;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    DriverAllocations driver;
    gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The projection puts content row 0 on target row 0, so rows come top first.
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace plat

/*
 * Draws a display tree into an offscreen texture of the content's size, which is then copied to
 * the window or read back. render() hands itself to the tree as its canvas; drawTriangles() only
 * gathers vertices, indices and batches, and flush() uploads them together and draws each batch
 * that has indices. GL objects, lists and fences live in Impl and are reused from frame to frame.
 * Textures are uploaded when a batch first draws them. The GL context must be current from
 * construction through destruction whenever a method here calls GL.
 */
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

// Ids count up from 1 and are not handed out again, so a texture's copy can be matched to its
// renderer even if a later one sits at the same address.
std::atomic<std::uint64_t> gNextRendererId{1};

// The GL joins the three strings in order, and GLSL wants its version line before the defines. The
// null lengths mean each string ends at its zero byte. On failure the exception carries up to 1023
// characters of the driver's log.
GLuint compile(const gl::Api& gl, GLenum kind, const char* defines, const char* body) {
    GLuint shader = gl.CreateShader(kind);
    const char* parts[3] = {shaders::kVersion, defines, body};
    gl.ShaderSource(shader, 3, parts, nullptr);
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

// Colours are expected already multiplied by their alpha. Half-transparent red arrives as (0.5, 0,
// 0, 0.5), and Normal over white gives (1, 0.5, 0.5). The alpha factors are the same in every
// mode; only the colour factors differ.
void setBlend(const gl::Api& gl, BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal:
            gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Add: gl.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // Source times destination, plus the destination where the source is see-through: opaque
        // pixels give the plain product, and a fully transparent one changes nothing.
        case BlendMode::Multiply:
            gl.BlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // Source plus destination times (1 - source): 0.5 on 0.5 gives 0.75, and the result stays
        // within 1.
        case BlendMode::Screen:
            gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

// What a batch needs of the shader; each case has its own program.
enum Variant { kPlain = 0, kFilter = 1, kMask = 2, kFilterAndMask = 3, kVariants = 4 };

const char* variantDefines(int variant) {
    switch (variant) {
        case kPlain: return "#define FILTER 0\n#define MASK 0\n";
        case kFilter: return "#define FILTER 1\n#define MASK 0\n";
        case kMask: return "#define FILTER 0\n#define MASK 1\n";
        default: return "#define FILTER 1\n#define MASK 1\n";
    }
}

// The number sent as uFilter. It is spelled out instead of cast from the enum, so reordering
// FilterKind cannot change what the shader receives. An unlisted value counts as no filter.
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
    // The GL ignores a uniform set at location -1, so a variant without one of these needs no
    // special case.
    struct Program {
        GLuint id = 0;
        GLint uToMask = -1, uFilter = -1, uFilterValue = -1;
    };
    Program programs[kVariants];
    GLuint inUse = 0;  // the program bound in this frame, 0 before the first batch
    // target is the colour texture attached to fbo, and white is the single pixel bound for
    // batches that have no texture.
    GLuint vao = 0, vbo = 0, ibo = 0, fbo = 0, target = 0, white = 0;
    void buildProgram(int variant, int contentWidth, int contentHeight);

    // Frames the GL may still be working on: each frame waits for the one
    // before last, so at most two are queued however long a run goes (a
    // headless run never swaps, and the driver would queue without end).
    static constexpr int kFramesInFlight = 2;
    // A null entry has nothing to wait for, as in the first two frames.
    GLsync inFlight[kFramesInFlight] = {};
    int frameSlot = 0;
    void waitForFrameSlot();
    void fenceFrame();

    // The frame being collected: every run's triangles go into one vertex
    // and one index list, uploaded once when the frame ends; a batch is a
    // range of the index list drawn with its own state.
    struct Batch {
        // Kept after drawTriangles() returns, so the texture it refers to must last until flush()
        // has drawn the batch.
        DrawState state;
        std::size_t firstIndex = 0, indexCount = 0;
    };
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
    std::vector<GLuint> indices;
    void startFrame();
    void drawBatch(const Batch& batch, Stats& stats);

    GLuint textureName(const Texture* texture);
    GLuint makeTexture(int w, int h, const std::uint8_t* pixels);
    // Only the newest batch is compared, because joining an older one would change the painting
    // order. Runs with states A, B, A stay three batches.
    bool sameRun(const DrawState& s) const {
        if (batches.empty()) return false;
        const DrawState& b = batches.back().state;
        return s.texture == b.texture && s.blend == b.blend && s.filter == b.filter && s.filterValue == b.filterValue &&
               s.mask == b.mask;
    }
};

void Renderer::Impl::waitForFrameSlot() {
    // A reference, so that setting it to null at the end empties the slot. Frame 5 finds frame 3's
    // fence here, as both use slot 0.
    GLsync& fence = inFlight[frameSlot];
    if (!fence) return;
    DriverAllocations driver;
    constexpr GLuint64 kSecondNs = 1'000'000'000;
    // The second is only the length of one wait; the loop goes on until the fence signals or the
    // wait fails. The flush bit sends the fence to the GPU, since waiting on one still queued
    // might never end.
    while (gl.ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecondNs) == GL_TIMEOUT_EXPIRED) {}
    gl.DeleteSync(fence);
    fence = nullptr;
}

void Renderer::Impl::fenceFrame() {
    DriverAllocations driver;
    // Placed after the frame's draw calls, so it signals once they are complete. The slot is empty
    // by now because render() waited on it at the start.
    inFlight[frameSlot] = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl.Flush();  // start drawing this frame while the next one is collected
    frameSlot = (frameSlot + 1) % kFramesInFlight;
}

// Null pixels reserve storage with undefined contents, as for the render target. The new texture
// stays bound on the active unit, so callers must choose the unit first.
GLuint Renderer::Impl::makeTexture(int w, int h, const std::uint8_t* pixels) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Rows have no padding. An alignment of 8 left by other GL code would make a row of 3 pixels,
    // 12 bytes, be read as 16.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default filter for shrinking needs mipmaps; with only level 0 present the texture would
    // count as incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint Renderer::Impl::textureName(const Texture* texture) {
    // Shapes without a texture get the white pixel, so they run through the same programs as
    // textured ones.
    if (!texture) return white;
    Texture::GpuCopy& slot = texture->gpuSlot();
    // A copy made by another renderer counts as none, since its name need not mean anything in our
    // context.
    if (slot.owner != id || !slot.handle) {
        GLuint name = makeTexture(texture->width(), texture->height(), texture->pixels().data());
        texture->releasePixels();  // the GL holds the copy that is drawn
        auto alive = life.watch();
        auto deleteTexture = gl.DeleteTextures;
        // The deleter holds the life watch and the bare GL function, not this, because a texture
        // may outlive the renderer. In that case only the small GLuint is freed here; the
        // destructor has already deleted the GL name.
        slot.handle = std::shared_ptr<void>(new GLuint(name), [alive, deleteTexture](void* p) {
            auto* n = static_cast<GLuint*>(p);
            if (alive) deleteTexture(1, n);
            delete n;
        });
        slot.owner = id;
        // Pruning at each upload keeps the list from growing with textures long gone.
        std::erase_if(uploads, [](const std::weak_ptr<void>& u) { return u.expired(); });
        uploads.push_back(slot.handle);
    }
    return *static_cast<GLuint*>(slot.handle.get());
}

void Renderer::Impl::buildProgram(int variant, int contentWidth, int contentHeight) {
    GLuint vs = compile(gl, GL_VERTEX_SHADER, variantDefines(variant), shaders::kVertex);
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, variantDefines(variant), shaders::kFragment);
    Program& p = programs[variant];
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, vs);
    gl.AttachShader(p.id, fs);
    // Locations take effect at linking, so they are set before it. The same numbers in every
    // variant let one vertex array serve all the programs.
    gl.BindAttribLocation(p.id, 0, "aPos");
    gl.BindAttribLocation(p.id, 1, "aUV");
    gl.BindAttribLocation(p.id, 2, "aColor");
    gl.LinkProgram(p.id);
    // An attached shader is only marked here; the GL drops it once the program itself is deleted.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    p.uToMask = gl.GetUniformLocation(p.id, "uToMask");
    p.uFilter = gl.GetUniformLocation(p.id, "uFilter");
    p.uFilterValue = gl.GetUniformLocation(p.id, "uFilterValue");
    // What never changes is set once: the content size and the texture units.
    gl.UseProgram(p.id);
    gl.Uniform2f(gl.GetUniformLocation(p.id, "uContent"), static_cast<float>(contentWidth),
                 static_cast<float>(contentHeight));
    gl.Uniform1i(gl.GetUniformLocation(p.id, "uTexture"), 0);
    if (variant & kMask) gl.Uniform1i(gl.GetUniformLocation(p.id, "uMask"), 1);
    gl.UseProgram(0);
}

Renderer::Renderer(int contentWidth, int contentHeight)
    : impl_(std::make_unique<Impl>()),
      width_(contentWidth),
      height_(contentHeight) {
    DriverAllocations driver;  // shader compilation
    auto& s = *impl_;
    // Every later GL call goes through this table, so it is filled first, and a context must
    // already be current.
    s.gl = gl::load();
    auto& gl = s.gl;
    // Room for a few thousand quads from the start.
    s.vertices.reserve(16384);
    // At four vertices and six indices a quad, 16384 and 24576 both come to 4096 quads.
    s.indices.reserve(24576);
    s.batches.reserve(256);
    for (int variant = 0; variant < kVariants; ++variant) s.buildProgram(variant, width_, height_);

    gl.GenVertexArrays(1, &s.vao);
    gl.BindVertexArray(s.vao);
    gl.GenBuffers(1, &s.vbo);
    gl.GenBuffers(1, &s.ibo);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // This binding is recorded in the vertex array, so binding the vertex array in render() brings
    // the index buffer back with it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    // Each pointer call records the buffer bound at that moment, so vbo has to be bound first.
    // Refilling vbo later keeps these settings valid.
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
        // lock() fails for a texture already gone, whose deleter has freed the name. Only the GL
        // name is deleted here; the GLuint stays with its handle.
        if (auto handle = upload.lock()) gl.DeleteTextures(1, static_cast<GLuint*>(handle.get()));
    }
    for (GLsync fence : s.inFlight) {
        if (fence) gl.DeleteSync(fence);
    }
    gl.DeleteFramebuffers(1, &s.fbo);
    GLuint textures[2] = {s.target, s.white};
    gl.DeleteTextures(2, textures);
    gl.DeleteBuffers(1, &s.vbo);
    gl.DeleteBuffers(1, &s.ibo);
    gl.DeleteVertexArrays(1, &s.vao);
    for (const auto& program : s.programs) gl.DeleteProgram(program.id);
}

void Renderer::Impl::startFrame() {
    // A frame that a failing node cut short leaves nothing behind for this one.
    vertices.clear();
    indices.clear();
    batches.clear();
}

void Renderer::render(const DisplayObject& root, const Color& background) {
    auto& s = *impl_;
    auto& gl = s.gl;
    // Comes before any new work, so that this frame's fence finds its slot empty.
    s.waitForFrameSlot();
    gl.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    gl.Viewport(0, 0, width_, height_);
    // Multiplied by alpha to match the blending: half-transparent white clears to 0.5 in all four
    // channels.
    gl.ClearColor(background.r * background.a, background.g * background.a, background.b * background.a, background.a);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    // No linked program is 0, so the first batch binds its own whatever other GL code has left in
    // use.
    s.inUse = 0;
    gl.BindVertexArray(s.vao);
    current_ = {};
    s.startFrame();
    DrawContext ctx;
    ctx.canvas = this;
    root.render(ctx);
    flush();
    s.fenceFrame();
    s.startFrame();  // and the batches let go of their masks
    // Reached only when the whole frame went through; after a throw, last_ still holds the
    // previous complete frame's counts.
    last_ = current_;
}

void Renderer::drawTriangles(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                             const std::uint16_t* indices, std::size_t indexCount) {
    auto& s = *impl_;
    // A new batch starts at the present end of the index list with no indices; the count grows
    // below, also when later calls join it.
    if (!s.sameRun(state)) s.batches.push_back({state, s.indices.size(), 0});
    // The lists keep their capacity from frame to frame: once warm this allocates nothing.
    const auto base = static_cast<GLuint>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), vertices, vertices + vertexCount);
    const std::size_t first = s.indices.size();
    s.indices.resize(first + indexCount);
    GLuint* out = s.indices.data() + first;
    // Incoming indices count from this call's first vertex. With 100 vertices already gathered,
    // index 2 becomes 102. The result is 32 bits wide because a frame's joined list may pass 65535
    // vertices.
    for (std::size_t i = 0; i < indexCount; ++i) out[i] = base + indices[i];
    s.batches.back().indexCount += indexCount;
}

// Leaves the lists filled; render() clears them, so a second call within the same frame would draw
// the batches again.
void Renderer::flush() {
    auto& s = *impl_;
    auto& gl = s.gl;
    if (s.indices.empty()) return;
    DriverAllocations driver;
    // The array-buffer binding is not part of the vertex array: other GL code may have moved it.
    gl.BindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // Specifying the whole store anew lets the driver give fresh memory while earlier frames still
    // read the old.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(GLuint)), s.indices.data(),
                  GL_STREAM_DRAW);
    for (const Impl::Batch& batch : s.batches) s.drawBatch(batch, current_);
}

void Renderer::Impl::drawBatch(const Batch& batch, Stats& stats) {
    if (batch.indexCount == 0) return;
    const DrawState& b = batch.state;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, textureName(b.texture));
    const bool filtered = b.filter != FilterKind::None;
    // The variants work as bits: a filter (1) together with a mask (2) picks program 3.
    const Program& program = programs[(filtered ? kFilter : kPlain) | (b.mask ? kMask : kPlain)];
    if (inUse != program.id) {
        gl.UseProgram(program.id);
        inUse = program.id;
    }
    if (b.mask) {
        const Affine& m = b.mask->toMask;
        // Stored by columns, so multiplying it by (x, y, 1) gives a*x + c*y + tx and b*x + d*y +
        // ty.
        const float matrix[9] = {float(m.a), float(m.b), 0, float(m.c), float(m.d), 0, float(m.tx), float(m.ty), 1};
        gl.UniformMatrix3fv(program.uToMask, 1, GL_FALSE, matrix);
        // Unit 1 is made active before textureName(), because an upload there binds its texture
        // and would otherwise replace the batch's own on unit 0.
        gl.ActiveTexture(GL_TEXTURE1);
        gl.BindTexture(GL_TEXTURE_2D, textureName(b.mask->texture.get()));
        gl.ActiveTexture(GL_TEXTURE0);
    }
    if (filtered) {
        gl.Uniform1i(program.uFilter, filterCode(b.filter));
        gl.Uniform1f(program.uFilterValue, b.filterValue);
    }
    setBlend(gl, b.blend);
    // The last argument is a byte offset into the bound index buffer: a batch starting at index 6
    // begins at byte 24.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(batch.firstIndex * sizeof(GLuint)));
    stats.drawCalls++;
    stats.triangles += static_cast<int>(batch.indexCount / 3);
}

void Renderer::present(int drawableWidth, int drawableHeight) {
    auto& gl = impl_->gl;
    Letterbox box = Letterbox::fit(drawableWidth, drawableHeight, width_, height_);
    DriverAllocations driver;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableWidth, drawableHeight);
    gl.ClearColor(0, 0, 0, 1);
    // The copy below covers only the fitted box, so this clear is what paints the bars black.
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->fbo);
    // The content target is drawn top row first; flip it into the window.
    auto x0 = static_cast<GLint>(box.offsetX), y0 = static_cast<GLint>(box.offsetY);
    auto x1 = static_cast<GLint>(box.offsetX + width_ * box.scale),
         y1 = static_cast<GLint>(box.offsetY + height_ * box.scale);
    // GL counts rows from the bottom. At a height of 600 the target runs from 600 down to 0, and
    // this reversed order does the flip, putting content row 0 at the top.
    gl.BlitFramebuffer(0, 0, width_, height_, x0, drawableHeight - y0, x1, drawableHeight - y1, GL_COLOR_BUFFER_BIT,
                       GL_LINEAR);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Waits for every GL command issued so far, where the fences in render() wait only for an older
// frame.
void Renderer::finish() {
    DriverAllocations driver;
    impl_->gl.Finish();
}

std::vector<std::uint8_t> Renderer::readPixels() {
    auto& gl = impl_->gl;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    DriverAllocations driver;
    gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->fbo);
    // Makes the GL write rows without padding, so they fill the vector exactly.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The projection puts content row 0 on target row 0, so rows come top first.
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Later GL code then draws to the window again and not into the content target.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace plat

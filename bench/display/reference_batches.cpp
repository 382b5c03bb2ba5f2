/*
 * Records a frame's triangles in merged batches and replays them with bare GL calls into an
 * offscreen texture. The captured frame collects vertices, indices and batches in drawing order;
 * the replayer uploads the two arrays once per draw and issues one draw call per batch. Textures
 * are uploaded on first use and then kept. Construction, drawing and destruction all need the same
 * GL context to be current.
 */
#include "bench/display/reference_batches.h"

#include "bench/display/reference_program.h"
#include "platform/display/texture.h"

namespace bench {

namespace {

// The default pair suits premultiplied colour, and modes not named here fall back to it. For an
// opaque source of 0.5 over 0.8, Multiply gives 0.5 x 0.8 = 0.4 and Screen 0.5 + 0.8 x 0.5 = 0.9.
// The alpha factors are the same in every mode.
void setBlend(const plat::gl::Api& gl, plat::BlendMode mode) {
    GLenum source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA;
    if (mode == plat::BlendMode::Add) destination = GL_ONE;
    if (mode == plat::BlendMode::Multiply) source = GL_DST_COLOR;
    if (mode == plat::BlendMode::Screen) destination = GL_ONE_MINUS_SRC_COLOR;
    gl.BlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Clearing the vectors keeps their capacity, so a frame captured again at a similar size needs
// little or no new memory.
void CapturedFrame::clear() {
    batches.clear();
    vertices.clear();
    indices.clear();
}

void CapturedFrame::drawTriangles(const plat::DrawState& state, const plat::Vertex* v, std::size_t vertexCount,
                                  const std::uint16_t* i, std::size_t indexCount) {
    // Only the last batch is compared, which preserves the drawing order: textures A, B, A make
    // three batches. A merged call adds its indices, but the batch keeps the state of its first
    // call.
    const bool same = !batches.empty() && batches.back().state.texture == state.texture &&
                      batches.back().state.blend == state.blend && batches.back().state.filter == state.filter &&
                      batches.back().state.filterValue == state.filterValue && batches.back().state.mask == state.mask;
    if (!same) batches.push_back({state, indices.size(), 0});
    // Taken before the vertices are appended, because each call's indices start from 0: with 4
    // vertices stored, 0, 1, 2 become 4, 5, 6. The sums are 32-bit, as a merged frame can exceed
    // the 16-bit range.
    const auto base = static_cast<GLuint>(vertices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    for (std::size_t k = 0; k < indexCount; ++k) indices.push_back(base + i[k]);
    batches.back().indexCount += indexCount;
}

// A batch with both a filter and a mask counts once. drawAndFinish applies only texture and blend,
// so this is the number of batches it draws without their filter or mask.
int CapturedFrame::filteredOrMasked() const {
    int count = 0;
    for (const Batch& batch : batches) count += batch.state.filter != plat::FilterKind::None || batch.state.mask;
    return count;
}

ReferenceBatches::ReferenceBatches(int width, int height) : gl_(plat::gl::load()), width_(width), height_(height) {
    auto& gl = gl_;
    program_ = buildReferenceProgram(gl, width, height);
    gl.UseProgram(0);
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this binding, so it is made while that object is bound;
    // drawAndFinish relies on it and rebinds only the vertex buffer. The vertex buffer must also
    // be bound before the attributes are described, since they refer to it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    describeVertices(gl);
    gl.BindVertexArray(0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    gl.GenTextures(1, &target_);
    gl.BindTexture(GL_TEXTURE_2D, target_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. These textures have a single level, and would
    // be incomplete for sampling without this.
    for (GLuint name : {white_, target_}) {
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ReferenceBatches::~ReferenceBatches() {
    auto& gl = gl_;
    for (auto& [texture, name] : textures_) gl.DeleteTextures(1, &name);
    gl.DeleteFramebuffers(1, &fbo_);
    GLuint own[2] = {target_, white_};
    gl.DeleteTextures(2, own);
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteBuffers(1, &ibo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteProgram(program_);
}

// The cache goes by address and never uploads twice: later changes to the pixels are not seen, and
// a new texture at a freed address would get the old image. Textures must therefore outlive this
// object's use of them. Null gives the white pixel, so untextured triangles use the same program.
GLuint ReferenceBatches::textureName(const plat::Texture* texture) {
    if (!texture) return white_;
    auto [it, added] = textures_.try_emplace(texture, 0);
    if (added) {
        auto& gl = gl_;
        gl.GenTextures(1, &it->second);
        gl.BindTexture(GL_TEXTURE_2D, it->second);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture->pixels().data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return it->second;
}

void ReferenceBatches::drawAndFinish(const CapturedFrame& frame) {
    auto& gl = gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.Viewport(0, 0, width_, height_);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    gl.UseProgram(program_);
    gl.BindVertexArray(vao_);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(plat::Vertex)),
                  frame.vertices.data(), GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size() * sizeof(GLuint)),
                  frame.indices.data(), GL_STREAM_DRAW);
    for (const CapturedFrame::Batch& batch : frame.batches) {
        gl.BindTexture(GL_TEXTURE_2D, textureName(batch.state.texture));
        setBlend(gl, batch.state.blend);
        // The offset is in bytes: a batch starting at index 6 begins at byte 24.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(batch.firstIndex * sizeof(GLuint)));
    }
    // Blocks until the GPU is done, so a caller's clock covers the drawing itself and not merely
    // the submission.
    gl.Finish();
    // Only the vertex array and the framebuffer are unbound; viewport, blending, program and
    // texture stay as set here.
    gl.BindVertexArray(0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bench

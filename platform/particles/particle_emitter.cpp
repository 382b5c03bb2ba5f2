/*
 * Puts a particle simulation on the display list. A frame listener turns the app's millisecond
 * clock into seconds for update(), and drawContent turns the live particles into one batch of
 * indexed triangles. The simulation's y is negated both there and in localBounds, so the two must
 * change together. Without an app no listener is added and nothing moves until the owner steps it.
 */
#include "platform/particles/particle_emitter.h"

#include <cmath>
#include <numbers>

#include "platform/app/error.h"
#include "platform/display/canvas.h"
#include "platform/display/sheet_library.h"
#include "platform/display/texture.h"
#include "platform/runtime/runtime.h"

namespace plat {

ParticleEmitter::ParticleEmitter(EmitterConfig config, std::shared_ptr<Texture> texture, App* app, std::uint32_t seed)
    : system_(std::move(config), seed),
      texture_(std::move(texture)),
      app_(app) {
    // Read from system_, because the parameter has already been moved from.
    setBlendMode(system_.config().blendMode());
    if (!app_) return;
    // The listener never outlives the node: the destructor removes it.
    frameListener_ = app_->addEnterFrame(alive_, [this](const FrameEvent& frame) {
        // lastMs_ is -1 until the first frame, which therefore only records its time. Frames at
        // 1000 and 1016 ms step 0.016 s. The time is stored during a pause too, so the first step
        // after resume covers one frame only.
        if (lastMs_ >= 0 && !paused_) update((frame.time - lastMs_) / 1000);
        lastMs_ = frame.time;
    });
}

ParticleEmitter::~ParticleEmitter() {
    if (app_) app_->removeEnterFrame(frameListener_);
}

std::shared_ptr<ParticleEmitter> ParticleEmitter::fromParams(const ParticleParams& params,
                                                             const std::string& baseDirectory) {
    EmitterConfig config = EmitterConfig::fromParams(params);
    // Checked before the name is joined to the directory, so a rejected name raises before the
    // texture is asked for.
    check(isSafeRelativePath(config.texture), "particle texture \"" + config.texture + "\" is not a relative path");
    auto texture = TextureCache::shared().get(baseDirectory + "/" + config.texture);
    return std::make_shared<ParticleEmitter>(std::move(config), std::move(texture), App::current());
}

std::shared_ptr<ParticleEmitter> ParticleEmitter::fromParams(const ParticleParams& params) {
    return fromParams(params, Runtime::current().device().resourceDirectory());
}

Bounds ParticleEmitter::localBounds() const {
    Bounds bounds;
    for (const auto& p : system_.particles()) {
        double half = p.size / 2;
        bounds.add(Point{p.x - half, -p.y - half});
        bounds.add(Point{p.x + half, -p.y + half});
    }
    return bounds;
}

void ParticleEmitter::drawContent(const DrawContext& ctx) const {
    const auto& particles = system_.particles();
    if (particles.empty()) return;
    const Color& tint = fillColor();
    // The canvas copies what it is given, so these serve every emitter, frame after frame.
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<std::uint16_t> indices;
    vertices.clear();
    indices.clear();
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    static const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}};
    static const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (const auto& p : particles) {
        // The colours below are multiplied by this combined alpha as well: the vertices carry
        // premultiplied colour.
        float a = static_cast<float>(p.color.a * tint.a * ctx.alpha);
        if (a <= 0 || p.size <= 0) continue;
        double radians = p.rotation * std::numbers::pi / 180;
        // With the size folded into cosine and sine, the half-unit corners come out rotated and
        // scaled in one step.
        double cosine = std::cos(radians) * p.size, sine = std::sin(radians) * p.size;
        // The indices fit 16 bits because the system caps its particles at 16000: 64000 vertices,
        // highest index 63999.
        auto first = static_cast<std::uint16_t>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            // Emitter space has y up; the display has y down.
            Point local{p.x + corners[i][0] * cosine - corners[i][1] * sine,
                        -p.y + corners[i][0] * sine + corners[i][1] * cosine};
            Point at = ctx.transform.apply(local);
            vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), us[i], vs[i],
                                p.color.r * tint.r * a, p.color.g * tint.g * a, p.color.b * tint.b * a, a});
        }
        // Two triangles share the edge between corners 1 and 2; the second square drawn gets 4, 5,
        // 6, 6, 5, 7.
        for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    // Reached when every live particle was transparent or had no size.
    if (indices.empty()) return;
    ctx.canvas->drawTriangles(ctx.state(texture_.get()), vertices.data(), vertices.size(), indices.data(),
                              indices.size());
}

}  // namespace plat

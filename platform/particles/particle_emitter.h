#pragma once
// A particle emitter on the display list. It steps its simulation on the
// app's clock every frame (in the enterFrame phase), draws each particle as
// a textured square tinted by its colour, and moves, fades and scales with
// the node: particles live in the node's own coordinates. The blend comes
// from the file's blend factors.

#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/display/node.h"
#include "platform/particles/particle_system.h"

namespace plat {

class Texture;

class ParticleEmitter : public DisplayObject {
public:
    // Steps on `app` when given (the game's loop); without, the owner calls update().
    ParticleEmitter(EmitterConfig config, std::shared_ptr<Texture> texture, App* app, std::uint32_t seed = 1);
    ~ParticleEmitter() override;

    // The emitter of a parameter record, its texture `textureFileName` read
    // from `baseDirectory`, stepping on the current app. Raises when the
    // texture name is not a safe relative path or the image cannot be read.
    static std::shared_ptr<ParticleEmitter> fromParams(const ParticleParams& params, const std::string& baseDirectory);
    // The same with the texture read from the application's own resource directory.
    static std::shared_ptr<ParticleEmitter> fromParams(const ParticleParams& params);

    void start() { system_.start(); }
    void stop() { system_.stop(); }
    bool isEmitting() const { return system_.isEmitting(); }
    // Freezes emission and every live particle (a paused battle); resume goes on
    // without a jump over the paused time.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    int particleCount() const { return system_.count(); }
    const ParticleSystem& system() const { return system_; }

    void update(double seconds) { system_.update(seconds); }

    Bounds localBounds() const override;

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    ParticleSystem system_;
    std::shared_ptr<Texture> texture_;
    App* app_ = nullptr;
    ListenerId frameListener_{};
    LifeToken alive_;
    double lastMs_ = -1;
    bool paused_ = false;
};

}  // namespace plat

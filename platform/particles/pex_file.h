#pragma once
// Particle files in the .pex XML format of particle-designer tools, read into
// the flat parameter record an emitter is made from. Each element of the
// root `particleEmitterConfig` gives numbers under keys built from its name:
//   <speed value="90"/>                      speed = 90
//   <gravity x="0" y="-50"/>                 gravityx = 0, gravityy = -50
//   <startColor red="1" green="0.5" .../>    startColorRed = 1, startColorGreen = 0.5, ...
// An attribute that is not a number is left out; `data` (an embedded image) is
// ignored. <texture name="..."/> gives the texture name.

#include <map>
#include <optional>
#include <string>

namespace plat {

struct ParticleParams {
    std::map<std::string, double> values;
    std::string textureName;      // from the file
    std::string textureFileName;  // the caller's texture when given, else the file's

    double get(const std::string& key, double fallback = 0) const;
    bool has(const std::string& key) const { return values.count(key) > 0; }
};

// Parses .pex text. A lifespan of 0 reads as 1, and the lifespan is also
// stored under its other spelling ("particleLifespan"). Throws
// std::runtime_error naming `source` when the text is not XML with the root
// element above.
ParticleParams parsePex(const std::string& xmlText, const std::optional<std::string>& textureFileName,
                        const std::string& source);
// Throws std::runtime_error "<path> not found" when the file cannot be read.
ParticleParams loadPexFile(const std::string& path, const std::optional<std::string>& textureFileName = {});

}  // namespace plat

#pragma once
// Particle files in the .pex format of particle-designer tools, read into
// the flat parameter record an emitter is made from. The reader is a small
// tag scanner, not an XML parser: every tag that fits gives numbers under
// keys built from its name, whatever encloses it, and what does not fit is
// passed over:
//   <speed value="90"/>                      speed = 90
//   <gravity x="0" y="-50"/>                 gravityx = 0, gravityy = -50
//   <startColor red="1" green="0.5" .../>    startColorRed = 1, startColorGreen = 0.5, ...
// Attributes are read as pairs of tokens (runs of letters, digits, dots and
// minus signs); a value that is not a finite number is left out and `data`
// (an embedded image) is ignored. <texture name="..."/> gives the texture
// name, read whole.

#include <map>
#include <optional>
#include <string>

namespace plat {

struct ParticleParams {
    std::map<std::string, double> values;
    std::string textureName;  // from the file
    std::string textureFileName;  // the caller's texture when given, else the file's

    double get(const std::string& key, double fallback = 0) const;
    bool has(const std::string& key) const { return values.count(key) > 0; }
};

// Reads .pex text; any text gives a record, an empty one at worst. A
// lifespan of 0 reads as 1, and the lifespan is also stored under its other
// spelling ("particleLifespan").
ParticleParams parsePex(const std::string& text, const std::optional<std::string>& textureFileName = {});
// Throws std::runtime_error "<path> not found" when the file cannot be read.
ParticleParams loadPexFile(const std::string& path, const std::optional<std::string>& textureFileName = {});

}  // namespace plat

#include "platform/particles/pex_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace plat {

namespace {

std::optional<double> readNumber(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Key of one attribute: "value" gives the element name itself, "x"/"y" are
// appended as they are, others with their first letter in upper case.
std::string keyFor(const std::string& element, const std::string& attribute) {
    if (attribute == "value") return element;
    if (attribute == "x" || attribute == "y") return element + attribute;
    std::string suffix = attribute;
    suffix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(suffix[0])));
    return element + suffix;
}

}  // namespace

double ParticleParams::get(const std::string& key, double fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

ParticleParams parsePex(const std::string& xmlText, const std::optional<std::string>& textureFileName,
                        const std::string& source) {
    pugi::xml_document document;
    auto result = document.load_string(xmlText.c_str());
    if (!result) throw std::runtime_error(source + ": not a particle file (" + result.description() + ")");
    pugi::xml_node root = document.child("particleEmitterConfig");
    if (!root) throw std::runtime_error(source + ": not a particle file (no particleEmitterConfig)");

    ParticleParams params;
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        std::string name = element.name();
        if (name == "texture") {
            params.textureName = element.attribute("name").as_string();
            continue;
        }
        for (pugi::xml_attribute attribute : element.attributes()) {
            std::string attributeName = attribute.name();
            if (attributeName.empty() || attributeName == "data") continue;
            if (auto number = readNumber(attribute.value())) params.values[keyFor(name, attributeName)] = *number;
        }
    }
    if (auto lifespan = params.values.find("particleLifeSpan"); lifespan != params.values.end()) {
        if (lifespan->second == 0) lifespan->second = 1;
        params.values["particleLifespan"] = lifespan->second;
    }
    params.textureFileName = textureFileName ? *textureFileName : params.textureName;
    return params;
}

ParticleParams loadPexFile(const std::string& path, const std::optional<std::string>& textureFileName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + " not found");
    std::ostringstream text;
    text << in.rdbuf();
    return parsePex(text.str(), textureFileName, path);
}

}  // namespace plat

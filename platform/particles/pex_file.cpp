/*
 * Reads particle-designer XML with a small forgiving scanner instead of an XML parser. loadPexFile
 * takes in the whole file and hands it to parsePex, which walks the tags, splits their attributes
 * into alternating names and values, and stores each number under a key built from element and
 * attribute. The texture name is text and takes its own path. A file that cannot be opened raises,
 * while values that are not numbers are left out.
 */
#include "platform/particles/pex_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace plat {

namespace {

std::optional<double> readNumber(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be one finite number: an empty text, "12px", "nan" and an overflowing
    // "1e999" are all refused.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Key of one attribute: "value" gives the element name itself, "x"/"y" are
// appended as they are, others with their first letter in upper case.
std::string keyFor(const std::string& element, const std::string& attribute) {
    if (attribute == "value") return element;
    if (attribute == "x" || attribute == "y") return element + attribute;
    std::string suffix = attribute;
    // "startColor" with "red" becomes "startColorRed", the form EmitterConfig looks up. Tokens are
    // never empty, so there is a first letter.
    suffix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(suffix[0])));
    return element + suffix;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':'; }
// Dot and minus keep "-12.5" in one piece, while quotes, equals signs and slashes separate tokens.
bool isTokenChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

struct Tag {
    bool closing = false;
    std::string name;
    std::string attributes;
};

// The next tag at or after `at`: "<", an optional "/", a name of letters,
// digits and colons, anything up to the first ">". Whatever does not fit
// (declarations, comments) is passed over.
std::optional<Tag> nextTag(const std::string& text, std::size_t& at) {
    // `at` carries the position between calls: just past the last tag returned, or npos when none
    // is left.
    while ((at = text.find('<', at)) != std::string::npos) {
        std::size_t i = at + 1;
        Tag tag;
        if (i < text.size() && text[i] == '/') {
            tag.closing = true;
            ++i;
        }
        std::size_t nameEnd = i;
        while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
        std::size_t close = text.find('>', nameEnd);
        if (nameEnd == i || close == std::string::npos) {
            // Moving one character on ensures progress, as the search would otherwise find the
            // same "<" again.
            ++at;
            continue;
        }
        tag.name = text.substr(i, nameEnd - i);
        tag.attributes = text.substr(nameEnd, close - nameEnd);
        at = close + 1;
        return tag;
    }
    return std::nullopt;
}

// The longest runs of letters, digits, dots and minus signs.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    // The attributes of `<speed value="5"/>` give "value" and "5"; the trailing slash drops out.
    for (std::size_t i = 0; i < text.size();) {
        if (!isTokenChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isTokenChar(text[end])) ++end;
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// The texture's quoted name, read whole: file names carry underscores.
std::optional<std::string> quotedName(const std::string& attributes) {
    for (std::size_t at = attributes.find("name"); at != std::string::npos; at = attributes.find("name", at + 1)) {
        // Skips a match that ends a longer word, such as "filename".
        if (at > 0 && isTokenChar(attributes[at - 1])) continue;
        std::size_t i = at + 4;
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i]))) ++i;
        if (i >= attributes.size() || attributes[i] != '=') continue;
        ++i;
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i]))) ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\'')) continue;
        // The name ends at the same kind of quote that opened it, so an apostrophe within double
        // quotes stays part of it.
        std::size_t end = attributes.find(attributes[i], i + 1);
        if (end == std::string::npos) continue;
        return attributes.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

}  // namespace

double ParticleParams::get(const std::string& key, double fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

ParticleParams parsePex(const std::string& text, const std::optional<std::string>& textureFileName) {
    ParticleParams params;
    std::size_t at = 0;
    while (auto tag = nextTag(text, at)) {
        if (tag->closing || tag->name == "particleEmitterConfig") continue;
        if (tag->name == "texture") {
            if (auto name = quotedName(tag->attributes)) params.textureName = *name;
            continue;
        }
        std::vector<std::string> pairs = tokens(tag->attributes);
        // Steps over name and value together; a last name without a value is ignored.
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == "data") continue;
            // A refused number leaves its key absent, so get() answers with the caller's fallback.
            if (auto number = readNumber(pairs[i + 1])) params.values[keyFor(tag->name, pairs[i])] = *number;
        }
    }
    if (auto lifespan = params.values.find("particleLifeSpan"); lifespan != params.values.end()) {
        // With a lifespan of 0 the particle system would emit nothing, so 0 becomes 1 second. The
        // result is stored under both spellings and replaces a "particleLifespan" already read.
        if (lifespan->second == 0) lifespan->second = 1;
        params.values["particleLifespan"] = lifespan->second;
    }
    // The caller's name, when given, wins over the one in the file.
    params.textureFileName = textureFileName ? *textureFileName : params.textureName;
    return params;
}

ParticleParams loadPexFile(const std::string& path, const std::optional<std::string>& textureFileName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + " not found");
    std::ostringstream text;
    // An empty file leaves the text empty and yields a record without values, not an error.
    text << in.rdbuf();
    return parsePex(text.str(), textureFileName);
}

}  // namespace plat

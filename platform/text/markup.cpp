/*
 * Turns marked-up text into a tree of pieces in one forward pass, and colour names into RGB
 * values. parseMarkup walks the text by the position held in a Parser: plain characters gather in
 * a run, an opening tag goes through openTag, and a closing tag unwinds the stack of open
 * elements. Entities are decoded only after the tags have been cut out, so an escaped bracket
 * cannot open an element. Broken markup raises no error; it is kept as text, skipped, or closed
 * where the text ends.
 */
#include "platform/text/markup.h"

#include <array>
#include <cctype>
#include <utility>

namespace plat {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Decodes in a single pass and never rereads its own output, so "&amp;lt;" becomes "&lt;" and not
// "<". An entity outside the table, or one without its semicolon, stays as written.
std::string decodeEntities(std::string_view s) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEntities{
        {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        if (s[i] == '&') {
            for (auto& [entity, replacement] : kEntities) {
                if (s.substr(i, entity.size()) == entity) {
                    out += replacement;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) out += s[i++];
    }
    return out;
}

bool isVoid(const std::string& tag) { return tag == "br" || tag == "img"; }

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

struct Parser {
    std::string_view s;
    std::size_t pos = 0;

    void skipSpace() {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    }

    std::string name() {
        std::size_t begin = pos;
        while (pos < s.size() && isNameChar(s[pos])) ++pos;
        return lower(s.substr(begin, pos - begin));
    }

    // An unterminated quote takes the rest of the text as the value. An unquoted value ends at
    // white space, ">" or "/>"; a slash elsewhere belongs to it, so src=a/b.png/> gives "a/b.png".
    std::string attributeValue() {
        if (pos < s.size() && (s[pos] == '"' || s[pos] == '\'')) {
            char quote = s[pos++];
            std::size_t end = s.find(quote, pos);
            if (end == std::string_view::npos) end = s.size();
            std::string value = decodeEntities(s.substr(pos, end - pos));
            pos = end < s.size() ? end + 1 : end;
            return value;
        }
        std::size_t begin = pos;
        while (pos < s.size() && !std::isspace(static_cast<unsigned char>(s[pos])) && s[pos] != '>' &&
               !(s[pos] == '/' && pos + 1 < s.size() && s[pos + 1] == '>')) {
            ++pos;
        }
        return decodeEntities(s.substr(begin, pos - begin));
    }

    // At '<' followed by a name: reads the opening tag; `selfClosed` tells "/>".
    MarkupPiece openTag(bool& selfClosed) {
        ++pos;
        MarkupPiece element;
        element.isText = false;
        element.tag = name();
        selfClosed = false;
        while (pos < s.size() && s[pos] != '>') {
            skipSpace();
            if (pos + 1 < s.size() && s[pos] == '/' && s[pos + 1] == '>') {
                selfClosed = true;
                ++pos;
                break;
            }
            std::string attribute = name();
            if (attribute.empty()) {
                // Without this step a character that cannot be part of a name, such as a lone "=",
                // would hold the loop in place forever.
                if (pos < s.size() && s[pos] != '>') ++pos;  // junk inside a tag
                continue;
            }
            skipSpace();
            std::string value;
            if (pos < s.size() && s[pos] == '=') {
                ++pos;
                skipSpace();
                value = attributeValue();
            }
            // An attribute without "=" is stored with an empty value, and a repeated name keeps
            // its last value.
            element.attributes[attribute] = value;
        }
        if (pos < s.size()) ++pos;  // '>'
        return element;
    }
};

}  // namespace

std::vector<MarkupPiece> parseMarkup(std::string_view text) {
    Parser p{text};
    std::vector<MarkupPiece> root;
    // Open elements; each points into its parent's children by index path.
    std::vector<MarkupPiece*> stack;
    auto current = [&]() -> std::vector<MarkupPiece>& { return stack.empty() ? root : stack.back()->children; };
    std::string run;
    // Stores the raw text gathered so far. It must run before an element is opened or closed, so
    // that the text lands in the element that was innermost when it was read.
    auto flushRun = [&] {
        if (run.empty()) return;
        MarkupPiece piece;
        piece.text = decodeEntities(run);
        current().push_back(std::move(piece));
        run.clear();
    };

    while (p.pos < text.size()) {
        char c = text[p.pos];
        // A letter must follow the bracket, so "a < b" stays plain text.
        bool opens = c == '<' && p.pos + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[p.pos + 1]));
        bool closes = c == '<' && p.pos + 2 < text.size() && text[p.pos + 1] == '/';
        if (opens) {
            flushRun();
            bool selfClosed = false;
            MarkupPiece element = p.openTag(selfClosed);
            bool stands = selfClosed || isVoid(element.tag);
            // Pieces are laid out and freed recursively: past this depth an
            // element's tag is dropped and its content joins its parent's.
            if (!stands && stack.size() >= kMaxMarkupDepth) continue;
            current().push_back(std::move(element));
            // The pointer stays valid while the element is open: new pieces go only into the
            // innermost open element, so the vector holding this one does not grow until it has
            // been popped.
            if (!stands) stack.push_back(&current().back());
        } else if (closes) {
            p.pos += 2;
            std::string tag = p.name();
            std::size_t end = text.find('>', p.pos);
            p.pos = end == std::string_view::npos ? text.size() : end + 1;
            // A closing tag with no open element of its name is dropped without a trace.
            for (std::size_t i = stack.size(); i-- > 0;) {
                if (stack[i]->tag == tag) {
                    // Closes the match and everything opened inside it: for "<b><i>x</b>" the
                    // stack holds b and i, the match is at index 0, and resize(0) ends both. The
                    // text goes out first, so x lands in i.
                    flushRun();
                    stack.resize(i);
                    break;
                }
            }
        } else {
            run += c;
            ++p.pos;
        }
    }
    flushRun();
    return root;
}

std::optional<Rgb255> colorByName(std::string_view name) {
    std::string key = lower(name);
    if (key.size() == 7 && key[0] == '#') {
        auto hex = [&](std::size_t i) -> int {
            auto digit = [](char ch) {
                return std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : ch - 'a' + 10;
            };
            return digit(key[i]) * 16 + digit(key[i + 1]);
        };
        // Checked before any conversion, since the digit helper is meaningful only for hex digits.
        // The key is lower case by now, so 'a' to 'f' map to 10 to 15.
        for (std::size_t i = 1; i < 7; ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(key[i]))) return std::nullopt;
        }
        // "#ff8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
        return Rgb255{hex(1), hex(3), hex(5)};
    }
    static const std::map<std::string, Rgb255, std::less<>> kNames = {
        {"black", {0, 0, 0}},       {"silver", {192, 192, 192}}, {"gray", {128, 128, 128}}, {"grey", {128, 128, 128}},
        {"white", {255, 255, 255}}, {"maroon", {128, 0, 0}},     {"red", {255, 0, 0}},      {"purple", {128, 0, 128}},
        {"fuchsia", {255, 0, 255}}, {"magenta", {255, 0, 255}},  {"green", {0, 128, 0}},    {"lime", {0, 255, 0}},
        {"olive", {128, 128, 0}},   {"yellow", {255, 255, 0}},   {"navy", {0, 0, 128}},     {"blue", {0, 0, 255}},
        {"teal", {0, 128, 128}},    {"aqua", {0, 255, 255}},     {"cyan", {0, 255, 255}},   {"orange", {255, 165, 0}},
        {"brown", {165, 42, 42}},   {"pink", {255, 192, 203}},   {"gold", {255, 215, 0}},   {"violet", {238, 130, 238}},
    };
    auto it = kNames.find(key);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

}  // namespace plat

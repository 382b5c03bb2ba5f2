/*
 * Parses reply text into a tree of XmlNode in one pass. readHubXml asks findTag for one tag after
 * another, keeps the text between them and holds the open elements on a stack whose bottom entry
 * is the unnamed holder. An element joins its parent's items only once it is complete. Names and
 * values are copied, so the tree does not depend on the text's lifetime.
 */
#include "hub/hub_xml.h"

#include "hub/hub_codec.h"

#include <algorithm>
#include <cctype>

namespace ov::hub {
namespace {

bool isAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isAttributeNameChar(char c) { return isAsciiAlnum(c) || c == '-' || c == '_'; }
// A name ends at the first other character: user_info gets the label user, and as its end tag is
// cut the same way, the two still match.
bool isTagNameChar(char c) { return isAsciiAlnum(c) || c == ':'; }

bool hasNonBlank(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

struct Tag {
    std::size_t begin = 0;  // the "<"
    std::size_t end = 0;  // one past the ">"
    bool closing = false;
    bool selfClosing = false;
    std::string_view name;
    std::string_view rest;  // between the name and the ">" (without a closing "/")
};

// The next "<", optional "/", name, anything up to the first ">".
std::optional<Tag> findTag(std::string_view text, std::size_t from) {
    for (std::size_t lt = text.find('<', from); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        Tag tag;
        tag.begin = lt;
        std::size_t pos = lt + 1;
        if (pos < text.size() && text[pos] == '/') {
            tag.closing = true;
            ++pos;
        }
        const std::size_t nameBegin = pos;
        while (pos < text.size() && isTagNameChar(text[pos])) ++pos;
        // A "<" with no name after it, as in "a < b", is passed over and ends up in the
        // surrounding text.
        if (pos == nameBegin) continue;
        // The first ">" ends the tag, even inside a quoted value; with none left, the remainder
        // counts as text.
        const std::size_t gt = text.find('>', pos);
        if (gt == std::string_view::npos) return std::nullopt;
        tag.name = text.substr(nameBegin, pos - nameBegin);
        std::size_t restEnd = gt;
        if (restEnd > pos && text[restEnd - 1] == '/') {
            tag.selfClosing = true;
            --restEnd;
        }
        tag.rest = text.substr(pos, restEnd - pos);
        tag.end = gt + 1;
        return tag;
    }
    return std::nullopt;
}

XmlNode textNode(std::string_view text) {
    XmlNode node;
    node.isText = true;
    node.text = std::string(text);
    return node;
}

XmlNode elementNode(const Tag& tag) {
    XmlNode node;
    node.label = std::string(tag.name);
    node.xarg = readXmlAttributes(tag.rest);
    node.empty = tag.selfClosing;
    return node;
}

}  // namespace

const XmlNode* XmlNode::firstElement() const {
    for (const auto& item : items) {
        if (!item.isText) return &item;
    }
    return nullptr;
}

HubRecord readXmlAttributes(std::string_view text) {
    HubRecord attributes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isAttributeNameChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t nameEnd = i;
        while (nameEnd < text.size() && isAttributeNameChar(text[nameEnd])) ++nameEnd;
        const std::size_t quotePos = nameEnd + 1;
        if (nameEnd < text.size() && text[nameEnd] == '=' && quotePos < text.size() &&
            (text[quotePos] == '"' || text[quotePos] == '\'')) {
            // The value runs to the next quote of the same kind, so the other kind may stand
            // inside it.
            const std::size_t closing = text.find(text[quotePos], quotePos + 1);
            if (closing != std::string_view::npos) {
                attributes[std::string(text.substr(i, nameEnd - i))] =
                    urldecode(text.substr(quotePos + 1, closing - quotePos - 1));
                i = closing + 1;
                continue;
            }
        }
        // No complete pair: the scan resumes after the name, which has at least one character, so
        // the loop always advances.
        i = nameEnd;
    }
    return attributes;
}

std::optional<XmlNode> readHubXml(std::string_view text) {
    // For an element a that holds a self-closing b and the text t, a is pushed, b and t join a's
    // items, and a's end tag moves a into the holder.
    std::vector<XmlNode> stack(1);  // the holder
    std::size_t pos = 0;
    while (const auto tag = findTag(text, pos)) {
        const std::string_view between = text.substr(pos, tag->begin - pos);
        if (hasNonBlank(between)) stack.back().items.push_back(textNode(between));
        if (tag->selfClosing) {
            stack.back().items.push_back(elementNode(*tag));
        } else if (tag->closing) {
            if (stack.size() < 2) return std::nullopt;
            XmlNode closed = std::move(stack.back());
            stack.pop_back();
            if (closed.label != tag->name) return std::nullopt;
            stack.back().items.push_back(std::move(closed));
        } else {
            // Nodes are freed (and read by callers) recursively: a reply nested
            // deeper than any real one is refused, not a stack overflow.
            if (stack.size() > kMaxXmlDepth) return std::nullopt;
            // With the holder, the stack has at most 65 entries here, for 64 open elements.
            stack.push_back(elementNode(*tag));
        }
        pos = tag->end;
    }
    const std::string_view tail = text.substr(pos);
    if (hasNonBlank(tail)) stack.back().items.push_back(textNode(tail));
    // Anything above the holder is an element without its end tag. Empty text passes and gives a
    // holder without items.
    if (stack.size() != 1) return std::nullopt;
    return std::move(stack.front());
}

}  // namespace ov::hub

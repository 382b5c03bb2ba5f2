#pragma once
// The lenient XML reader for hub replies. It knows tags and attributes only:
// no declarations, comments, CDATA or entities (a "<" not followed by a name
// stays text). It refuses stray or mismatched end tags and unclosed elements.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ov::hub {

using HubRecord = std::map<std::string, std::string>;

struct XmlNode {
    // A text piece has isText set and only `text`; an element has the rest.
    bool isText = false;
    std::string text;
    std::string label;
    HubRecord xarg;  // attribute name -> url-decoded value
    bool empty = false;  // written self-closing
    std::vector<XmlNode> items;  // child elements and non-blank text, in order

    const XmlNode* firstElement() const;
};

// Attributes of a tag's remainder: name="value" or name='value' pairs with
// nothing beside the "="; values url-decoded; a later name replaces an earlier.
HubRecord readXmlAttributes(std::string_view text);

// Elements nest at most this deep; a deeper text is refused.
inline constexpr std::size_t kMaxXmlDepth = 64;

// The holder node (no label) whose items are the text's top-level items.
std::optional<XmlNode> readHubXml(std::string_view text);

}  // namespace ov::hub

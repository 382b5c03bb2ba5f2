#pragma once
// Text codecs of the hub protocol: the hub's own url form for attribute
// values, hex for enciphered payloads, and the XML escaping of plain payloads.

#include <optional>
#include <string>
#include <string_view>

namespace ov::hub {

// Line feeds travel as CR LF; every byte but ASCII letters, digits and the
// blank becomes %XX (upper-case hex); blanks become "+".
std::string urlencode(std::string_view text);
// "+" becomes a blank, %XX (either case) its byte, CR LF a line feed.
std::string urldecode(std::string_view text);

std::string hexEncode(std::string_view bytes);
// Nothing when the length is odd or a pair is not hex.
std::optional<std::string> hexDecode(std::string_view hex);

// "&", "<", ">" only; quotation marks pass unchanged.
std::string xmlEscape(std::string_view text);
// The five named entities, in one pass; other references stay as they are.
std::string xmlUnescape(std::string_view text);

// The cipher key: empty gives the fallback; shorter keys repeat, longer ones
// are cut, to exactly 16 bytes.
std::string fitKey(std::string_view key, std::string_view fallback);

}  // namespace ov::hub

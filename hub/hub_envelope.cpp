/*
 * Builds the text of a hub request from the inside out, command element first and envelope around
 * it, and cuts the payload out of a reply. It joins strings without escaping them, so each part
 * must arrive ready for its place.
 */
#include "hub/hub_envelope.h"

namespace ov::hub {
namespace {

constexpr std::string_view kReturnOpen = "<ns:return>";
constexpr std::string_view kReturnClose = "</ns:return>";

}  // namespace

std::string commandElement(std::string_view command, long pkcount, std::string_view contents) {
    std::string element;
    element += '<';
    element += command;
    element += " pkcount=\"";
    element += std::to_string(pkcount);
    element += "\" ";
    element += contents;
    // This closes whatever tag the contents left open: the command's own start tag, or the end tag
    // of the last child, which commandContents leaves without its ">".
    element += "></";
    element += command;
    element += '>';
    return element;
}

std::string soapEnvelope(std::string_view command, std::string_view hubNamespace, std::string_view payload) {
    std::string envelope = "<?xml version=\"1.0\" encoding=\"utf-8\" ?> ";
    envelope +=
        "<v:Envelope xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:d=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:c=\"http://schemas.xmlsoap.org/soap/encoding/\""
        " xmlns:v=\"http://schemas.xmlsoap.org/soap/envelope/\"> ";
    envelope += "<v:Body> ";
    envelope += '<';
    envelope += command;
    envelope += " xmlns=\"";
    envelope += hubNamespace;
    envelope += "\" id=\"o0\" c:root=\"1\"> ";
    envelope += "<xml i:type=\"d:string\">";
    // The payload must already be escaped or hex, or its "<" and "&" would be read as markup of
    // the envelope.
    envelope += payload;
    envelope += "</xml>";
    envelope += "</";
    envelope += command;
    envelope += '>';
    envelope += "</v:Body></v:Envelope>";
    return envelope;
}

std::string servicePath(std::string_view serviceNamespace) {
    return "/VODOvuver/services/" + std::string(serviceNamespace) + "?wsdl";
}

std::optional<std::string_view> returnPayload(std::string_view body) {
    const std::size_t open = body.find(kReturnOpen);
    const std::size_t close = body.rfind(kReturnClose);
    // Tested before the addition, since npos plus the tag length would wrap to a small offset.
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    const std::size_t begin = open + kReturnOpen.size();
    // A closing tag ahead of the opening one would make the length wrap; equal offsets are a valid
    // empty payload.
    if (close < begin) return std::nullopt;
    // The result is a view into body, so body must outlive it.
    return body.substr(begin, close - begin);
}

}  // namespace ov::hub

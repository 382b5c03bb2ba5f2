#pragma once
// The SOAP 1.1 wrapping of a hub request and the unwrapping of its reply.

#include <optional>
#include <string>
#include <string_view>

namespace ov::hub {

// <command pkcount="N" contents></command>; contents are the attributes and
// any children, already written (see hub_operations).
std::string commandElement(std::string_view command, long pkcount, std::string_view contents);

// The whole envelope, on one line, carrying the payload as an xsd string.
std::string soapEnvelope(std::string_view command, std::string_view hubNamespace, std::string_view payload);

// "/VODOvuver/services/<namespace>?wsdl"
std::string servicePath(std::string_view serviceNamespace);

// The text from the first <ns:return> to the last </ns:return>.
std::optional<std::string_view> returnPayload(std::string_view body);

}  // namespace ov::hub

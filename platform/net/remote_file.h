#pragma once
// Fetching a remote file (a banner image, say) into the temporary directory
// under a name the caller picks. The name must be a bare file name: a name
// from outside never reaches another directory.

#include <string>

#include "platform/net/http.h"

namespace plat {

// Starts the download of url into directory/fileName. A name that is not a
// bare file name raises a ScriptError and nothing is requested.
HttpRequestId fetchRemoteFile(HttpClient& http, const Owner& owner, const std::string& url,
                              const std::string& directory, const std::string& fileName, HttpListener listener,
                              double timeoutSeconds = 30);

}  // namespace plat

/*
 * Builds a GET request whose body goes to a file and hands it to the client. The name is checked
 * before anything is sent, because it is joined to the directory as plain text.
 */
#include "platform/net/remote_file.h"

#include "platform/app/error.h"
#include "platform/storage/file_name.h"

namespace plat {

HttpRequestId fetchRemoteFile(HttpClient& http, const Owner& owner, const std::string& url,
                              const std::string& directory, const std::string& fileName, HttpListener listener,
                              double timeoutSeconds) {
    check(isBareName(fileName), "not a plain file name: \"" + fileName + "\"");
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.downloadPath = directory + "/" + fileName;
    return http.request(owner, std::move(request), std::move(listener));
}

}  // namespace plat

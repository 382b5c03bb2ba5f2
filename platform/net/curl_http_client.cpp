/*
 * Runs HTTP requests on one libcurl multi handle, with no thread of its own: transfers advance
 * only while poll() is called. start() checks a request, sets up a Transfer and gives it to curl,
 * whose callbacks then fill that Transfer during poll(). finish() turns the outcome into an event
 * for post(), and failures found in start() are posted as events too. A Transfer stays in
 * transfers_ under its id until it finishes or is stopped, and owns its curl handle, header list
 * and partial file.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/storage/new_file.h"

namespace plat {

namespace {

constexpr long kMaxRedirects = 8;
// Replies kept in memory stop here; anything bigger is fetched into a file.
constexpr std::size_t kMaxBodyBytes = 128u * 1024 * 1024;

// curl's global setup is meant to run once per process, however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Letters, digits, "-" and "_" only, so a method or header name cannot bring a space, colon or
// line break into the request. The unsigned char matters: isalnum is undefined for negative
// values.
bool isToken(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    }
    return true;
}

// A line break inside a value would begin another header line.
bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string trim(std::string text) {
    const char* space = " \t\r\n";
    // For a text of spaces only, the search gives npos and this erases everything; the next line
    // then gets npos + 1, which is 0, and erases nothing more.
    text.erase(0, text.find_first_not_of(space));
    text.erase(text.find_last_not_of(space) + 1);
    return text;
}

}  // namespace

// curl keeps raw pointers to this object and its buffers, so it must stay at one address while the
// transfer runs; transfers_ therefore holds it by pointer.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    std::string response;
    HttpHeaders responseHeaders;
    std::FILE* file = nullptr;
    std::string partPath;
    std::string finalPath;
    std::int64_t bytes = 0;
    // Stays -1 until curl reports a size.
    std::int64_t total = -1;
    std::int64_t reportedBytes = 0;
    bool wantProgress = false;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // A partPath that is still set means the file was not handed over, so it is deleted. The curl
    // handle must have left the multi handle before this runs.
    ~Transfer() {
        if (file) std::fclose(file);
        if (!partPath.empty()) std::remove(partPath.c_str());
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        if (t.file) {
            if (std::fwrite(data, 1, length, t.file) != length) return 0;  // curl reports a write error
        } else {
            // Tested before appending, so the reply never grows past the limit. Returning 0 makes
            // curl abort with a plain write error; tooLarge lets finish() give the real cause.
            if (t.response.size() + length > kMaxBodyBytes) {
                t.tooLarge = true;
                return 0;
            }
            t.response.append(data, length);
        }
        t.bytes += static_cast<std::int64_t>(length);
        return length;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        std::string line(data, length);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or a 100 Continue): forget the last one's headers.
            t.responseHeaders.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // Split at the first colon only, so "Host: a:80" keeps "a:80" as its value. A repeated
            // name replaces the earlier value.
            t.responseHeaders[trim(line.substr(0, colon))] = trim(line.substr(colon + 1));
        }
        return length;
    }

    static int onProgress(void* self, curl_off_t totalDown, curl_off_t, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        // curl passes 0 while the length is unknown, and that must not overwrite the -1.
        if (totalDown > 0) t.total = totalDown;
        return 0;
    }
};

CurlHttpClient::CurlHttpClient(App& app) : QueuedHttpClient(app) {
    initCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before their transfers are destroyed, and the multi handle
    // goes last.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::failAtOnce(HttpRequestId id, const std::string& text) {
    HttpEvent event;
    event.isError = true;
    event.errorText = text;
    post(id, std::move(event));
}

// Each early return destroys t, which releases whatever was set up so far, the partial file
// included.
void CurlHttpClient::start(HttpRequestId id, const HttpRequest& request) {
    if (!isToken(request.method)) return failAtOnce(id, "unsupported request method");
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->wantProgress = request.wantProgress;
    t->easy = curl_easy_init();
    if (!t->easy) return failAtOnce(id, "could not start the request");
    CURL* easy = t->easy;

    for (const auto& [name, value] : request.headers) {
        if (!isToken(name) || hasLineBreak(value)) return failAtOnce(id, "bad request header");
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl copies the text, so line may go out of scope.
        t->headers = curl_slist_append(t->headers, line.c_str());
    }

    if (request.downloadPath) {
        t->finalPath = *request.downloadPath;
        // The body goes to a partial name, so the final path does not show an unfinished download.
        t->partPath = partFileName(t->finalPath, id);
        t->file = openNewFile(t->partPath, 0600);
        if (!t->file) {
            // Keeps the destructor from deleting a file that this transfer did not create.
            t->partPath.clear();
            return failAtOnce(id, "could not create the download file");
        }
    }

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Both settings are needed: this one covers the first address, the next one those reached by
    // redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl writes here during the transfer, so the buffer lives in the Transfer and not on the
    // stack.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ostravine");
    if (request.timeoutSeconds > 0) {
        // Limits the whole transfer, not just the connecting: 2.5 seconds becomes 2500 ms. Zero or
        // less sets no limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }
    if (request.method == "GET") {
        // A GET goes out without a body, even if request.body holds one.
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // curl sends a request again, unasked, when a kept-alive connection
        // it reused dies before the answer; a state-changing request must
        // reach the peer at most once, so it never rides a reused connection.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        // curl does not copy what POSTFIELDS points to, so the text must live as long as the
        // transfer.
        t->requestBody = request.body;
        if (request.method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // An empty POST still needs its size of 0 set, or curl would try to read a body elsewhere.
        // Other methods without a body send only their name.
        if (request.method == "POST" || !t->requestBody.empty()) {
            // The explicit size lets a body contain zero bytes, which would otherwise end it
            // early.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        }
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    // Without this curl does not call onProgress at all.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets poll() find the Transfer from the bare handle in curl's message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        return failAtOnce(id, "could not start the request");
    }
    // Posted only once curl has accepted the handle, so a request that fails in start() gives an
    // error without a began event.
    if (t->wantProgress) {
        HttpEvent began;
        began.phase = HttpPhase::Began;
        post(id, std::move(began));
    }
    transfers_[id] = std::move(t);
}

// Posts no event. An unknown or already finished id is ignored.
void CurlHttpClient::stop(HttpRequestId id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), found->second->easy);
    transfers_.erase(found);  // closes and removes the partial file
}

// Only waits, for socket activity or until maxMs has passed; the data is moved by the next poll().
void CurlHttpClient::waitForActivity(int maxMs) {
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, nullptr);
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does not block; the body, header and progress callbacks run inside this call.
    curl_multi_perform(multi, &running);

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // finish() destroys the handle and so invalidates message; the result is passed by value
        // and message is not read afterwards.
        if (transfer) finish(*transfer, message->data.result);
    }

    // Finished transfers have left the map by now, so only running ones report here.
    for (auto& [id, t] : transfers_) reportProgress(*t);
}

void CurlHttpClient::reportProgress(Transfer& t) {
    // Chunks that arrive within one poll() are merged: three of 16384 bytes give one event with
    // 49152.
    if (!t.wantProgress || t.bytes <= t.reportedBytes) return;
    t.reportedBytes = t.bytes;
    HttpEvent progress;
    progress.phase = HttpPhase::Progress;
    progress.bytesTransferred = t.bytes;
    progress.bytesEstimated = t.total;
    post(t.id, std::move(progress));
}

void CurlHttpClient::finish(Transfer& t, int result) {
    // Copied because t is destroyed before the final post.
    const HttpRequestId id = t.id;
    // A transfer that finished within one frame still shows its bytes before it ends.
    if (result == CURLE_OK) reportProgress(t);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);

    HttpEvent event;
    event.bytesTransferred = t.bytes;
    event.bytesEstimated = t.total;
    event.responseHeaders = std::move(t.responseHeaders);
    // Must be read while the curl handle still exists, that is, before the erase below.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &event.status);
    bool fileComplete = false;
    if (t.file) {
        // Closing writes out the last buffered bytes and can fail, on a full disk for instance, so
        // its result decides whether the file is complete. The null then stops the destructor from
        // closing it twice.
        fileComplete = std::fclose(t.file) == 0;
        t.file = nullptr;
    }
    std::string partFile;
    if (result != CURLE_OK) {
        event.isError = true;
        // The most specific cause wins: our own size limit, then curl's detailed message, then its
        // general text for the code.
        event.errorText = t.tooLarge         ? "the reply is too large"
                          : t.errorBuffer[0] ? t.errorBuffer
                                             : curl_easy_strerror(static_cast<CURLcode>(result));
    } else if (!t.finalPath.empty()) {
        if (!fileComplete) {
            event.isError = true;
            event.errorText = "could not write the download file";
        } else if (event.status >= 200 && event.status < 300) {
            // The transfer no longer owns the file: delivery renames it.
            partFile = std::move(t.partPath);
            // A moved-from string may still hold text, and the destructor would then delete the
            // file being delivered.
            t.partPath.clear();
            event.file = t.finalPath;
        }
        // Any other status: no file; the event carries the status.
    } else {
        // The body is passed on whatever the status, so an error reply's text reaches the caller.
        event.response = std::move(t.response);
    }
    // Destroys t, and with it any partial file that was not handed over, before the outcome is
    // posted.
    transfers_.erase(id);
    post(id, std::move(event), std::move(partFile));
}

}  // namespace plat

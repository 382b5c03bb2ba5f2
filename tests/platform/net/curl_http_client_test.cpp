// The curl client against real peers on 127.0.0.1: answers, redirects, HTTP
// errors, transport faults, downloads and cancels.

#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"
#include "tests/platform/net/dropping_server.h"
#include "tests/platform/net/local_http_server.h"

namespace plat {
namespace {

using testing::FaultServer;
using testing::LocalHttpServer;
namespace fs = std::filesystem;

// Drives the client the way the app does: waitForActivity waits on the sockets, and advancing a
// frame delivers what has arrived to the callbacks. Requests are tied to the app's lifetime
// object.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // Runs frames (waiting on the sockets between them) until done() or 10 s pass.
    template <typename Done>
    void runUntil(Done done) {
        // The steady clock keeps the limit right when the system time is changed during a run.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            http.waitForActivity(5);
            runtime.app().advanceFrames(1);
        }
        // A failed ASSERT returns from this helper alone, not from the test that called it, so
        // callers go on running.
        ASSERT_TRUE(done()) << "no answer within 10 s";
    }

    // Blocks until the request has ended and returns that last event; began and progress events
    // are passed over. If none came, the failure is already recorded and a default event is
    // returned, so that the caller has something to inspect.
    HttpEvent fetch(HttpRequest request) {
        std::optional<HttpEvent> ended;
        http.request(runtime.app().lifetime(), std::move(request), [&](const HttpEvent& e) {
            if (e.phase == HttpPhase::Ended) ended = e;
        });
        runUntil([&] { return ended.has_value(); });
        return ended.value_or(HttpEvent{});
    }

    HttpEvent get(const std::string& url, double timeout = 10) {
        HttpRequest request;
        request.url = url;
        request.timeoutSeconds = timeout;
        return fetch(std::move(request));
    }

    std::string downloadDir() { return runtime.device().temporaryDirectory(); }
    // Bare names in whatever order the directory gives them, which does for tests expecting one
    // file or none.
    std::vector<std::string> filesInDownloadDir() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(downloadDir())) names.push_back(entry.path().filename());
        return names;
    }

    LocalHttpServer server;  // outlives the client, which closes its connections first
    TestRuntime runtime;
    // Built from runtime's app, so runtime has to be declared before it and is destroyed after it.
    CurlHttpClient http{runtime.app()};
};

TEST_F(CurlHttpClientTest, GetDeliversStatusBodyAndHeadersInTheNetworkStep) {
    std::optional<HttpEvent> ended;
    HttpRequest request;
    request.url = server.url("/hello");
    http.request(runtime.app().lifetime(), request, [&](const HttpEvent& e) { ended = e; });
    // Nothing arrives outside a frame, however long the answer has been waiting.
    for (int i = 0; i < 20 && !ended; ++i) http.waitForActivity(10);
    // The waits above may well have received the whole answer, yet the callback must not have run:
    // delivery belongs to a frame, which runUntil then supplies.
    EXPECT_FALSE(ended);
    runUntil([&] { return ended.has_value(); });
    EXPECT_FALSE(ended->isError);
    EXPECT_EQ(ended->status, 200);
    EXPECT_EQ(ended->response, "hello");
    EXPECT_EQ(ended->responseHeaders["X-Greeting"], "hi");
    EXPECT_EQ(ended->bytesTransferred, 5);
}

TEST_F(CurlHttpClientTest, FollowsRedirectsButNotForever) {
    HttpEvent redirected = get(server.url("/redirect"));
    EXPECT_EQ(redirected.status, 200);
    EXPECT_EQ(redirected.response, "hello");

    // A chain of redirects with no end has to finish as an error that has a text, rather than be
    // followed on and on.
    HttpEvent looping = get(server.url("/loop"));
    EXPECT_TRUE(looping.isError);
    EXPECT_FALSE(looping.errorText.empty());
}

TEST_F(CurlHttpClientTest, HttpErrorsAreAnswersNotTransportErrors) {
    // An answer with an error status is still an answer: isError stays false and the body is kept,
    // so callers must look at status as well.
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c :
         {Case{"/missing", 404, "<html>not here</html>"}, Case{"/broken", 500, "{\"error\":\"boom\"}"}}) {
        HttpEvent e = get(server.url(c.path));
        EXPECT_FALSE(e.isError) << c.path;
        EXPECT_EQ(e.status, c.status) << c.path;
        EXPECT_EQ(e.response, c.body) << c.path;
    }
}

TEST_F(CurlHttpClientTest, TransportFaultsAreErrorsWithText) {
    FaultServer reset(FaultServer::Fault::Reset);
    FaultServer truncated(FaultServer::Fault::Truncated);
    // The 0.3 s limit is far below the 10 s that runUntil allows, so it is the request's own
    // timeout that ends it.
    HttpEvent timedOut = get(server.url("/slow"), 0.3);
    EXPECT_TRUE(timedOut.isError);
    EXPECT_NE(timedOut.errorText.find("timed out"), std::string::npos) << timedOut.errorText;

    // Three ways to fail: a connection reset, an answer cut short, and a refused connection, as
    // port 1 normally has no listener.
    for (const std::string& url : {reset.url("/x"), truncated.url("/x"), std::string("http://127.0.0.1:1/refused")}) {
        HttpEvent e = get(url);
        EXPECT_TRUE(e.isError) << url;
        EXPECT_FALSE(e.errorText.empty()) << url;
    }
}

TEST_F(CurlHttpClientTest, SendsMethodHeadersAndBodyAsGiven) {
    for (const std::string method : {"POST", "PUT"}) {
        HttpRequest request;
        request.method = method;
        request.url = server.url("/echo");
        // The quotes, "&", "=" and the space would change under form encoding, so an exact echo
        // shows the body went out untouched.
        request.body = R"({"password":"a&b=c d"})";
        request.headers = {{"Content-Type", "application/json"}, {"X-App", "ov"}};
        HttpEvent e = fetch(request);
        // Stops here on a failed request, since parsing an empty or broken echo would throw.
        ASSERT_EQ(e.status, 200) << method << e.errorText;
        auto echoed = nlohmann::json::parse(e.response);
        EXPECT_EQ(echoed["method"], method);
        EXPECT_EQ(echoed["body"], request.body);
        EXPECT_EQ(echoed["headers"]["X-App"], "ov");
        EXPECT_EQ(echoed["headers"]["Content-Type"], "application/json");
    }
}

// To curl, a header given as "Name:" with no value means that the header is to be left out;
// sending it empty takes the form "Name;".
TEST_F(CurlHttpClientTest, AnEmptyHeaderIsSentEmptyNotDropped) {
    FaultServer wire(FaultServer::Fault::EchoHead);
    HttpRequest request;
    request.url = wire.url("/x");
    request.headers = {{"ACCEPT-ENCODING", ""}};
    HttpEvent e = fetch(request);
    // The line breaks on both sides show that the header stands on a line of its own with nothing
    // after the colon. The server sends the request head back as the body, so this is the text as
    // it went over the wire.
    EXPECT_NE(e.response.find("\r\nACCEPT-ENCODING:\r\n"), std::string::npos) << e.response;
}

// A line break in a header value would end that header and start another, and one in the method
// would end the request line. Both requests must come back through the normal callback as errors.
TEST_F(CurlHttpClientTest, RefusesHeaderInjectionAndOddMethods) {
    HttpRequest injected;
    injected.url = server.url("/echo");
    injected.headers = {{"X-Name", "a\r\nX-Evil: 1"}};
    EXPECT_TRUE(fetch(injected).isError);

    HttpRequest odd;
    odd.method = "GET /x HTTP/1.1\r\n";
    odd.url = server.url("/echo");
    EXPECT_TRUE(fetch(odd).isError);
}

TEST_F(CurlHttpClientTest, ConcurrentRequestsAllComplete) {
    std::vector<std::string> bodies;
    for (int i = 0; i < 4; ++i) {
        HttpRequest request;
        request.url = server.url(i % 2 ? "/hello" : "/big");
        // Without wantProgress the callback runs once per request, at its end, which is what lets
        // the loop below wait for four bodies.
        http.request(runtime.app().lifetime(), request, [&](const HttpEvent& e) { bodies.push_back(e.response); });
    }
    runUntil([&] { return bodies.size() == 4; });
    // Counts instead of positions, because requests running side by side may finish in any order.
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "hello"), 2);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), std::string(256 * 1024, 'x')), 2);
}

TEST_F(CurlHttpClientTest, DownloadReportsPhasesAndLeavesOnlyTheFinishedFile) {
    std::vector<HttpEvent> events;
    HttpRequest request;
    request.url = server.url("/big");
    request.downloadPath = downloadDir() + "/pack.zip";
    request.wantProgress = true;
    http.request(runtime.app().lifetime(), request, [&](const HttpEvent& e) { events.push_back(e); });
    runUntil([&] { return !events.empty() && events.back().phase == HttpPhase::Ended; });

    // The least that can come: began, one progress and ended.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().phase, HttpPhase::Began);
    std::int64_t last = 0;
    // Skips the first and the last event. Written as i + 1 < size(), the bound needs no
    // subtraction from an unsigned size. The byte count has to grow strictly, so a progress event
    // without new data would fail here.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].phase, HttpPhase::Progress);
        EXPECT_GT(events[i].bytesTransferred, last);
        last = events[i].bytesTransferred;
    }
    const HttpEvent& ended = events.back();
    EXPECT_FALSE(ended.isError);
    EXPECT_EQ(ended.file, *request.downloadPath);
    // The body of a download goes to the file alone and is not held in response as well.
    EXPECT_TRUE(ended.response.empty());
    EXPECT_EQ(ended.bytesTransferred, 256 * 1024);
    EXPECT_EQ(ended.bytesEstimated, 256 * 1024);
    EXPECT_EQ(fs::file_size(ended.file), 256u * 1024);
    // The data is collected under a separate part file name; that file must be gone once the
    // download has its final name.
    EXPECT_EQ(filesInDownloadDir(), std::vector<std::string>{"pack.zip"});
}

// The page that comes with a 404 must not be stored as if it were the pack, and a transfer cut
// short must not leave its first part behind. An empty file field tells the caller that there is
// nothing to open.
TEST_F(CurlHttpClientTest, FailedDownloadsLeaveNoFile) {
    FaultServer truncated(FaultServer::Fault::Truncated);
    for (const std::string& url : {server.url("/missing"), truncated.url("/pack.zip")}) {
        HttpRequest request;
        request.url = url;
        request.downloadPath = downloadDir() + "/pack.zip";
        HttpEvent e = fetch(request);
        EXPECT_TRUE(e.file.empty()) << url;
        EXPECT_TRUE(filesInDownloadDir().empty()) << url;
    }
}

TEST_F(CurlHttpClientTest, CancelledDownloadIsSilentAndLeavesNoPartialFile) {
    int heard = 0;
    int progress = 0;
    HttpRequest request;
    request.url = server.url("/trickle");
    request.downloadPath = downloadDir() + "/slow.bin";
    request.wantProgress = true;
    // Declared before the call because the callback captures it by reference. Events arrive in
    // later frames, when the returned id has been stored.
    HttpRequestId id = 0;
    id = http.request(runtime.app().lifetime(), request, [&](const HttpEvent& e) {
        ++heard;
        // Cancels from inside the client's own callback, at the second progress event, while the
        // transfer is still running.
        if (e.phase == HttpPhase::Progress && ++progress == 2) http.cancel(id);
    });
    runUntil([&] { return progress >= 2; });
    const int heardAtCancel = heard;
    // The partial file is removed by the cancel itself; the frames below are not needed for that.
    ASSERT_TRUE(filesInDownloadDir().empty());
    // Gives a late event twenty more rounds to show up before the count is compared.
    for (int i = 0; i < 20; ++i) {
        http.waitForActivity(5);
        runtime.app().advanceFrames(1);
    }
    EXPECT_EQ(heard, heardAtCancel);
    EXPECT_FALSE(http.isOpen(id));
    EXPECT_TRUE(filesInDownloadDir().empty());
}

// A kept-alive connection that the peer drops after reading a request would
// make curl send it again on a new one: a state-changing request reaches the
// peer once, and its caller hears a transport failure.
TEST_F(CurlHttpClientTest, AStateChangingRequestOnADroppedConnectionIsSentOnce) {
    testing::DroppingServer peer;
    for (const std::string method : {"POST", "PUT"}) {
        // The connection left open by this request is the one that the next request could be sent
        // on.
        ASSERT_FALSE(get(peer.url("/warm")).isError);  // leaves a connection to reuse
        HttpRequest request;
        request.method = method;
        request.url = peer.url("/drop/" + method);
        request.body = R"({"version":40})";
        HttpEvent e = fetch(request);
        EXPECT_TRUE(e.isError) << method;
        // The peer counts a request once it has read it in full, before closing, so a silent
        // second attempt would make this 2.
        EXPECT_EQ(peer.deliveries("/drop/" + method), 1) << method;
    }
    // One drop for each of the two methods.
    EXPECT_EQ(peer.dropped(), 2);
    // Reads may still share a connection.
    ASSERT_FALSE(get(peer.url("/warm")).isError);
}

TEST_F(CurlHttpClientTest, ADownloadNeverWritesThroughALinkPlantedAtItsPartFile) {
    // The linked file lives outside the download folder, so a write that followed the link would
    // change something the download has no business with.
    TempFolder outside;
    const std::string victim = outside.path() + "/victim";
    { std::ofstream(victim) << "precious"; }
    const std::string target = downloadDir() + "/pack.zip";
    // The client numbers its requests from 1; plant a link for the first few.
    for (HttpRequestId id = 1; id <= 3; ++id) fs::create_symlink(victim, QueuedHttpClient::partFileName(target, id));

    HttpRequest request;
    request.url = server.url("/big");
    request.downloadPath = target;
    HttpEvent e = fetch(request);
    EXPECT_FALSE(e.isError) << e.errorText;
    std::ifstream in(victim);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "precious");
    // Had the link merely been renamed into place, the target would be a link now. It must be a
    // real file holding the whole body.
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(fs::file_size(target), 256u * 1024);
}

}  // namespace
}  // namespace plat

// Delivery rules every client shares, shown through the recording fake:
// answers arrive in the next network step, cancel silences a request at once,
// downloads appear under their final name only when delivered.

#include "platform/net/fake_http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/runtime.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Sets just the address and the optional download path; the other fields keep the defaults of
// HttpRequest.
HttpRequest getOf(const std::string& url, std::optional<std::string> downloadPath = std::nullopt) {
    HttpRequest request;
    request.url = url;
    request.downloadPath = std::move(downloadPath);
    return request;
}

class FakeHttpClientTest : public ::testing::Test {
protected:
    // Ties the request to the app's lifetime, so it is not silenced by an owner that ends during
    // the test, and stores each event with its address. Tests with several requests can then tell
    // whose event was heard.
    HttpRequestId send(const std::string& url, std::optional<std::string> downloadPath = std::nullopt) {
        return http.request(runtime.app().lifetime(), getOf(url, std::move(downloadPath)),
                            [this, url](const HttpEvent& e) {
                                heard.push_back({url, e});
                            });
    }
    void frame() { runtime.app().advanceFrames(1); }
    std::string tmp(const std::string& name) { return runtime.device().temporaryDirectory() + "/" + name; }

    TestRuntime runtime;
    FakeHttpClient http{runtime.app()};
    std::vector<std::pair<std::string, HttpEvent>> heard;
};

TEST_F(FakeHttpClientTest, RecordsRequestsAndDeliversAnswersInTheNextNetworkStep) {
    HttpRequestId id = send("http://a/1");
    EXPECT_EQ(http.last().request.url, "http://a/1");
    http.answer(id, "{}", 201);
    // Answering only queues the event; the listener runs when the next frame is stepped.
    EXPECT_TRUE(heard.empty());
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second.status, 201);
    EXPECT_EQ(heard[0].second.response, "{}");
    EXPECT_FALSE(http.isOpen(id));
    http.answer(id, "again");  // after Ended nothing more is heard
    frame();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FakeHttpClientTest, PhasesArriveInOrderAndOnlyEndedClosesTheRequest) {
    HttpRequestId id = send("http://a/pack");
    http.begin(id);
    http.progress(id, 10, 100);
    http.progress(id, 100, 100);
    frame();
    EXPECT_TRUE(http.isOpen(id));
    http.fail(id, "timed out");
    frame();
    // One Began, two progress events and the failure make four. The first three left the request
    // open, as checked above; the failure is its last event.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].second.phase, HttpPhase::Began);
    EXPECT_EQ(heard[2].second.bytesTransferred, 100);
    EXPECT_TRUE(heard[3].second.isError);
    EXPECT_EQ(heard[3].second.errorText, "timed out");
}

TEST_F(FakeHttpClientTest, CancelDropsWhatIsAlreadyQueuedEvenFromInsideAListener) {
    HttpRequestId first = send("http://a/1");
    // Declared ahead of the listener, which captures it by reference and reads it only on
    // delivery; by then it holds the id assigned below.
    HttpRequestId second = 0;
    http.request(runtime.app().lifetime(), getOf("http://a/0"), [&](const HttpEvent&) { http.cancel(second); });
    HttpRequestId zero = http.last().id;
    second = send("http://a/2");
    // The answer to zero is queued before the one to second, so zero's listener cancels second in
    // the same frame in which its answer was due. Zero's own listener records nothing, which
    // leaves the answer to first as the single entry in heard.
    http.answer(zero, "");
    http.answer(second, "never heard");
    http.answer(first, "heard");
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "http://a/1");
    EXPECT_EQ(http.cancelled, std::vector<HttpRequestId>{second});
    http.cancel(first);  // already ended: not a cancel
    EXPECT_EQ(http.cancelled.size(), 1u);
}

TEST_F(FakeHttpClientTest, AnswerPostedWhileDeliveringWaitsForTheNextFrame) {
    HttpRequestId later = 0;
    // Runs during the first frame, where it sends a new request and answers it straight away. That
    // answer must not join the delivery in progress: heard is still empty after this frame and
    // gets its entry in the second. Otherwise a listener that keeps asking could hold up a frame
    // without end.
    HttpRequestId first = http.request(runtime.app().lifetime(), getOf("http://a/1"), [&](const HttpEvent&) {
        later = send("http://a/2");
        http.answer(later, "next frame");
    });
    http.answer(first, "");
    frame();
    EXPECT_TRUE(heard.empty());
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second.response, "next frame");
}

TEST_F(FakeHttpClientTest, DownloadAppearsUnderItsNameOnlyWhenDelivered) {
    HttpRequestId id = send("http://a/pack.zip", tmp("pack.zip"));
    http.answerDownload(id, "PK");
    // The answer is already queued here, but a reader looking for the final name must not find the
    // file before the event announces it.
    EXPECT_FALSE(fs::exists(tmp("pack.zip")));
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second.file, tmp("pack.zip"));
    std::ifstream in(tmp("pack.zip"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PK");
    // Counts the directory's entries: just the finished file may be there, with no temporary copy
    // next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(runtime.device().temporaryDirectory()), fs::directory_iterator()),
              1);
}

TEST_F(FakeHttpClientTest, CancelledOrRejectedDownloadLeavesNoFile) {
    HttpRequestId cancelled = send("http://a/1.zip", tmp("1.zip"));
    HttpRequestId missing = send("http://a/2.zip", tmp("2.zip"));
    http.answerDownload(cancelled, "PK");
    http.answerDownload(missing, "<html>", 404);
    // The cancel comes after the download was answered, so what is already queued for it has to be
    // discarded along with its event.
    http.cancel(cancelled);
    frame();
    ASSERT_EQ(heard.size(), 1u);
    // A 404 still reaches the listener as a normal event, but with an empty file field: the error
    // page must not be stored as if it were the pack.
    EXPECT_EQ(heard[0].second.status, 404);
    EXPECT_TRUE(heard[0].second.file.empty());
    EXPECT_TRUE(fs::is_empty(runtime.device().temporaryDirectory()));
}

TEST_F(FakeHttpClientTest, AThrowingListenerGoesToTheErrorHandlerAndOthersStillHear) {
    std::vector<std::string> errors;
    runtime.app().setErrorHandler([&](const UnhandledError& e) { errors.push_back(e.message); });
    // Sent and answered before the good one, so its failure comes up while another event is still
    // waiting in the same frame. The error handler gets the message, and the good listener is
    // called all the same.
    HttpRequestId bad =
        http.request(runtime.app().lifetime(), getOf("http://a/bad"), [](const HttpEvent&) { raise("bad reply"); });
    HttpRequestId good = send("http://a/good");
    http.answer(bad, "");
    http.answer(good, "");
    frame();
    EXPECT_EQ(errors, std::vector<std::string>{"bad reply"});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FakeHttpClientTest, DestroyingTheClientRemovesUndeliveredDownloads) {
    {
        // Lives in an inner scope, so it is destroyed with an answered but undelivered download.
        // The frame after the scope then runs without it, and the directory must be empty.
        FakeHttpClient local(runtime.app());
        HttpRequest request = getOf("http://a/x", tmp("x.bin"));
        HttpRequestId id = local.request(runtime.app().lifetime(), request, [](const HttpEvent&) {});
        local.answerDownload(id, "data");
    }
    frame();
    EXPECT_TRUE(fs::is_empty(runtime.device().temporaryDirectory()));
}

}  // namespace
}  // namespace plat

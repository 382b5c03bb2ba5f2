// Options, guards, log-in state, the packet counter, phases and Cancel.
#include "tests/hub/hub_fixture.h"

namespace ov::hub::testing {
namespace {

// Starts each test with plain options applied and nobody logged in; tests that need a session call
// logIn() themselves.
class HubSessionTest : public HubClientTest {
protected:
    void SetUp() override { ASSERT_TRUE(client.setOptions(plainOptions())); }

    // The newest request's command element with its protection undone, so one comparison works
    // before and after the switch to AES.
    std::string lastElement() const { return sentElement(http.last().request, client.getSecretKey()); }

    RecordingListener heard;
};

// Only host and port are set, so the other values seen here come from the defaults: AES level, the
// settings' key and game id, game version 1 and a 30 second timeout. The prefix is "S128/" because
// there is no log-in yet.
TEST_F(HubClientTest, SetOptionsAppliesDefaults) {
    VostelOptions options;
    options.host = "hub.test";
    options.port = 9000;
    ASSERT_TRUE(client.setOptions(options));
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_AES128);
    EXPECT_EQ(client.getSecretKey(), "Ostravine4Hub128");
    EXPECT_EQ(client.getGameID(), "100000042");
    EXPECT_EQ(client.getHost(), "hub.test");
    EXPECT_EQ(client.getPort(), 9000);
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    EXPECT_EQ(sentPayload(http.last().request).substr(0, 5), "S128/");
    EXPECT_NE(sentElement(http.last().request, client.getSecretKey()).find(R"(gamever="1")"), std::string::npos);
    EXPECT_DOUBLE_EQ(http.last().request.timeoutSeconds, 30);
}

TEST_F(HubClientTest, SetOptionsKeepsLevelNoneAndFitsTheKey) {
    VostelOptions options = plainOptions();
    options.secretKey = "abcde";
    options.gameId = "123456789";
    ASSERT_TRUE(client.setOptions(options));
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_NONE);
    // A short key is repeated until it fills 16 characters: three times "abcde" makes 15, and one
    // more "a" completes it.
    EXPECT_EQ(client.getSecretKey(), "abcdeabcdeabcdea");
    EXPECT_EQ(client.getGameID(), "123456789");
    options.secretKey = "";
    ASSERT_TRUE(client.setOptions(options));
    EXPECT_EQ(client.getSecretKey(), "Ostravine4Hub128");
}

TEST_F(HubClientTest, SetOptionsRefusesAnUnusableTarget) {
    // The host may not bring along other parts of a URL, such as a path, user information or a
    // query.
    for (const std::string host : {"", "evil.example/path", "user@hub", "hub?x"}) {
        VostelOptions options = plainOptions();
        options.host = host;
        EXPECT_FALSE(client.setOptions(options)) << host;
    }
    VostelOptions options = plainOptions();
    options.port = 0;
    EXPECT_FALSE(client.setOptions(options));
    // The port is made valid again so that the out-of-range level is the sole reason for the next
    // refusal.
    options.port = 8080;
    options.secretLevel = static_cast<SecretLevel>(7);
    EXPECT_FALSE(client.setOptions(options));
    // Still the address from before the calls: a refused setOptions() leaves the earlier settings
    // whole, even where some of the new values were fine.
    EXPECT_EQ(client.getHost(), "127.0.0.1");  // nothing applied
}

// Each settings copy lacks just one value, so each throw can be traced to that value. The check is
// made in the constructor, before any options are set.
TEST_F(HubClientTest, SettingsWithoutKeyOrNamespaceAreRefused) {
    VostelSettings noKey = sampleSettings();
    noKey.defaultKey.clear();
    EXPECT_THROW(Vostel(http, noKey), std::invalid_argument);
    VostelSettings noNamespace = sampleSettings();
    noNamespace.hubNamespace.clear();
    EXPECT_THROW(Vostel(http, noNamespace), std::invalid_argument);
}

TEST_F(HubSessionTest, OperationsNeedALogInAndRefuseAtOnce) {
    client.auth().Logout(heard.listener());
    // The empty list would be refused with ERROR_CALLBACK once logged in; ERROR_CLIENT_NO shows
    // which guard runs first.
    client.item().ItemsData(heard.listener(), {});  // the log-in guard comes first
    ASSERT_EQ(heard.events.size(), 2u);
    for (const auto& event : heard.events) {
        EXPECT_TRUE(event.isError);
        // No transport result is attached, since the refusal is made before a request exists. The
        // listener is called within the operation itself.
        EXPECT_FALSE(event.http);
        EXPECT_EQ(event.vostel->error, ERROR_CLIENT_NO);
    }
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(client.packetCount(), 0);
}

TEST_F(HubSessionTest, FreeOperationsGoOutWithoutALogIn) {
    client.auth().GameInfo({});
    client.auth().ServerVersion({});
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    EXPECT_EQ(http.sent.size(), 3u);
}

// Refusals over arguments must cost nothing: no request goes out and the packet counter stays put,
// so the next real call carries the number the hub would see next.
TEST_F(HubSessionTest, MissingListsAndArgumentsAreRefusedBeforeSending) {
    logIn();
    const std::size_t sentBefore = http.sent.size();
    const long counterBefore = client.packetCount();
    client.item().ItemsData(heard.listener(), {});
    client.event().MessagePush(heard.listener(), "hi", {});
    client.user().UserData(heard.listener(), "nick", std::nullopt);
    client.user().UserData(heard.listener(), std::nullopt, "http://img");
    // One entry is present, but it has only one of its fields, so the check looks inside the
    // entries as well as at the list.
    client.team().TeamResults(heard.listener(), {{{"teamdataidx", 1}}});  // entry lacks required fields
    ASSERT_EQ(heard.events.size(), 5u);
    for (const auto& event : heard.events) EXPECT_EQ(event.vostel->error, ERROR_CALLBACK);
    EXPECT_EQ(http.sent.size(), sentBefore);
    EXPECT_EQ(client.packetCount(), counterBefore);
}

// The same call gives ERROR_CALLBACK when logged in, as in the test above; the log-in guard hides
// the argument error here.
TEST_F(HubSessionTest, UserDataWithoutImageRefusesWithNotLoggedInFirst) {
    client.user().UserData(heard.listener(), "nick", std::nullopt);
    EXPECT_EQ(heard.last().vostel->error, ERROR_CLIENT_NO);
}

// These values are written into the element without encoding. The first would close its quote and
// add a second attribute, and the last would end its item and open another.
TEST_F(HubSessionTest, ValuesThatWouldBreakTheElementAreRefused) {
    logIn();
    const std::size_t sentBefore = http.sent.size();
    client.team().TeamInfos(heard.listener(), "1\" evil=\"2");
    client.item().ItemsInfo(heard.listener(), "<x/>");
    client.rank().RankExtra(heard.listener(), 1, "a&b");
    client.item().ItemsData(heard.listener(), {{{"itemid", "5\"/><item itemid=\"6"}}});
    ASSERT_EQ(heard.events.size(), 4u);
    for (const auto& event : heard.events) EXPECT_EQ(event.vostel->error, ERROR_CALLBACK);
    EXPECT_EQ(http.sent.size(), sentBefore);
    // Url-encoded values may hold anything.
    client.team().TeamData(heard.listener(), 1, "\"<&>'");
    // Team names are url-encoded first, which turns the quote into %22 and the angle bracket into
    // %3C, so nothing is left that could end the attribute.
    EXPECT_NE(lastElement().find(R"(teamname="%22%3C%26%3E%27")"), std::string::npos);
}

TEST_F(HubSessionTest, AnAuthIdThatWouldBreakTheElementIsNotSent) {
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    // The reply's A%22B is url-decoded to A"B. The log-in stands, but the id cannot be written
    // into a later element, so the next call that needs it is refused.
    answer(http.last().id, plainReply(R"(<login error="0" authid="A%22B"/>)"));
    ASSERT_TRUE(client.isLoggedIn());
    client.auth().Logout(heard.listener());
    EXPECT_EQ(heard.last().vostel->error, ERROR_CALLBACK);
}

TEST_F(HubSessionTest, LoginTakesTheAuthIdAndSwitchesToAes) {
    client.auth().Login(heard.listener(), AUTH_TYPE_VOSTEL, "id", "pw");
    // An escaped "<" starts with "&", which tells a plain payload from one with an "S" prefix.
    EXPECT_EQ(sentPayload(http.last().request).substr(0, 1), "&");  // sent plain
    answer(http.last().id, plainReply(R"(<login error="0" authid="XYZ" nick="a+b"/>)"));
    EXPECT_TRUE(client.isLoggedIn());
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_AES128);
    // The error attribute is not repeated among the fields, and "+" is read as a space.
    EXPECT_EQ(heard.last().vostel->fields, (HubRecord{{"authid", "XYZ"}, {"nick", "a b"}}));
    client.auth().Logout({});
    // The log-in used packet count 0, so the logout carries 1 along with the new auth id.
    EXPECT_EQ(lastElement(), R"(<logout pkcount="1" authid="XYZ"></logout>)");
}

// A parsed login reply replaces the session even when the hub refuses it: the earlier auth id is
// gone, while the AES level remains. isError stays false because the reply itself could be read.
TEST_F(HubSessionTest, RefusedLoginWithoutAuthIdLeavesTheClientLoggedOutAtAes) {
    logIn();
    client.auth().Login(heard.listener(), AUTH_TYPE_VOSTEL, "id", "bad");
    answer(http.last().id, aesReply(R"(<login error="10004"/>)", client.getSecretKey()));
    EXPECT_FALSE(heard.last().isError);
    EXPECT_EQ(heard.last().vostel->error, ERROR_SERVER_PASSWORD);
    EXPECT_FALSE(client.isLoggedIn());
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_AES128);
}

// Without a reply there is nothing to act on, so the level stays plain and the log-in can be tried
// again as before.
TEST_F(HubSessionTest, FailedLoginTransportChangesNothing) {
    client.auth().Login(heard.listener(), AUTH_TYPE_VOSTEL, "id", "pw");
    fail(http.last().id);
    EXPECT_EQ(heard.last().vostel->error, ERROR_CLIENT_TIMEOUT);
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_NONE);
}

// The client forgets the session once the hub has answered, even with an error such as 10003;
// keeping a rejected id would make later calls fail.
TEST_F(HubSessionTest, LogoutAndDropOutClearTheAuthIdWhateverTheirError) {
    logIn();
    client.auth().Logout({});
    answer(http.last().id, aesReply(R"(<logout error="10003"/>)", client.getSecretKey()));
    EXPECT_FALSE(client.isLoggedIn());
    logIn();
    client.user().UserDropOut({});
    answer(http.last().id, aesReply(R"(<userdropout error="0"/>)", client.getSecretKey()));
    EXPECT_FALSE(client.isLoggedIn());
}

// Two log-ins send 0 and 1 and leave the counter at 2. The two info calls send 0 and leave it
// alone, so the third log-in sends 2. Setting the options again starts from 0.
TEST_F(HubSessionTest, PacketCounterAdvancesOnSendingExceptForTheFreeInfoCalls) {
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    EXPECT_EQ(client.packetCount(), 2);
    client.auth().GameInfo({});
    client.auth().ServerVersion({});
    EXPECT_EQ(client.packetCount(), 2);
    // The last element here is the ServerVersion request.
    EXPECT_NE(lastElement().find(R"(pkcount="0")"), std::string::npos);
    client.auth().Login({}, AUTH_TYPE_TEST, "id", "pw");
    EXPECT_NE(lastElement().find(R"(pkcount="2")"), std::string::npos);
    ASSERT_TRUE(client.setOptions(plainOptions()));
    EXPECT_EQ(client.packetCount(), 0);
}

TEST_F(HubSessionTest, SetOptionsLogsOut) {
    logIn();
    ASSERT_TRUE(client.setOptions(plainOptions()));
    EXPECT_FALSE(client.isLoggedIn());
}

// Began and progress events carry the transport state alone. Listeners must test for a record
// before reading it and wait for ended() before treating the call as finished.
TEST_F(HubSessionTest, EarlierPhasesPassThroughWithoutARecord) {
    logIn();
    client.team().TeamInfos(heard.listener(), 1);
    const auto id = http.last().id;
    begin(id);
    progress(id, 10);
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].http->phase, plat::HttpPhase::Began);
    EXPECT_FALSE(heard.events[1].vostel);
    EXPECT_FALSE(heard.events[1].ended());
    answer(id, aesReply(R"(<teaminfos error="0"/>)", client.getSecretKey()));
    ASSERT_EQ(heard.events.size(), 3u);
    EXPECT_TRUE(heard.last().ended());
    EXPECT_TRUE(heard.last().vostel);
}

// Unlike TeamInfos above, this operation keeps the earlier phases from its listener, so the reply
// is the first event heard.
TEST_F(HubSessionTest, ItemsDataHearsOnlyTheEnd) {
    logIn();
    client.item().ItemsData(heard.listener(), {{{"itemid", 1}}});
    const auto id = http.last().id;
    begin(id);
    EXPECT_TRUE(heard.events.empty());
    answer(id, aesReply(R"(<itemsdata error="0"/>)", client.getSecretKey()));
    ASSERT_EQ(heard.events.size(), 1u);
}

TEST_F(HubSessionTest, RepliesInAnyOrderReachTheirOwnListeners) {
    logIn();
    RecordingListener first, second;
    client.team().TeamInfos(first.listener(), 1);
    // Saved now, because http.last() moves on to the second request with the next call.
    const auto firstId = http.last().id;
    client.event().EventInfos(second.listener(), 1);
    answer(http.last().id, aesReply(R"(<eventinfos error="0" tag="second"/>)", client.getSecretKey()));
    answer(firstId, aesReply(R"(<teaminfos error="0" tag="first"/>)", client.getSecretKey()));
    EXPECT_EQ(first.last().vostel->fields.at("tag"), "first");
    EXPECT_EQ(second.last().vostel->fields.at("tag"), "second");
}

// The client holds just the newest request for Cancel() and lets go of it when cancelling. The
// second call therefore finds nothing and does not fall back to the first request, which still
// gets its reply.
TEST_F(HubSessionTest, CancelStopsOnlyTheLastRequestAndOnlyOnce) {
    client.Cancel();  // nothing held
    EXPECT_TRUE(http.cancelled.empty());
    logIn();
    RecordingListener first, second;
    client.team().TeamInfos(first.listener(), 1);
    const auto firstId = http.last().id;
    client.team().TeamInfos(second.listener(), 2);
    const auto secondId = http.last().id;
    client.Cancel();
    client.Cancel();
    EXPECT_EQ(http.cancelled, (std::vector<plat::HttpRequestId>{secondId}));
    EXPECT_TRUE(http.isOpen(firstId));
    answer(firstId, aesReply(R"(<teaminfos error="0"/>)", client.getSecretKey()));
    EXPECT_EQ(first.events.size(), 1u);
    // A cancelled request ends in silence: its listener hears no error event either.
    EXPECT_TRUE(second.events.empty());
}

// Written without the fixture so that the client can be destroyed mid-test, while the app and the
// HTTP client outlive it and can be inspected afterwards.
TEST(HubClientLifetime, DestroyingTheClientCancelsWhatIsInFlight) {
    plat::App app{std::make_unique<plat::VirtualClock>()};
    FakeHttpClient http{app};
    plat::HttpRequestId open = 0;
    {
        Vostel client(http, sampleSettings());
        VostelOptions options;
        options.host = "hub.test";
        options.port = 8080;
        ASSERT_TRUE(client.setOptions(options));
        client.auth().ServerVersion({});
        // The request left open is the older of the two, so it is not the one Cancel() would pick;
        // destruction has to cover requests beyond the newest.
        open = http.last().id;
        client.auth().GameInfo({});
        http.answer(http.last().id, soapReply("x"));
        // The answered GameInfo request is finished by the time the client goes, so it must not
        // appear among the cancelled ones.
        app.advanceFrames(1);
    }
    EXPECT_EQ(http.cancelled, (std::vector<plat::HttpRequestId>{open}));
}

}  // namespace
}  // namespace ov::hub::testing

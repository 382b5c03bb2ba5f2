// The request as it goes on the wire and the reading of replies.
#include "tests/hub/hub_fixture.h"

#include "platform/crypto/base64.h"

namespace ov::hub::testing {
namespace {

// The login element shared by all the protection levels below. Dots in the app id are sent as %2E,
// and the packet count is 0 because this is the first request.
constexpr std::string_view kLoginElement =
    R"(<login pkcount="0" appid="com%2Eostravine%2Egame" marketid="1" gameid="100000042" authtype="2" gamever="1" loginid="player" loginps="secret"></login>)";

// Compared byte for byte with the request body, so the spaces between the tags matter. The payload
// goes in unescaped, which is why the plain case supplies its text already escaped.
std::string envelopeAround(std::string_view payload) {
    return R"(<?xml version="1.0" encoding="utf-8" ?> <v:Envelope xmlns:i="http://www.w3.org/2001/XMLSchema-instance" xmlns:d="http://www.w3.org/2001/XMLSchema" xmlns:c="http://schemas.xmlsoap.org/soap/encoding/" xmlns:v="http://schemas.xmlsoap.org/soap/envelope/"> <v:Body> <login xmlns="http://hub.ostravine.example/services" id="o0" c:root="1"> <xml i:type="d:string">)" +
           std::string(payload) + "</xml></login></v:Body></v:Envelope>";
}

// A protection level and the exact payload it must give for the same login; the name ends up in
// the test's name.
struct GoldenCase {
    const char* name;
    SecretLevel level;
    const char* payload;
};

// Payloads worked out independently (coreutils base64, openssl enc -aes-128-ecb).
const GoldenCase kGoldenLogins[] = {
    {"Plain", SecretLevel::SECRET_NONE,
     R"(&lt;login pkcount="0" appid="com%2Eostravine%2Egame" marketid="1" gameid="100000042" authtype="2" gamever="1" loginid="player" loginps="secret"&gt;&lt;/login&gt;)"},
    {"Base64", SecretLevel::SECRET_BASE64,
     "S064/PGxvZ2luIHBrY291bnQ9IjAiIGFwcGlkPSJjb20lMkVvc3RyYXZpbmUlMkVnYW1lIiBtYXJrZXRpZD0iMSIgZ2FtZWlkPSIxMDAwMDAwNDIi"
     "IGF1dGh0eXBlPSIyIiBnYW1ldmVyPSIxIiBsb2dpbmlkPSJwbGF5ZXIiIGxvZ2lucHM9InNlY3JldCI+PC9sb2dpbj4="},
    {"Aes128", SecretLevel::SECRET_AES128,
     "S128/2D63F05D22CF51C72516B7DD4A48CB0A74E7D7FFBA219A950473CD4A59DCB8AD776B834EF1284F7A965B1AE42BF804A92421F8A63BCF"
     "9A207A36C87EEF670BAC86654719A337FFF3788351FADA3819384C062154C1DD52B4B85B501AD5C8033548443CF73B020C02F43C3DC8E7FB6"
     "E770B634E80B3B2901A2AE034580FFE518FB4C10E8BDCB45403DFB6D5E8A788FD49D84D4B212F44D72F379796100A6017B8"},
};

class GoldenEnvelope : public HubClientTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenEnvelope, LoginGoesOutExactlyAsTheHubExpects) {
    VostelOptions options = plainOptions();
    options.secretLevel = GetParam().level;
    // The level is set before the log-in and applies to it. No auth id exists yet, so the AES case
    // uses the "S128/" prefix without a game id.
    ASSERT_TRUE(client.setOptions(options));
    client.auth().Login({}, AUTH_TYPE_VOSTEL, "player", "secret");
    ASSERT_EQ(http.sent.size(), 1u);
    const plat::HttpRequest& request = http.last().request;
    // Checks the wire form against the fixed text. The next check undoes the protection again,
    // which ties the three payloads to one and the same element.
    EXPECT_EQ(request.body, envelopeAround(GetParam().payload));
    EXPECT_EQ(sentElement(request, client.getSecretKey()), kLoginElement);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenEnvelope, ::testing::ValuesIn(kGoldenLogins),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HubClientTest, PostsToTheNamespaceServiceWithSoapHeaders) {
    VostelOptions options = plainOptions();
    options.timeout = 7.5;
    ASSERT_TRUE(client.setOptions(options));
    client.auth().GameInfo({});
    const plat::HttpRequest& request = http.last().request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "http://hub.test:8080/VODOvuver/services/Auth?wsdl");
    // The whole header map is compared, so an extra header fails the test just as a missing one
    // does.
    EXPECT_EQ(request.headers, (plat::HttpHeaders{{"Content-Type", "text/xml; charset=utf-8"},
                                                  {"Accept-Language", "en-us"},
                                                  {"SOAPAction", "http://hub.ostravine.example/services/gameinfo"}}));
    EXPECT_DOUBLE_EQ(request.timeoutSeconds, 7.5);
    // The transport must be asked for progress, since listeners are promised the earlier phases of
    // a request.
    EXPECT_TRUE(request.wantProgress);
}

TEST_F(HubClientTest, AcceptsAnHttpsBaseAddress) {
    VostelOptions options = plainOptions();
    options.https = true;
    options.port = 8443;
    ASSERT_TRUE(client.setOptions(options));
    client.auth().ServerVersion({});
    // The port is written out in the address for https too.
    EXPECT_EQ(http.last().request.url, "https://hub.test:8443/VODOvuver/services/Auth?wsdl");
}

// Covers the third payload form. The options ask for plain, but logging in raises the level to
// AES, and from then on the prefix is "S128*" with the game id.
TEST_F(HubClientTest, LoggedInRequestsCarryTheGameIdInTheirPrefix) {
    VostelOptions options = plainOptions();
    options.secretKey = "abcde";
    ASSERT_TRUE(client.setOptions(options));
    logIn("A77");
    EXPECT_EQ(client.getSecretLevel(), SecretLevel::SECRET_AES128);
    client.item().ItemsInfo({}, 2, {5, 6});
    const std::string payload = sentPayload(http.last().request);
    // Five characters of prefix and nine of game id make 14, so the hex digits start at offset 14.
    ASSERT_EQ(payload.substr(0, 14), "S128*100000042");
    const auto cipher = hexDecode(payload.substr(14));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(
        plat::aes128EcbDecrypt("abcdeabcdeabcdea", *cipher),
        R"(<itemsinfo pkcount="1" authid="A77" category="2"><item value="5"></item><item value="6"></item></itemsinfo>)");
}

// Replies, read through ItemsInfo (a list operation) once logged in.
class HubReplyTest : public HubClientTest {
protected:
    // ItemsInfo is refused without a session, so the log-in comes first.
    void SetUp() override {
        ASSERT_TRUE(client.setOptions(plainOptions()));
        logIn();
    }

    // Sends a new ItemsInfo request and answers it with the given body. Read the returned event
    // before calling again, because later replies go to the same listener.
    const HubEvent& reply(const std::string& body) {
        client.item().ItemsInfo(heard.listener(), 2, {1});
        answer(http.last().id, body);
        return heard.last();
    }

    RecordingListener heard;
};

TEST_F(HubReplyTest, WellFormedListReply) {
    const HubEvent& event = reply(
        plainReply(R"(<itemsinfo error="0" time="2024-03-01 12:00:00.5" note="a+b%2B"><item ITEM_ID="1" ITEM_CNT="3"/>)"
                   R"(<item ITEM_ID="2"/><item ITEM_ID="3"></item></itemsinfo>)"));
    EXPECT_FALSE(event.isError);
    ASSERT_TRUE(event.vostel);
    EXPECT_EQ(event.vostel->error, SUCCESS);
    // In a url-encoded value "+" stands for a space and %2B for a plus, so "a+b%2B" is read as "a
    // b+". Values without either come through unchanged.
    EXPECT_EQ(event.vostel->fields, (HubRecord{{"time", "2024-03-01 12:00:00.5"}, {"note", "a b+"}}));
    // The list takes its name from the child tag. Self-closing items and items with an end tag
    // count alike, and an item may have fewer attributes than its neighbours.
    EXPECT_EQ(event.vostel->listName, "item");
    ASSERT_EQ(event.vostel->list.size(), 3u);
    EXPECT_EQ(event.vostel->list[0], (HubRecord{{"ITEM_ID", "1"}, {"ITEM_CNT", "3"}}));
    EXPECT_EQ(event.vostel->list[2].at("ITEM_ID"), "3");
    ASSERT_TRUE(event.http);
    EXPECT_EQ(event.http->phase, plat::HttpPhase::Ended);
}

// A refusal by the hub is still a readable reply, so isError is false and the code sits in the
// record. Callers have to check both.
TEST_F(HubReplyTest, ServiceErrorArrivesAsAParsedReply) {
    const HubEvent& event = reply(plainReply(R"(<itemsinfo error="10017" msg="too+many"/>)"));
    EXPECT_FALSE(event.isError);
    EXPECT_EQ(event.vostel->error, ERROR_SERVER_ITEM_COUNT);
    EXPECT_EQ(event.vostel->fields.at("msg"), "too many");
    EXPECT_TRUE(event.vostel->list.empty());
}

// An absent or unreadable code is reported as no value and not as SUCCESS, so callers must not
// take it for a confirmed success.
TEST_F(HubReplyTest, ErrorAttributeAbsentOrNotNumericGivesNoError) {
    EXPECT_EQ(reply(plainReply(R"(<itemsinfo/>)")).vostel->error, std::nullopt);
    EXPECT_EQ(reply(plainReply(R"(<itemsinfo error="x1"/>)")).vostel->error, std::nullopt);
    EXPECT_FALSE(heard.last().isError);
}

// The reply's own prefix decides how it is read, not the client's level: the session is at AES,
// yet Base64 is accepted here, as plain text is in the tests above.
TEST_F(HubReplyTest, EncryptedAndEncodedRepliesAreRead) {
    const std::string key = client.getSecretKey();
    const std::string xml = R"(<itemsinfo error="0"><item ITEM_ID="9"/></itemsinfo>)";
    for (const std::string& body :
         {aesReply(xml, key), aesReply(xml, key, "999999999"), soapReply("S064/" + plat::base64Encode(xml))}) {
        const HubEvent& event = reply(body);
        ASSERT_EQ(event.vostel->error, SUCCESS) << body;
        ASSERT_EQ(event.vostel->list.size(), 1u);
        EXPECT_EQ(event.vostel->list[0].at("ITEM_ID"), "9");
    }
}

// Whatever stage fails, whether finding the payload, decoding it or parsing the XML, the listener
// gets the same code with isError set and no half-read fields.
TEST_F(HubReplyTest, UnreadableRepliesGiveTheXmlCode) {
    const std::string key = client.getSecretKey();
    const std::string bodies[] = {
        "<html>Service Unavailable</html>",  // no payload
        plainReply("<itemsinfo error=\"0\"><item></itemsinfo>"),  // unclosed
        plainReply("<itemsinfo></item></itemsinfo>"),  // mismatched
        plainReply("</itemsinfo>"),  // stray end tag
        plainReply("just text"),  // no element
        soapReply("S128/ABC"),  // odd hex
        soapReply("S128/00112233445566778899AABBCCDDEEFF"),  // bad padding
        soapReply("S128*12345"),  // too short for the game id
        aesReply("<itemsinfo error=\"0\"/>", "WrongKey-WrongKe"),
    };
    // Every round sends a fresh request on the same session, so an unreadable reply must not log
    // the client out; the next round would otherwise give ERROR_CLIENT_NO.
    for (const auto& body : bodies) {
        const HubEvent& event = reply(body);
        EXPECT_TRUE(event.isError) << body;
        EXPECT_EQ(event.vostel->error, ERROR_CLIENT_XML) << body;
        EXPECT_TRUE(event.vostel->fields.empty());
    }
}

TEST_F(HubReplyTest, TwoReturnBlocksGiveOnePayloadFromFirstOpenToLastClose) {
    // Each block alone would read; together they carry a stray </ns:return>.
    const std::string block = "<ns:return>" + xmlEscape("<itemsinfo error=\"0\"/>") + "</ns:return>";
    EXPECT_EQ(reply(block).vostel->error, SUCCESS);
    // The payload runs from the first opening tag to the last closing one, so the inner
    // </ns:return> and the second opening tag become part of it and the XML no longer parses.
    EXPECT_EQ(reply(block + "\n" + block).vostel->error, ERROR_CLIENT_XML);
}

TEST_F(HubReplyTest, TransportFailureGivesTheTimeoutCode) {
    client.item().ItemsInfo(heard.listener(), 2, {1});
    fail(http.last().id);
    EXPECT_TRUE(heard.last().isError);
    EXPECT_EQ(heard.last().vostel->error, ERROR_CLIENT_TIMEOUT);
    // The transport result comes along with the client code, so its own error text is still there
    // to read.
    EXPECT_EQ(heard.last().http->errorText, "timed out");
}

// The fault body has no return block, which gives the XML code and not the timeout code. The
// status stays readable in the transport part of the event.
TEST_F(HubReplyTest, HttpErrorStatusWithoutPayloadIsUnreadable) {
    client.item().ItemsInfo(heard.listener(), 2, {1});
    answer(http.last().id, "<soapenv:Fault>boom</soapenv:Fault>", 500);
    EXPECT_EQ(heard.last().vostel->error, ERROR_CLIENT_XML);
    EXPECT_EQ(heard.last().http->status, 500);
}

// UserInfo is reduced further than a list reply: the "other" attribute and the second user are
// dropped, and the first user goes into info instead of list.
TEST_F(HubReplyTest, UserInfoKeepsOnlyErrorTimeAndTheFirstItem) {
    client.user().UserInfo(heard.listener(), {{{"name", "a"}}});
    answer(http.last().id,
           plainReply(R"(<userinfo error="0" time="T" other="x"><user nick="n1"/><user nick="n2"/></userinfo>)"));
    const HubResult& result = *heard.last().vostel;
    EXPECT_EQ(result.error, SUCCESS);
    EXPECT_EQ(result.fields, (HubRecord{{"time", "T"}}));
    EXPECT_EQ(result.info, (HubRecord{{"nick", "n1"}}));
    EXPECT_TRUE(result.list.empty());
}

// TeamData is read for its attributes alone, so the team child is ignored even though the hub sent
// one, and both the list and its name stay empty.
TEST_F(HubReplyTest, AttributeOnlyReplyHasNoList) {
    client.team().TeamData(heard.listener(), 3, "Red Team");
    answer(http.last().id, plainReply(R"(<teamdata error="0" teamidx="3"><team a="1"/></teamdata>)"));
    EXPECT_TRUE(heard.last().vostel->listName.empty());
    EXPECT_TRUE(heard.last().vostel->list.empty());
    EXPECT_EQ(heard.last().vostel->fields, (HubRecord{{"teamidx", "3"}}));
}

}  // namespace
}  // namespace ov::hub::testing

// Every operation, called by name while logged in, builds its command element
// from its table row and posts it to its service namespace.
#include "tests/hub/hub_fixture.h"
#include "tests/hub/operation_cases.h"

namespace ov::hub::testing {
namespace {

TEST(HubOperationTable, EveryOperationHasOneCase) {
    const auto& cases = operationCases();
    // Must be an ASSERT: the loop below indexes the cases up to kHubOperationCount, so a short
    // table has to stop the test here.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kHubOperationCount));
    // Row i must hold the operation with value i, so a new operation needs its row at the same
    // position as in the enum.
    for (int i = 0; i < kHubOperationCount; ++i) EXPECT_EQ(cases[i].operation, static_cast<HubOperation>(i));
}

class EveryOperation : public HubClientTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(EveryOperation, BuildsItsCommandElementAndPostsToItsNamespace) {
    const OperationCase& c = GetParam();
    const OperationSpec& descriptor = operationSpec(c.operation);
    EXPECT_EQ(descriptor.name, c.name);
    EXPECT_EQ(descriptor.serviceNamespace, c.serviceNamespace);

    ASSERT_TRUE(client.setOptions(plainOptions()));
    logIn();
    // Counted after logIn(), which sends a request of its own, so the difference is down to the
    // operation alone.
    const std::size_t before = http.sent.size();
    c.invoke(client, {});
    ASSERT_EQ(http.sent.size(), before + 1) << "nothing was sent";
    const plat::HttpRequest& request = http.last().request;
    // Compared after undoing the protection, because logging in moves the client from plain to AES
    // and the raw payload is no longer readable.
    EXPECT_EQ(sentElement(request, client.getSecretKey()), c.element);
    EXPECT_EQ(request.url, std::string("http://hub.test:8080/VODOvuver/services/") + c.serviceNamespace + "?wsdl");
    const std::string command = descriptor.command();
    EXPECT_EQ(request.headers.at("SOAPAction"), "http://hub.ostravine.example/services/" + command);
    EXPECT_NE(request.body.find("<v:Body> <" + command + " xmlns=\"http://hub.ostravine.example/services\""),
              std::string::npos);
}

// The case name becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Hub, EveryOperation, ::testing::ValuesIn(operationCases()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ov::hub::testing

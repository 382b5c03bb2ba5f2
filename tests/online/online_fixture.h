#pragma once
// A gateway on the virtual clock with the recording HTTP fake, the recording
// UI, small data tables in the main box and a pinned time zone (UTC).

#include <gtest/gtest.h>

#include <memory>

#include "online/gateway/module_network.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/recording_ui.h"

namespace ov::test {

// Small tables: two hideout levels, four equipment numbers, grades 1, 2 and 8,
// three qualities, the fortify rows used, two hero levels and skill levels.
plat::Json fixtureTables();
// A player with hero 20001 (level 2) wearing e1, and 20003 owned too.
plat::Json sampleUserData();
// Puts every fixture table into the gateway's main box (as downloaded tables).
void seedFixtureTables(ModuleNetwork& net);

class OnlineTest : public ::testing::Test {
protected:
    OnlineTest();

    // Puts every fixture table into the main box (as downloaded tables).
    void seedTables();
    // setUserData + initDB of the sample player.
    void loadPlayer(const plat::Json& userData = sampleUserData());

    const plat::FakeHttpClient::Sent& last() const { return http.last(); }
    plat::Json lastBody() const;
    // Answers the last request and runs the frame that delivers it.
    void answer(const std::string& body, long status = 200);
    void answerResult(const plat::Json& result);
    void failLast();

    plat::TestRuntime rt;
    plat::FakeHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
};

}  // namespace ov::test

/*
 * Gives popup tests a gateway and a UI that do nothing real but remember what was asked of them. A
 * popup calls the gateway, which logs the call and parks its callback. The test then runs the
 * callback through answer(), or through the pending fields for calls answer() does not cover.
 * Whatever the popup shows in response lands in the UI's event list, and the test can press its
 * buttons to carry the flow further. PopupTest puts both fakes on top of the general UI fixture.
 */
#pragma once
// Fakes for the service popups: a gateway with plain fields whose calls wait
// for the test to answer them, and a UI that records popups, alerts, busy
// overlay changes, log records and scene changes (and can press OK / Yes / No).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "online/popups/service_ports.h"
#include "tests/core/ui_fixture.h"

namespace ov::testing {

// The language is read from and written to the core FakeGateway, so a test that sets
// gateway.language changes what this fake reports too. The other state lives in the public fields
// here, which tests may set without leaving an entry in calls.
class FakeServiceGateway : public ServiceGateway {
public:
    explicit FakeServiceGateway(FakeGateway& core) : core_(core) {}

    int getLanguage() const override { return core_.language; }
    int getServerLocation() const override { return location; }
    void setLanguage(int l) override {
        core_.language = l;
        calls.push_back("setLanguage " + std::to_string(l));
    }
    void setServerLocation(int l) override {
        location = l;
        calls.push_back("setServerLocation " + std::to_string(l));
    }
    // Empties the optional and also logs the call, so a test can check both the final state and
    // the order relative to other calls.
    void clearResourceVersion() override {
        resourceVersion.reset();
        calls.push_back("clearResourceVersion");
    }
    void saveLanguageServerSettings() override { calls.push_back("saveLanguageServerSettings"); }
    void forgetSession() override {
        sessionToken.reset();
        calls.push_back("forgetSession");
    }
    std::optional<std::string> getUserId() const override { return userId; }
    double getCurrentTime() const override { return now; }
    // Goes to updates and pendingUpdate rather than calls and pending, so answer() does not
    // complete it. The test has to invoke pendingUpdate with a number itself.
    void updateUser(const std::string& id, const plat::Json& fields, std::function<void(long)> done) override {
        updates.push_back({{"userId", id}, {"fields", fields}});
        pendingUpdate = std::move(done);
    }

    void mailBox_getMails(const plat::Owner& owner, Continuation callback) override {
        calls.push_back("mailBox_getMails");
        // The mailbox calls and randomBox_twitter share this one slot, so a second call made
        // before answer() replaces the first callback.
        pending = owner.guard(std::move(callback));
    }
    void mailBox_receive(const plat::Owner& owner, const std::string& id, Continuation callback) override {
        calls.push_back("mailBox_receive " + id);
        pending = owner.guard(std::move(callback));
    }
    void mailBox_receiveAll(const plat::Owner& owner, Continuation callback) override {
        calls.push_back("mailBox_receiveAll");
        pending = owner.guard(std::move(callback));
    }
    const plat::Json& getMails() const override { return mails; }
    void deleteMail(const std::string& id) override {
        calls.push_back("deleteMail " + id);
        // Rebuilds the list with the mails whose objectId differs. An unknown id therefore leaves
        // the contents as they were, and duplicates of a matching id all go.
        plat::Json kept = plat::Json::array();
        for (const auto& m : mails)
            if (m.value("objectId", "") != id) kept.push_back(m);
        mails = kept;
    }
    void deleteAllMail() override {
        calls.push_back("deleteAllMail");
        mails = plat::Json::array();
    }
    std::optional<int> equipSlotOf(int itemNo) const override {
        // Integer division makes this a range test: 31200 to 31299 give slot 2, for example 31250
        // / 100 = 312, while 31300 gives no slot.
        if (itemNo / 100 == 312) return 2;
        return std::nullopt;
    }
    void randomBox_twitter(const plat::Owner& owner, Continuation callback) override {
        calls.push_back("randomBox_twitter");
        pending = owner.guard(std::move(callback));
    }
    double getLastSnTime() const override { return lastSnTime; }
    void getCoupon(const plat::Owner& owner, const std::string& num, Action onAccepted, Action onRefused) override {
        calls.push_back("getCoupon " + num);
        // Both outcomes are parked side by side and answer() touches neither. The test chooses one
        // by invoking pendingAccept or pendingRefuse.
        pendingAccept = owner.guard(std::move(onAccepted));
        pendingRefuse = owner.guard(std::move(onRefused));
    }
    void issueCoupon(int index, Action callback) override {
        calls.push_back("issueCoupon " + std::to_string(index));
        // Runs the callback before returning, unlike the calls that wait for the test. An empty
        // callback is allowed.
        if (callback) callback();
    }
    const plat::Json& getStageInfos() const override { return stageInfos; }
    // A key the test has not filled in yields an empty array, not an error.
    plat::Json tableRows(const std::string& key) override { return tables.value(key, plat::Json::array()); }

    // Answers the waiting cloud call.
    void answer(const plat::Json& result = nullptr) {
        // The slot is emptied before the callback runs, so a new call made from inside the
        // callback can park itself in pending without being overwritten. It also makes a second
        // answer() with no new call fail the assertion.
        auto callback = std::exchange(pending, nullptr);
        ASSERT_TRUE(callback) << "no call is waiting";
        callback(result);
    }

    int location = 3;
    std::optional<double> resourceVersion = 43;
    std::optional<std::string> sessionToken = "r:token";
    std::optional<std::string> userId = "u1";
    double now = 1'800'000'000;
    double lastSnTime = 0;
    plat::Json mails = plat::Json::array();
    plat::Json stageInfos = plat::Json::array();
    plat::Json tables = plat::Json::object();
    std::vector<std::string> calls;
    std::vector<plat::Json> updates;
    Continuation pending;
    std::function<void(long)> pendingUpdate;
    Action pendingAccept, pendingRefuse;

private:
    FakeGateway& core_;
};

// Two records are kept: events holds short strings for checking order, and shown holds the full
// text and actions of the popups that can be pressed. Log records go to a list of their own, so
// they do not disturb comparisons of events.
class RecordingServiceUi : public GatewayUi {
public:
    struct Shown {
        std::string kind, subject, text;
        // ok holds the alert's press action, the OK action or the Yes action, depending on kind.
        // no is filled only for "yesno".
        Action ok, no;
    };
    void showBusy() override { events.push_back("showBusy"); }
    void hideBusy() override { events.push_back("hideBusy"); }
    void alert(const std::string& title, const std::string& message, const std::string& button,
               Action onPress) override {
        shown.push_back({"alert", title, message, std::move(onPress), {}});
        // The event leaves out the message, which can be read from shown instead.
        events.push_back("alert " + title + " / " + button);
    }
    void restart() override { events.push_back("restart"); }
    void log(plat::Json record) override { logs.push_back(std::move(record)); }
    void showPopup(const std::string& subject, const std::string& text, Action onOk) override {
        shown.push_back({"popup", subject, text, std::move(onOk), {}});
        events.push_back("popup " + text);
    }
    void showYesNoPopup(const std::string& subject, const std::string& text, Action onYes, Action onNo) override {
        shown.push_back({"yesno", subject, text, std::move(onYes), std::move(onNo)});
        events.push_back("yesno " + text);
    }
    void gotoScene(const std::string& name) override { events.push_back("gotoScene " + name); }
    void showEquipBusy() override { events.push_back("showEquipBusy"); }
    void showLackPopup(const std::string& kind) override { events.push_back("lack " + kind); }
    // Drops the count and both actions and adds nothing to shown, so pressOk() afterwards still
    // acts on the popup before it.
    void showResetStagePopup(double, Action, Action) override { events.push_back("resetStage"); }
    void setPopupAssetInfo(CurrencyBar*) override {}
    void setMainFont(const std::string&) override {}
    void setAutoCombat(bool) override {}
    void vibrate() override {}

    // Presses OK (or Yes) / No of the last popup shown.
    void pressOk() {
        ASSERT_FALSE(shown.empty());
        // Works on a copy of the action, because running it may show another popup and make the
        // vector move its entries. The entry stays in shown, so pressing twice runs the action
        // twice.
        if (auto ok = shown.back().ok) ok();
    }
    void pressNo() {
        ASSERT_FALSE(shown.empty());
        if (auto no = shown.back().no) no();
    }

    std::vector<std::string> events;
    std::vector<Shown> shown;
    std::vector<plat::Json> logs;
};

// A UI test with the popup fakes in place.
class PopupTest : public UiTest {
protected:
    // gateway comes from the base fixture and so exists before this reference to it is taken.
    FakeServiceGateway network{gateway};
    RecordingServiceUi ui;
};

}  // namespace ov::testing

/*
 * Sets up a scene for trying the mailbox without a login. It builds a plain backdrop, a balloon
 * and a mailbox that fetches through a gateway able to supply sample mails. Once the scene is
 * shown, the mailbox opens with refreshMail as a callback, which matches the balloon to the number
 * of mails.
 */
#include "online/dev/devmailboxscene.h"

#include "core/functions.h"
#include "platform/display/rect.h"
#include "platform/net/rest_client.h"

namespace ov {

namespace {

// The gateway, with sample mails in place of the backend's while nobody is
// logged in.
class SampleMailServices : public NetworkServices {
public:
    explicit SampleMailServices(ModuleNetwork& network) : NetworkServices(network), network_(network) {}

    void mailBox_getMails(const plat::Owner& owner, Continuation callback) override {
        // A logged-in player gets the normal fetch, and the samples below are never written over
        // their mails.
        if (network_.getLoggedIn()) return NetworkServices::mailBox_getMails(owner, std::move(callback));
        const double now = network_.getCurrentTime();
        // Turns an offset in seconds into a date counted from now, so the samples never start out
        // expired: 5400 gives an hour and a half, 3 * 86400 + 7200 three days and two hours.
        auto limit = [now](double seconds) {
            return plat::Json{{"__type", "Date"},
                              {"iso", plat::RestClient::timestampToISODate(static_cast<std::int64_t>(now + seconds))}};
        };
        // The list is replaced on each fetch, so the samples return in full with new limits. The
        // third has no time limit.
        network_.data()["mails"] = plat::Json::array({
            {{"objectId", "sample1"},
             {"sender", "tavi"},
             {"message", "Welcome to Ostravine!"},
             {"itemNo", 10002},
             {"itemCount", 100},
             {"timeLimit", limit(3 * 86400 + 7200)}},
            {{"objectId", "sample2"},
             {"sender", "pluv"},
             {"message", "A little gold for the road."},
             {"itemNo", 10001},
             {"itemCount", 5000},
             {"timeLimit", limit(5400)}},
            {{"objectId", "sample3"},
             {"sender", "bluemoth"},
             {"message", "Fate refilled."},
             {"itemNo", 10003},
             {"itemCount", 10}},
        });
        // Runs before this method returns, with no wait for a reply.
        if (callback) callback(network_.player().getMails());
    }

private:
    ModuleNetwork& network_;
};

}  // namespace

void DevMailboxScene::create(const plat::Json&) {
    // Must come before the mailbox, which is built on this gateway.
    services_ = std::make_unique<SampleMailServices>(network_);
    auto street = std::make_shared<plat::Rect>(960, 640);
    street->setPosition(480, 320);
    street->setFillColor(plat::Color::rgb255(96, 140, 88));
    view().insert(street);
    mailBalloon_ = std::make_shared<Balloon>();
    mailBalloon_->initialize();
    view().insert(mailBalloon_->display_obj());
    mailbox_ = std::make_unique<Mailbox>(*services_, network_.ui());
    mailbox_->initialize();
}

void DevMailboxScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    mailbox_->show([] {}, [this] { refreshMail(); });
}

void DevMailboxScene::destroy() {
    // The checks let destroy run even if create never did.
    if (mailbox_) {
        mailbox_->stop();
        mailbox_->removeAll();
    }
    if (mailBalloon_) mailBalloon_->removeAll();
}

void DevMailboxScene::refreshMail() {
    const std::size_t count = services_->getMails().size();
    if (count == 0) return mailBalloon_->hide();
    const bool english = services_->getLanguage() == kLanguageEnglish;
    mailBalloon_->showText(fillText(english ? "You've got %s mails! " : "편지가 %s개 왔어요!", {std::to_string(count)}),
                           "right");
    mailBalloon_->display_obj()->setPosition(200, 150);
}

}  // namespace ov

#include "online/dev/devmailboxscene.h"

#include "platform/app/error.h"
#include "platform/net/rest_client.h"

namespace ov {

namespace {

// The gateway, with sample mails in place of the backend's while nobody is
// logged in.
class SampleMailServices : public NetworkServices {
public:
    explicit SampleMailServices(ModuleNetwork& network) : NetworkServices(network), network_(network) {}

    void mailBox_getMails(Continuation callback) override {
        if (network_.getLoggedIn()) return NetworkServices::mailBox_getMails(std::move(callback));
        const double now = network_.getCurrentTime();
        auto limit = [now](double seconds) {
            return plat::Json{{"__type", "Date"},
                              {"iso", plat::RestClient::timestampToISODate(static_cast<std::int64_t>(now + seconds))}};
        };
        network_.data()["mails"] = plat::Json::array({
            {{"objectId", "sample1"}, {"sender", "tavi"}, {"message", "Welcome to Ostravine!"}, {"itemNo", 10002},
             {"itemCount", 100}, {"timeLimit", limit(3 * 86400 + 7200)}},
            {{"objectId", "sample2"}, {"sender", "pluv"}, {"message", "A little gold for the road."}, {"itemNo", 10001},
             {"itemCount", 5000}, {"timeLimit", limit(5400)}},
            {{"objectId", "sample3"}, {"sender", "bluemoth"}, {"message", "Fate refilled."}, {"itemNo", 10003},
             {"itemCount", 10}},
        });
        if (callback) callback(network_.getMails());
    }

private:
    ModuleNetwork& network_;
};

}  // namespace

void DevMailboxScene::create(const plat::Json&) {
    auto* network = dynamic_cast<ModuleNetwork*>(&gateway());
    plat::check(network != nullptr, "dev.mailbox needs module_network");
    services_ = std::make_unique<SampleMailServices>(*network);
    village_ = std::make_unique<VillageStandIn>(*services_);
    village_->initialize(view());
    mailbox_ = std::make_unique<Mailbox>(*services_, network->ui());
    mailbox_->initialize();
}

void DevMailboxScene::show(plat::ScenePhase phase, const plat::Json&) {
    if (phase != plat::ScenePhase::Did) return;
    village_->hideButtons();
    mailbox_->show([this] { village_->onClose(); }, [this] { village_->dataReset(); });
}

void DevMailboxScene::destroy() {
    if (mailbox_) {
        mailbox_->stop();
        mailbox_->removeAll();
    }
    if (village_) village_->removeAll();
}

}  // namespace ov

/*
 * Runs the older diary screen on small local classes that take the place of its network, store and
 * popup. create builds these first, passes them to the screen through its ports, and hooks the
 * game's back key to the screen's back function. The screen uses them for as long as it lives, so
 * destroy drops the screen while they still exist.
 */
#include "story/dev/devolddiary.h"

#include "core/globals.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "core/ui/popup.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"

namespace ov {

using plat::Json;

// Stands for the old backend: it decides a purchase by the diamonds it holds.
class DevOldDiaryScene::SampleNetwork : public diary_old::Network {
public:
    // A row with content is an open chapter. Row 6 asks for 20000 against the 12345 that retrieve
    // reports, and rows from 7 up cost 50.
    SampleNetwork() {
        for (int n = 1; n <= diary_old::DiaryScene::kTitles; ++n) {
            Json row = {{"diaryNo", n}, {"needCash", n > 6 ? 50 : 0}, {"needDistance", n == 6 ? 20000 : 0}};
            if (n <= 5) row["content"] = "sample";
            table_.push_back(row);
        }
    }
    // Any key but "diamond" gets the distance figure.
    Json retrieve(const std::string& key) override { return key == "diamond" ? Json(diamonds_) : Json(12345); }
    Json diaryTable() override { return table_; }
    void diaryList(std::function<void()> then) override { then(); }
    void diaryBuy(int chapter, std::function<void()> then, double) override {
        // Of the 80 diamonds a first purchase at 50 leaves 30, so a second one at 50 changes
        // nothing. The callback runs either way, and the caller learns the outcome from the table
        // and the diamonds.
        for (Json& row : table_) {
            const double price = row["needCash"].get<double>();
            if (row["diaryNo"] != chapter || diamonds_ < price) continue;
            diamonds_ -= price;
            row["content"] = "sample";
        }
        then();
    }
    void playerInformation(std::function<void()> then) override { then(); }

private:
    Json table_ = Json::array();
    double diamonds_ = 80;
};

class DevOldDiaryScene::SampleStore : public diary_old::Store {
public:
    Json retrieve(const std::string& key) override { return key == "readingPage" ? Json(2) : Json(); }
};

// Turns the old screen's single yes/no listener into the separate callbacks of the game's popup
// request.
class DevOldDiaryScene::GamePopup : public diary_old::Popup {
public:
    explicit GamePopup(Globals& state) : state_(state) {}
    void showPopup(const std::string& subject, const std::string& text, int buttons,
                   std::function<void(bool)> listener) override {
        // With no popup the listener is never called, so the question stays unanswered.
        if (!state_.popup) return;
        PopupRequest request;
        request.subjectText = subject;
        request.mainText = text;
        // One button means a plain notice, and closing it answers true.
        if (buttons < 2) {
            request.func = [listener] { listener(true); };
            return state_.popup->showPopup(std::move(request));
        }
        request.yesFunc = [listener] { listener(true); };
        request.noFunc = [listener] { listener(false); };
        state_.popup->showYesNoPopup(std::move(request));
    }

private:
    Globals& state_;
};

DevOldDiaryScene::DevOldDiaryScene(GameContext& context) : context_(context) {}
// Defined here, where the nested classes are complete, because the unique_ptr members need that to
// delete them.
DevOldDiaryScene::~DevOldDiaryScene() = default;

void DevOldDiaryScene::create(const Json&) {
    network_ = std::make_unique<SampleNetwork>();
    store_ = std::make_unique<SampleStore>();
    popup_ = std::make_unique<GamePopup>(context_.state());
    Sfx& effects = context_.sfx();
    effects.initialize("village");
    plat::SceneManager& scenes = context_.runtime().scenes();
    diary_old::Ports ports{*network_, *store_, *popup_, backFunc_, [&effects] { effects.play("UI_touch.wav"); },
                           [&effects] { effects.play("UI_touch.wav"); },
                           // The old screen names its music without a file ending.
                           [music = &context_.soundtrack()](const std::string& name) {
                               music->start(name == "diaryscene" ? "House.mp3" : "");
                           },
                           [manager = &scenes] { return manager->currentName(); }, [] {}, context_.resourceDirectory()};
    screen_ = std::make_unique<diary_old::DiaryScene>(std::move(ports));
    view().insert(screen_->group());
    // The game's back key runs the old slot.
    backKey_ = context_.state().backKeys.push(BackHandler(
        [this] {
            // Called through a copy, so the handler may replace or clear backFunc_ while it runs.
            auto handler = backFunc_;
            if (handler) handler();
        },
        this));
}

void DevOldDiaryScene::destroy() {
    // The back key is released first, so it cannot reach a screen that is gone.
    backKey_.reset();
    screen_.reset();
}

}  // namespace ov

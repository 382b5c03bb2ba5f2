#pragma once
// eventpopup ("EVENTPOPUP"): the server's notice banners, shown one after
// another when the hero walks into the village from the left. A banner shows
// only between its start and end, may carry a link, and the player can switch
// it off for the rest of the day (marks kept by position under "notSeeToday").

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "platform/net/http.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// "2016/12/01 09:00" as epoch seconds of that local time; nothing for any other form.
std::optional<double> eventTime(const std::string& text);

class EventPopup : public UIBase {
public:
    static constexpr const char* kBoxKey = "notSeeToday";

    EventPopup(GameContext& context, ModuleNetwork& network);
    ~EventPopup() override;
    const char* displayName() const override { return "EVENTPOPUP"; }

    // Builds the hidden window and starts loading every banner's picture.
    void initialize() override;
    // The run of banners from the first.
    void show() override;
    void showPopup(int position);
    void hide() override;
    // Drops the marks of an earlier day.
    void resetNotSeeToday();
    // The close button; also what a banner that is not due runs.
    void onX();
    void onDetail();
    void removeAll() override;

    int currentEvent() const { return currentEvent_; }
    const plat::Json& infos() const { return infos_; }
    // The loaded picture of a banner (from 1), or null.
    std::shared_ptr<plat::DisplayObject> image(int position) const;
    plat::Button& detailButton() const { return *detailButton_; }
    plat::Button& closeButton() const { return *closeButton_; }
    const plat::Sprite& notSeeButton() const { return *notSee_.image; }
    bool notSeeOn() const { return notSee_.isOn(); }

private:
    const plat::Json* banner(int position) const;
    void load(int position, const std::string& imagefile);
    std::string bannerUrl(int position) const;
    bool hasMarks() const;
    // The toggle's tap: the current banner's mark follows it.
    void toggleNotSee();

    ModuleNetwork& network_;
    plat::Json infos_ = plat::Json::array();
    std::vector<std::shared_ptr<plat::DisplayObject>> images_;
    std::vector<plat::HttpRequestId> loads_;
    plat::Json notSeeToday_;
    int currentEvent_ = 1;
    std::string url_;
    std::shared_ptr<plat::Button> detailButton_, closeButton_;
    Toggle notSee_;
    plat::LifeToken alive_;
};

}  // namespace ov

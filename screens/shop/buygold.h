#pragma once
// buygold: gold alchemy. Diamonds become gold up to 200 times a day; each
// use's price and yield come from the per-use table (the yield grows with
// the hideout level and the backend may multiply it). One use or ten at a
// time; the results since the window opened are listed with multipliers.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/backkeys.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "platform/widget/scroll_view.h"
#include "screens/shop/shop_window.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class BuyGold : public ShopWindowBase {
public:
    static constexpr int kUsesPerDay = 200;
    static constexpr int kMultiUse = 10;
    static constexpr int kBigNumbers = 15;
    static constexpr double kFirstLine = 15, kLineStep = 30, kScrollFrom = 170, kScrollKeep = 165;
    static constexpr double kLineDelayMs = 200;

    // Takes json_buygoldinfo as it is stored now.
    BuyGold(GameContext& context, ModuleNetwork& network);
    const char* displayName() const override { return "buygold"; }

    using ShopWindowBase::initialize;
    void initialize() override;
    void setRefreshList(RefreshList list) override { refreshList_ = std::move(list); }
    void show() override;
    void refresh() override;
    void onBack() override;

    struct Rate {
        double gold = 0, dia = 0;
    };
    // The use after `count` uses (today's count when absent); nothing past the table.
    std::optional<Rate> getRate(std::optional<double> count = std::nullopt) const;
    void buyGold(int uses, double diamonds);
    // The tenfold button: the use-count check, then the confirmation.
    void onMultiUse();
    void multiUse();
    void multiUseCancel();
    void multiUseOk();
    void showAmount(double gold);
    void addHistory(double gold, double dia, double multiple);
    void clearHistory();

    struct Line {
        std::shared_ptr<plat::Group> group;
        std::shared_ptr<plat::Sprite> multiplier;
    };
    struct BigNumber {
        std::shared_ptr<plat::Group> group;
        std::shared_ptr<plat::BitmapText> text;
        bool onUse = false;
    };
    const std::vector<Line>& items() const { return items_; }
    const std::array<BigNumber, kBigNumbers>& bigNumbers() const { return buyGoldBigText_; }
    double lastScrollViewPos() const { return lastScrollViewPos_; }
    const plat::ScrollView& scrollView() const { return *scrollView_; }

    struct Pieces {
        std::shared_ptr<plat::Text> canBuyGoldText, maxCanBuyGoldText, used, multiDia, multiGold;
        std::shared_ptr<plat::Group> showingInfo, historyGroup, multiUsePopup;
        std::shared_ptr<plat::BitmapText> nextDia, nextGold;
        std::shared_ptr<plat::Button> useButton, multiUseButton, multiOk, multiCancel;
    };
    const Pieces& pieces() const { return pieces_; }

private:
    BigNumber* getBigText();
    // A bitmap number of the window, kept in its texts, inside `parent`.
    std::shared_ptr<plat::BitmapText> candyIn(plat::Group& parent, const std::string& font, double x, double y);
    double uses() const;

    ModuleNetwork& network_;
    plat::Json rows_;
    RefreshList refreshList_;
    Pieces pieces_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::vector<Line> items_;
    std::array<BigNumber, kBigNumbers> buyGoldBigText_;
    double lastScrollViewPos_ = kFirstLine;
    double multiDiaSum_ = 0;
    BackKeyScope multiBackKey_;
    bool buying_ = false;
    plat::TimerBag lineTimers_;
    plat::LifeToken alive_;
};

}  // namespace ov

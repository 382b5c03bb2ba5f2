#pragma once
// class.topui: the battle top bar of an earlier design: HP and MP gauges with
// their numbers, gold, level, the icons of the buffs in effect with their
// messages, experience pop-ups and a pause button that pauses the older
// battle state. It follows an older hero through events on the hero's
// display group ("hp", "mp", "gold", "exp", "buff").

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/older/olderports.h"
#include "core/scenery/layersetter.h"
#include "platform/app/app.h"
#include "platform/app/owner_scope.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/widget/button.h"

namespace ov {

class GameContext;

class OlderTopHero {
public:
    virtual ~OlderTopHero() = default;
    virtual double getMaxHp() const = 0;
    virtual double getMaxMp() const = 0;
    virtual int getLevel() const = 0;
    virtual plat::DisplayObject& display_obj() = 0;
};

// The older data layer's items ({gold, ...}).
class OlderDataLayer {
public:
    virtual ~OlderDataLayer() = default;
    virtual plat::Json items() const = 0;
};

// A bitmap text in its font, or a system-font text while the font is not in the packs.
struct OlderLabel {
    std::shared_ptr<plat::DisplayObject> node;
    std::string text;
    void setText(const std::string& value);
};

class topui {
public:
    static constexpr const char* kSheet = "images/objects/ui.png";
    static constexpr const char* kSheetInfo = "imageAtlases.ui";
    static constexpr const char* kBuffTable = "resourcetables/buffinfo.json";
    static constexpr double kHpWidth = 94, kMpWidth = 89;
    static constexpr double kGoldX = 93;
    static constexpr int kExpTexts = 5;
    static constexpr double kIconX = 54, kIconStep = 23, kIconY = 114;

    struct ExpText {
        std::shared_ptr<plat::Group> group;
        OlderLabel number;
        bool inUse = false;
    };

    // `resourceDirectory` holds the shipped buff table, `artDirectory` the
    // packs' fonts; `vosteldb` may be none (nothing assigns it).
    topui(GameContext& context, const std::string& resourceDirectory, const std::string& artDirectory,
          OlderPauseTarget& state, const OlderDataLayer* vosteldb = nullptr);
    ~topui();

    void initialize(layerSetter* layers, OlderTopHero& hero);
    void show(double time);
    void run();
    void refreshData();
    // kind "hp" or "mp".
    void updateGuage(const std::string& kind, double value);
    void setHp(double value);
    void setMp(double value);
    void setGold(double amount);
    void refreshBuff();
    void buff(const std::string& name, bool flag);
    void addExp(double amount);
    void stop();
    void removeAll();

    // Whether the bar's pause button has paused the battle.
    bool pause() const { return pause_; }
    // The buffs on now, in the order they came.
    const std::vector<std::string>& buffTable() const { return buffTable_; }
    const std::shared_ptr<plat::Sprite>& hpGuage() const { return hpGuage_; }
    const std::shared_ptr<plat::Sprite>& mpGuage() const { return mpGuage_; }
    const OlderLabel& gold() const { return gold_; }
    const OlderLabel& hp() const { return hp_; }
    const OlderLabel& mp() const { return mp_; }
    const OlderLabel& level() const { return level_; }
    const std::shared_ptr<plat::Group>& buffBgGroup() const { return buffBgGroup_; }
    const std::array<std::shared_ptr<plat::Sprite>, 3>& buffBg() const { return buffBg_; }
    const std::vector<std::shared_ptr<plat::Sprite>>& buffIcons() const { return buffIcons_; }
    const std::array<ExpText, kExpTexts>& expTexts() const { return expTexts_; }
    const std::shared_ptr<plat::Button>& pauseButton() const { return pauseButton_; }

    const plat::Json& buffRows() const { return buffRows_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }

private:
    std::shared_ptr<plat::Sprite> image(const std::string& frame, double x, double y, plat::Group& into);
    OlderLabel label(const std::string& font, double x, double y, plat::Group& into);
    const plat::Json* buffRow(const std::string& name) const;
    void listen(const char* event, std::function<void(const plat::Json&)> fn);
    void tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);

    plat::App& app_;
    OlderPauseTarget& state_;
    bool pause_ = false;
    OlderTopHero* pc_ = nullptr;
    layerSetter* layers_ = nullptr;
    std::vector<std::string> buffTable_;
    std::shared_ptr<plat::Sprite> hpGuage_, mpGuage_;
    OlderLabel gold_, hp_, mp_, level_;
    std::shared_ptr<plat::Group> buffBgGroup_, buffIconGroup_;
    std::array<std::shared_ptr<plat::Sprite>, 3> buffBg_;
    std::vector<std::shared_ptr<plat::Sprite>> buffIcons_;
    std::array<ExpText, kExpTexts> expTexts_;
    std::shared_ptr<plat::Button> pauseButton_;
    double maxHp_ = 1, maxMp_ = 1;
    const OlderDataLayer* vosteldb_;
    plat::Json buffRows_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::shared_ptr<plat::Group> group_, popups_;
    std::vector<std::pair<std::string, plat::ListenerId>> listeners_;
    std::vector<plat::TweenHandle> tweens_;
    std::map<std::string, plat::TimerHandle> timers_;
    plat::OwnerScope scope_;
};

}  // namespace ov

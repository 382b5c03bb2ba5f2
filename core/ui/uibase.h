#pragma once
// UI_base: the base of every screen, window and on-screen element. An
// instance owns one image sheet (its descriptor picked by the text
// language), optionally the current hero's item-icon sheet, a root group
// `display_obj`, and the lists of what it must release. Construction is two
// steps: the constructor records the class fields, initialize() builds.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/app/tween.h"
#include "platform/display/node.h"
#include "platform/display/rect.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/text.h"
#include "platform/display/touch.h"
#include "platform/widget/button.h"
#include "platform/widget/scroll_view.h"
#include "platform/widget/table_view.h"

namespace ov {

// What an owner tears down: every child in `removes` offers these.
class Removable {
public:
    virtual ~Removable() = default;
    virtual void off() = 0;
    virtual void removeAll() = 0;
};

// Something with a delete operation (the bitmap texts in `texts`).
class Deletable {
public:
    virtual ~Deletable() = default;
    virtual void removeSelf() = 0;
};

struct SheetFields {
    std::string imageSheet = "images/bg/village.png";
    std::string imageSheetLua = "imageAtlases.village";
    bool initIcon = true;
};

struct TextSpec {
    plat::Json text = "";  // numbers are shown as text
    double x = 0, y = 0, width = 0, height = 0;
    std::string font = "default";
    double fontSize = 14;
    plat::TextAlign align = plat::TextAlign::Left;
    std::optional<std::array<int, 3>> color;  // 0-255
};

struct ButtonSpec {
    std::string normal, over;
    std::function<void()> func;  // on release
    plat::ButtonCallback onEvent;
};

// An image whose `toggle` flips on every tap.
struct Toggle {
    std::shared_ptr<plat::Sprite> image;
    std::function<void()> setOff;
    std::function<bool()> isOn;
};

class UIBase : public Removable {
public:
    // The context outlives the instance.
    explicit UIBase(GameContext& context, SheetFields fields = {});
    ~UIBase() override;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    virtual const char* displayName() const { return "UI_base"; }

    // Builds the sheets and the root group; does nothing while initialised.
    virtual void initialize();
    virtual void show();
    virtual void hide();
    // Cancels every timer and tween in `timers` and `transitions`.
    virtual void stop();
    // Hides the root and calls off on every child in `removes`, last first.
    void off() override;
    // Deletes the bitmap texts, then removeAll of the children (last first),
    // then the root group; the instance may be initialised again.
    void removeAll() override;

    // Factories: each inserts its object into display_obj.
    std::shared_ptr<plat::Sprite> newImage(const std::string& frame);
    std::shared_ptr<plat::Sprite> newSprite(std::vector<plat::SpriteSequence> sequences);
    std::shared_ptr<plat::Sprite> newIcon(const std::string& frame);
    Toggle newToggle(const std::string& normal, const std::string& pressed,
                     std::function<void(const plat::TapEvent&, bool toggle)> func);
    std::shared_ptr<plat::Text> newText(TextSpec request);
    std::shared_ptr<plat::Button> newButton(ButtonSpec request);
    // A bitmap-font text in a registered charset; also kept in `texts`.
    std::shared_ptr<plat::BitmapText> newCandyText(const std::string& charset, const std::string& text);
    std::shared_ptr<plat::ScrollView> newScrollView(const plat::ScrollViewOptions& options);
    std::shared_ptr<plat::TableView> newTableView(plat::TableViewOptions options);
    std::shared_ptr<plat::Group> newGroup();
    // The modal backdrop: black, 1.2 content widths by the content height,
    // alpha 0.8, centred; it consumes every touch and tap.
    std::shared_ptr<plat::Rect> newBlackBg();
    // White over the content area; touches pass through.
    std::shared_ptr<plat::Rect> newWhite();

    void setImage(plat::Sprite& sprite, const std::string& frame);
    // Tolerates unknown and missing names (they come from data tables).
    void setIcon(plat::Sprite& sprite, const std::string& frame);

    static std::optional<std::string> getGradeString(int grade);
    // A grade's place from the top of the grade list ("ORV" 1 .. "D" 8);
    // nothing for a value outside 1 to 8.
    static std::optional<int> getGradeRank(int grade);
    static void setGradeColor(plat::DisplayObject& text, int grade);

    // The owner of everything the instance starts (timers, tweens, listeners,
    // replies): it all ends with the instance.
    plat::OwnerScope& scope() { return scope_; }
    // What the run of the game shares (runtime, gateway, art folder, font).
    GameContext& context() const { return context_; }
    const plat::OwnerScope& scope() const { return scope_; }

    bool uiinitialized() const { return uiinitialized_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const std::shared_ptr<plat::ImageSheet>& sheet() const { return sheet_; }
    const std::shared_ptr<plat::ImageSheet>& iconSheet() const { return iconSheet_; }
    const SheetFields& fields() const { return fields_; }
    // The descriptor names loaded by the last initialize.
    const std::string& sheetInfoName() const { return sheetInfoName_; }
    const std::string& iconSheetInfoName() const { return iconSheetInfoName_; }

protected:
    std::vector<std::shared_ptr<Deletable>> texts;
    std::vector<std::shared_ptr<Removable>> removes;
    std::map<std::string, plat::TimerHandle> timers;
    std::map<std::string, plat::TweenHandle> transitions;

    // Puts an object into display_obj and hands it back.
    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> object) {
        display_obj_->insert(object);
        return object;
    }

private:
    GameContext& context_;
    plat::OwnerScope scope_;
    SheetFields fields_;
    bool uiinitialized_ = false;
    std::shared_ptr<plat::Group> display_obj_;
    std::shared_ptr<plat::ImageSheet> sheet_, iconSheet_;
    std::string sheetInfoName_, iconSheetInfoName_;
};

// A sheet from descriptor module `lua` ("imageAtlases.<name>") under the
// bundled assets and the PNG at `imagePath` under the context's art folder;
// raises "<path>is not exist!" when the PNG is missing.
std::shared_ptr<plat::ImageSheet> loadSheet(const GameContext& context, const std::string& lua,
                                            const std::string& imagePath);
// A sprite showing `frame` of the whole sheet; raises "<frame> is not exits!".
std::shared_ptr<plat::Sprite> wholeSheetSprite(const std::shared_ptr<plat::ImageSheet>& sheet,
                                               const std::string& frame);
// The modal backdrop: black, alpha 0.8, centred on the content area, as
// tall as it and `width` wide; it consumes every touch and tap.
std::shared_ptr<plat::Rect> blackBackdrop(double width);
// "_eng" for English, "" otherwise.
std::string languageSuffix(const GatewayView& gateway);

}  // namespace ov

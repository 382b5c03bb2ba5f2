/*
 * Shows the pause button and asks whether to skip the cut-scene. A press calls ask, which hands
 * the texts chosen in initialize to the shared popup; a yes then calls skipFunc_ if one is set.
 */
#include "story/cutscene/skipobj.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/ui/popup.h"

namespace ov {

namespace {

constexpr const char* kSubject[] = {"스킵하시겠습니까?", "Skip"};
constexpr const char* kMain[] = {
    "가능하면 당신의 운명을\n확인해보시길 권합니다.\n(아지트-회상에서 다시 볼 수 있습니다)",
    "We recommend that you check\nyour fate if possible.\n(You can see it again\nin the Home - Memories)"};

}  // namespace

skipobj::skipobj(GameContext& context)
    : UIBase(context, {"images/eventscene/eventscene.png", "imageAtlases.eventscene", false}) {}

void skipobj::initialize() {
    UIBase::initialize();
    // Every language other than English gets the first texts.
    const int index = context().gateway().getLanguage() == kLanguageEnglish ? 1 : 0;
    subject_ = kSubject[index];
    main_ = kMain[index];
    pauseButton_ = newButton({"pause_out", "pause_press", [this] { ask(); }, nullptr});
    pauseButton_->setPosition(kX, kY);
    pauseButton_->setScale(kScale, kScale);
}

void skipobj::ask() {
    if (!context().state().popup) return;
    PopupRequest request;
    request.subjectText = subject_;
    request.mainText = main_;
    request.yesFunc = alive_.guard([this] {
        if (skipFunc_) skipFunc_();
    });
    context().state().popup->showYesNoPopup(std::move(request));
}

void skipobj::removeAll() {
    // The popup may outlast this object, so renewing the token first makes a yes to a question
    // still open do nothing.
    alive_.renew();
    skipFunc_ = nullptr;
    UIBase::removeAll();
}

}  // namespace ov

/*
 * Decides whether a rebirth is due and acts on the answer. enter() passes the last rebirth time
 * and the current time to timeLeft(). Without a result it opens the scene; otherwise a popup shows
 * the days, hours and minutes.
 */
#include "growth/rebirth/rebirthwait.h"

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/scene/scene_manager.h"

namespace ov {

std::optional<TimeSpan> RebirthWait::timeLeft(double lastRebirth, double now, bool fast, bool beta) {
    // Ten days after the last rebirth, the free kind has 14 - 10 = 4 days left, while the quick
    // kind gets 3 - 10 = -7 and so no wait. The beta flag changes only the quick kind. A remainder
    // of exactly 0 still returns a time.
    const double days = fast ? (beta ? 0 : kQuickDays) : kFreeDays;
    const double left = lastRebirth + days * kDaySeconds - now;
    if (left < 0) return std::nullopt;
    return timeCount(left);
}

void RebirthWait::enter(ModuleNetwork& network, plat::SceneManager& scenes, const Globals& state, bool fast) {
    const bool beta = state.SERVER_TARGET.value_or("") == "beta";
    const auto left = timeLeft(network.progress().getLastRebirthTime(), network.getCurrentTime(), fast, beta);
    if (!left) {
        if (fast) scenes.gotoScene(kScene, plat::Json{{"ifFast", true}});
        else scenes.gotoScene(kScene);
        return;
    }
    const bool english = network.getLanguage() == kLanguageEnglish;
    const std::string kind =
        fast ? (english ? "Quick Rebirth" : "빠른 환생") : (english ? "Free Rebirth" : "무료 환생");
    auto number = [](double v) { return plat::numberToText(v); };
    network.ui().showPopup(english ? "Rebirth Tracker" : "환생 시간 안내",
                           fillText(english ? "Remain until your next %s\n: %sdays %shours %sminutes."
                                            : "%s까지 앞으로 \n%s일 %s시간 %s분 남았습니다.",
                                    {kind, number(left->days), number(left->hours), number(left->minutes)}),
                           {});
}

}  // namespace ov

// The interpreter: run's record loop and its 22 commands.

#include "core/console.h"
#include "core/services/ga.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "platform/app/error.h"
#include "platform/storage/file_name.h"
#include "story/cutscene/eventmodule.h"

namespace ov {

namespace {

// Returns a reference into the record, so the caller must keep the record alive while it uses the
// options; the commands do, since runRecord holds its own copy for the whole call.
const plat::Json& requireOptions(const EventRecord& record) {
    plat::check(record.hasOptions(), record.event + " needs options");
    return record.options;
}

// A missing key and an explicit null fail alike. Any other value goes through toText, not through
// a check for a string.
std::string requiredText(const EventRecord& record, const char* key) {
    const plat::Json* value = plat::field(requireOptions(record), key);
    plat::check(value && !value->is_null(), record.event + " needs " + key);
    return plat::toText(*value);
}

// Every caller has already been through requireOptions for the same record. An absent key comes
// back empty, so the caller decides: commandMessage falls back to 0.5 for arrowXpercent, while
// commandSetPcStatus refuses a missing speed.
std::optional<double> optionNumber(const EventRecord& record, const char* key) {
    const plat::Json* value = plat::field(record.options, key);
    return value ? plat::readNumber(*value) : std::nullopt;
}

// Without a time in the record the tween keeps the default of TweenParams. commandTransition calls
// this twice so that an object and its shadow move for the same duration.
plat::TweenParams timed(const EventRecord& record) {
    plat::TweenParams params;
    if (record.time) params.time = *record.time;
    return params;
}

// Runs once, however many times it is called.
std::function<void()> once(std::function<void()> fn) {
    // The flag sits behind a shared_ptr because std::function is copied freely; with a plain
    // captured bool each copy would have its own flag and could fire again.
    return [fn = std::move(fn), done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        // The flag is already set here, so a call that comes back in while fn runs returns at
        // once.
        fn();
    };
}

}  // namespace

// i is 1-based and must lie between 1 and the table's size; record 1 is scriptTable_[0]. False
// means that the loop stops here: either a continuation resumes it later, or the command has ended
// the run or is leaving the scene.
bool EventModule::runRecord(std::size_t i) {
    // A copy, so the references that commands take into the record hold even if scriptTable_
    // changes while the command runs.
    const EventRecord record = scriptTable_[i - 1];
    consolePrint({std::to_string(i), record.event});
    const std::string& e = record.event;
    if (e == "init") return true;
    if (e == "show") return commandShowHide(record, i, 1);
    if (e == "hide") return commandShowHide(record, i, 0);
    if (e == "wait") return commandWait(record, i);
    if (e == "setAnimation") return commandSetAnimation(record, i);
    if (e == "scroll") return commandScroll(record, i);
    if (e == "message") return commandMessage(record, i);
    if (e == "transition") return commandTransition(record, i);
    if (e == "addObjectToBg") return commandAddObjectToBg(record);
    if (e == "bgmStart") return commandMusic(record);
    if (e == "bgmStop") {
        context().soundtrack().stop();
        return true;
    }
    if (e == "sfxPlay") return commandSound(record);
    if (e == "gotoScene") return commandGotoScene(record);
    if (e == "gotoNamedScene") return commandGotoNamedScene(record);
    if (e == "visibleOn") return commandVisible(record, true);
    if (e == "visibleOff") return commandVisible(record, false);
    if (e == "gotoControlScene") return commandGotoControlScene(record);
    if (e == "setPcStatus") return commandSetPcStatus(record);
    if (e == "end") return commandEnd();
    if (e == "gotoPlayScene") return commandGotoPlayScene(record);
    if (e == "waitfortouch") return commandTouchWait(record, i, true);
    if (e == "waittouch") return commandTouchWait(record, i, false);
    plat::raise(e + " is not Exist!");
}

// The tweens these commands start go through here, so that each one is bound to the module's scope
// and has its handle kept in tweens_ for teardown.
plat::TweenHandle EventModule::tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params) {
    plat::TweenHandle handle = services_.runtime.app().tweens().to(scope(), target, std::move(params));
    tweens_.push_back(handle);
    return handle;
}

// Callers may use object.display without a further check. A skeleton can pass too, so a command
// that cannot handle one must test the kind itself.
EventObject& EventModule::displayTarget(const EventRecord& record) {
    EventObject& object = getObjByTag(record.tag);
    plat::check(object.isDisplay(), record.event + " cannot act on the " + kindName(object.kind) + " " + record.tag);
    return object;
}

// Fades alpha to 1 or 0 and leaves the visible flag to visibleOn and visibleOff.
bool EventModule::commandShowHide(const EventRecord& record, std::size_t i, double alpha) {
    EventObject& object = displayTarget(record);
    plat::TweenParams params = timed(record);
    params.values[plat::TweenProperty::Alpha] = alpha;
    // The continuation is attached only when the record waits. Otherwise the loop goes on by
    // itself, and a continuation on top of that would run the following records twice.
    if (record.waits()) params.onComplete = continueAfter(i);
    tween(object.display, std::move(params));
    return !record.waits();
}

// Stops the loop whatever the record's wait flag says. A time is required here, whereas the fades
// and moves have a default.
bool EventModule::commandWait(const EventRecord& record, std::size_t i) {
    plat::check(record.time.has_value(), "wait needs a time");
    // One fixed key is enough, since only one chain runs at a time and it stands still until this
    // timer fires.
    timers["waitTimer"] = services_.runtime.app().performWithDelay(
        scope(), *record.time, [next = continueAfter(i)](const plat::TimerEvent&) { next(); });
    return false;
}

bool EventModule::commandSetAnimation(const EventRecord& record, std::size_t i) {
    const std::string sequence = requiredText(record, "sequence");
    EventObject& object = getObjByTag(record.tag);
    // With wait TRUE the run goes on when the animation's first pass ends.
    Next next = record.waits() ? once(continueAfter(i)) : Next();
    // Each kind reports the end of a pass in its own way: the skeleton through setFuncOnEnd, the
    // sprite through a listener, the hero through an end callback. The once wrapper lets a looping
    // animation report again without moving the run on again.
    switch (object.kind) {
        case EventObjectKind::Skeleton: {
            const HeroPose* pose = object.settings->action(sequence);
            plat::check(pose != nullptr, "skeleton " + record.tag + " has no action " + sequence);
            object.skeleton->setSequence({pose->name, pose->loop, pose->flip, 1});
            // When the record does not wait, the empty function replaces an end callback that an
            // earlier waiting record left on the skeleton.
            object.skeleton->setFuncOnEnd(next ? next : std::function<void()>());
            object.skeleton->play();
            break;
        }
        case EventObjectKind::Sprite: {
            object.sprite->setSequence(sequence);
            object.sprite->play();
            // The two scales are independent; one that is left out keeps the sprite's present
            // value.
            if (auto xs = optionNumber(record, "xScale")) object.sprite->setXScale(*xs);
            if (auto ys = optionNumber(record, "yScale")) object.sprite->setYScale(*ys);
            if (next) {
                // The sprite holds the listener, so a strong pointer inside it would keep the
                // sprite alive through itself.
                std::weak_ptr<plat::Sprite> weak = object.sprite;
                // The id exists only after addSpriteListener returns, but the listener needs it to
                // remove itself; the shared slot is captured first and filled afterwards.
                auto id = std::make_shared<plat::ListenerId>(0);
                *id = object.sprite->addSpriteListener(scope(), [next, weak, id](const plat::SpriteEvent& event) {
                    // Loop counts as well as Ended, so that a looping sequence also releases the
                    // run after its first pass.
                    if (event.phase != plat::SpritePhase::Ended && event.phase != plat::SpritePhase::Loop) return;
                    // Removed before next, because next may run further records at once, including
                    // another setAnimation on this sprite.
                    if (auto sprite = weak.lock()) sprite->removeSpriteListener(*id);
                    next();
                });
            }
            break;
        }
        case EventObjectKind::Pc: {
            const HeroPose* pose = object.settings->action(sequence);
            plat::check(pose != nullptr, "the hero has no action " + sequence);
            if (next) object.pc->setEndCallback(next);
            object.pc->image()->setSequence({pose->name, pose->loop, pose->flip, 1});
            object.pc->image()->play();
            break;
        }
        default: plat::raise("setAnimation cannot act on the " + std::string(kindName(object.kind)) + " " + record.tag);
    }
    return !record.waits();
}

// Here x is a distance to scroll by, not a position as in commandTransition. An empty function is
// passed when the record does not wait.
bool EventModule::commandScroll(const EventRecord& record, std::size_t i) {
    EventObject& object = getObjByTag(record.tag);
    plat::check(object.kind == EventObjectKind::Parallax, "scroll needs a background, not " + record.tag);
    plat::check(record.x.has_value(), "scroll needs a distance");
    object.parallax->scrollWithDistance(*record.x, record.time.value_or(plat::TweenParams::kDefaultTime),
                                        record.waits() ? continueAfter(i) : Next());
    return !record.waits();
}

// Places the box at the record's x and y, or relative to the tagged object where they are missing:
// an object at (300, 500) puts it at (300, 300), as kMessageAbove is 200. The run resumes only
// through nextFunc, whatever the wait flag says.
bool EventModule::commandMessage(const EventRecord& record, std::size_t i) {
    const plat::Json& options = requireOptions(record);
    plat::Point anchor{0, 0};
    if (!record.tag.empty()) {
        EventObject& object = getObjByTag(record.tag);
        // No anchor is taken from the hero, so both coordinates must come from the record.
        if (object.kind == EventObjectKind::Pc) {
            plat::check(record.x && record.y, "a message of the hero needs x and y");
        } else {
            plat::check(object.isDisplay(), "a message cannot stand on the background " + record.tag);
            anchor = object.position();
        }
    }
    MessageRequest request;
    request.type = plat::toText(options.value("type", plat::Json("")));
    if (const plat::Json* name = plat::field(options, "name"); name && !name->is_null())
        request.name = plat::toText(*name);
    const plat::Json* text = plat::field(options, "message");
    plat::check(text != nullptr, "message needs message");
    // Each array element becomes one entry of request.text; a single value becomes the only entry.
    if (text->is_array()) {
        for (const auto& page : *text) request.text.push_back(plat::toText(page));
    } else {
        request.text.push_back(plat::toText(*text));
    }
    if (auto width = optionNumber(record, "width")) request.width = *width;
    request.arrowXpercent = optionNumber(record, "arrowXpercent").value_or(0.5);
    request.x = record.x.value_or(anchor.x);
    request.y = record.y.value_or(anchor.y - kMessageAbove);
    request.nextFunc = continueAfter(i);
    message_->show(std::move(request));
    return false;
}

// Only the axes given in the record are tweened; the other one stays as it is.
bool EventModule::commandTransition(const EventRecord& record, std::size_t i) {
    EventObject& object = displayTarget(record);
    plat::TweenParams params = timed(record);
    if (record.x) params.values[plat::TweenProperty::X] = *record.x;
    if (record.y) params.values[plat::TweenProperty::Y] = *record.y;
    if (object.shadow) {
        // The shadow's target is computed from the record's y, so a move in x alone is refused for
        // an object with a shadow.
        plat::check(record.y.has_value(), "a move of " + record.tag + " with its shadow needs y");
        plat::TweenParams follow = timed(record);
        if (record.x) follow.values[plat::TweenProperty::X] = *record.x;
        // With y 400 and adjustY 30 the shadow goes to 430. Its tween carries no continuation;
        // only the object's own tween resumes the run.
        follow.values[plat::TweenProperty::Y] = *record.y + object.shadow->adjustY;
        tween(object.shadow->display, std::move(follow));
    }
    if (record.waits()) params.onComplete = continueAfter(i);
    tween(object.display, std::move(params));
    return !record.waits();
}

bool EventModule::commandAddObjectToBg(const EventRecord& record) {
    const plat::Json& options = requireOptions(record);
    EventObject& object = displayTarget(record);
    EventObject& background = getObjByTag(requiredText(record, "bgTag"));
    plat::check(background.kind == EventObjectKind::Parallax, "addObjectToBg needs a background");
    // The cast below cuts off a fraction, so 2.7 attaches to layer 2.
    const std::optional<double> follow = plat::readNumber(options.value("followLayer", plat::Json()));
    plat::check(follow.has_value(), "addObjectToBg needs followLayer");
    background.parallax->attachObjectTo(object.display, static_cast<int>(*follow),
                                        record.x.value_or(object.display->x()), record.y.value_or(object.display->y()));
    if (const plat::Json* layer = plat::field(options, "layerSetter"); layer && layer->is_string()) {
        layerSetter_->setObj(object.display, layer->get<std::string>());
    }
    return true;
}

// A missing filename raises, but a name that isBareName refuses is only logged, and the cut-scene
// plays on without the music.
bool EventModule::commandMusic(const EventRecord& record) {
    const std::string file = requiredText(record, "filename");
    if (plat::isBareName(file)) context().soundtrack().start(file);
    else consolePrint("cut-scene music is no bare name: " + file);
    return true;
}

// Treats names as commandMusic does, and does not wait for the sound to finish.
bool EventModule::commandSound(const EventRecord& record) {
    const std::string file = requiredText(record, "filename");
    if (plat::isBareName(file)) context().sfx().play(file);
    else consolePrint("cut-scene sound is no bare name: " + file);
    return true;
}

bool EventModule::commandGotoScene(const EventRecord& record) {
    const std::string scene = requiredText(record, "scene");
    context().ga().enterScene("eventscene/" + sceneIdText_ + "/" + scene + "/");
    endRun();
    // The next script starts from the frame loop, never from inside this
    // command: scripts that name themselves or each other play on as a loop,
    // never as a deeper stack.
    nextScript_ = scene;
    timers["nextScript"] = services_.runtime.app().performWithDelay(scope(), 0, [this](const plat::TimerEvent&) {
        // If the name has been cleared before the timer fires, nothing starts.
        if (nextScript_) startNextScript();
    });
    return false;
}

// A cut-scene whose return scene is the hideout goes back there instead of to the named scene,
// though sceneName must still be present.
bool EventModule::commandGotoNamedScene(const EventRecord& record) {
    const std::string name = requiredText(record, "sceneName");
    if (returnScene_ == kHideoutSceneName) {
        leave([this] { enter(kHideoutSceneName, returnSceneOptions_.value_or(plat::Json::object())); });
        return false;
    }
    // Checked before leave, so an unknown scene fails while the directing id is still unmarked.
    plat::check(services_.runtime.scenes().hasScene(name), "gotoNamedScene: no scene " + name);
    leave([this, name] { enter(name, plat::Json::object()); });
    return false;
}

bool EventModule::commandVisible(const EventRecord& record, bool visible) {
    EventObject& object = displayTarget(record);
    // Skeletons are switched through their own show and hide, not through the display object's
    // flag.
    if (object.skeleton) {
        if (visible) object.skeleton->show();
        else object.skeleton->hide();
    } else {
        object.display->setVisible(visible);
    }
    return true;
}

bool EventModule::commandGotoControlScene(const EventRecord& record) {
    // The options are copied as the base of the parameters; the three keys set below overwrite any
    // of the same name.
    plat::Json params = requireOptions(record);
    // This command does not go through leave, so it stops the scroll, sets leaving_ and ends the
    // run itself, all before enter.
    if (const auto& background = bg()) background->stopScroll();
    params["returnScene"] = returnScene_ ? plat::Json(*returnScene_) : plat::Json();
    params["returnSceneOptions"] = returnSceneOptions_.value_or(plat::Json());
    params["sceneId"] = sceneId_;
    leaving_ = true;
    endRun();
    enter(kControlSceneName, params);
    return false;
}

bool EventModule::commandSetPcStatus(const EventRecord& record) {
    const std::string status = requiredText(record, "status");
    const std::optional<double> speed = optionNumber(record, "speed");
    // Only a missing speed fails; 0 is accepted. All the checks come before the hero is changed.
    plat::check(speed.has_value(), "setPcStatus needs speed");
    EventObject& object = getObjByTag(record.tag);
    plat::check(object.kind == EventObjectKind::Pc, "setPcStatus needs the hero, not " + record.tag);
    object.pc->figure().setStatus(status, *speed);
    return true;
}

// Both checks precede leave, so a missing or unknown return scene fails before anything is marked.
// The entry reads returnScene_ when it runs, so the member must stay set until then.
bool EventModule::commandEnd() {
    plat::check(returnScene_.has_value(), "end: the cut-scene has no scene to return to");
    plat::check(services_.runtime.scenes().hasScene(*returnScene_), "end: no scene " + *returnScene_);
    leave([this] { enter(*returnScene_, returnSceneOptions_.value_or(plat::Json::object())); });
    return false;
}

bool EventModule::commandGotoPlayScene(const EventRecord& record) {
    const plat::Json stageId = requireOptions(record).value("stageId", plat::Json());
    plat::check(!stageId.is_null(), "gotoPlayScene needs stageId");
    // Back to the hideout without asking the gateway to start a game.
    if (returnScene_ == kHideoutSceneName) {
        leave([this] { enter(kHideoutSceneName, returnSceneOptions_.value_or(plat::Json::object())); });
        return false;
    }
    leave([this, stageId] {
        // The scene changes only when the reply arrives. stageId is captured by value because the
        // record is gone by then, and fields absent from the reply are passed on as null.
        services_.gateway.startGame(alive_, stageId, [this, stageId](const plat::Json& reply) {
            enter(kLoadingSceneName, {{"stageID", stageId},
                                      {"items", reply.value("itemList", plat::Json())},
                                      {"stageInfo", reply.value("stageInfo", plat::Json())},
                                      {"nextScene", kPlaySceneName}});
        });
    });
    return false;
}

bool EventModule::commandTouchWait(const EventRecord& record, std::size_t i, bool withArrow) {
    EventObject& object = displayTarget(record);
    plat::check(object.kind != EventObjectKind::Skeleton, record.event + " cannot wait on the skeleton " + record.tag);
    auto target = object.display;
    if (withArrow) {
        // The arrow sits kArrowAbove over the target: y 600 gives 450.
        arrow_->setPosition(target->x(), target->y() - kArrowAbove);
        arrow_->setVisible(true);
        // An earlier pulse may have been cancelled at any alpha, so it is reset before the new one
        // starts.
        arrow_->setAlpha(1);
        arrow_->toFront();
        plat::TweenParams pulse;
        pulse.values[plat::TweenProperty::Alpha] = 0;
        pulse.time = kArrowPulseMs;
        pulse.easing = plat::Easing::ContinuousLoop;
        pulse.iterations = 0;
        // The listener below stops the pulse by this tag, so both places must use the same one.
        pulse.tag = kArrowTag;
        tween(arrow_, std::move(pulse));
    }
    std::weak_ptr<plat::DisplayObject> weak = target;
    auto id = std::make_shared<plat::ListenerId>(0);
    // Made now, so it belongs to the present run; if that run ends before the touch, the listener
    // still cleans up but nothing plays on.
    Next next = continueAfter(i);
    *id = target->addTouchListener(
        [this, alive = alive_.watch(), weak, id, next, withArrow](const plat::TouchEvent& event) {
            auto self = weak.lock();
            // Target or module is gone: leave the event unhandled and touch no member.
            if (!self || !alive) return false;
            if (event.phase == plat::TouchPhase::Began) {
                services_.runtime.input().setFocus(self, event.id);
                self->setAlpha(kPressedAlpha);
                return true;
            }
            // A cancelled touch counts as a finished one, so focus, alpha and arrow are restored
            // and the run cannot hang on it.
            if (event.phase == plat::TouchPhase::Ended || event.phase == plat::TouchPhase::Cancelled) {
                services_.runtime.input().setFocus(nullptr, event.id);
                // Goes to full alpha, not to the value before the press.
                self->setAlpha(1);
                // Removed before next, which may at once start another touch wait on this same
                // object.
                self->removeTouchListener(*id);
                if (withArrow) {
                    services_.runtime.app().tweens().cancelTag(kArrowTag);
                    arrow_->setVisible(false);
                }
                next();
                return true;
            }
            return true;
        });
    return false;
}

}  // namespace ov

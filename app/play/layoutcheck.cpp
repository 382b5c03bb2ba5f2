/*
 * Flattens the visible display tree into one list of boxes in drawing order, then compares those
 * boxes to find texts and buttons that are hard to read or reach. Walk fills the list, narrowing
 * the clip at each container and noting which button an object belongs to. An entry's place in the
 * list is its depth, and panelOf and apart rely on this to tell what lies under a text or between
 * two objects. The entries point into the tree, so it must not change during the check.
 */
#include "app/play/layoutcheck.h"

#include <algorithm>
#include <set>

#include "app/play/shownobjects.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/container.h"
#include "platform/display/text.h"
#include "platform/display/text_ink.h"
#include "platform/widget/button.h"

namespace ov {

namespace {

// Points two boxes may share, or a box may stick out, before it counts.
constexpr double kSlack = 2;
const plat::Bounds kScreen = plat::Bounds::of(0, 0, 960, 640);

// One visible object, with its box in screen points after clipping. The parent tells whether a
// picture shares a text's group. The button pointer is null for loose objects, and a button's own
// entry points to itself.
struct Shown {
    enum class Kind { text, picture, button };
    Kind kind;
    plat::Bounds box;
    std::string name;  // the text, or the frame shown
    const plat::Group* parent = nullptr;
    const plat::DisplayObject* button = nullptr;  // the button it is part of, or it is
    bool cut = false;
};

// Boxes that merely touch or lie apart give a default Bounds instead of one with its corners
// crossed.
plat::Bounds intersection(const plat::Bounds& a, const plat::Bounds& b) {
    plat::Bounds out = plat::Bounds::of(std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
                                        std::min(a.yMax, b.yMax));
    return out.width() > 0 && out.height() > 0 ? out : plat::Bounds{};
}

// Both axes must share more than the slack: x 0..100 against 98..200 shares 2 and does not count,
// against 97..200 it shares 3 and does.
bool overlap(const plat::Bounds& a, const plat::Bounds& b) {
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kSlack &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kSlack;
}

// Each side may stick out by the slack, so a box ending at x 962 is still inside the screen and
// one ending at 963 is not.
bool inside(const plat::Bounds& box, const plat::Bounds& outer) {
    return box.xMin >= outer.xMin - kSlack && box.yMin >= outer.yMin - kSlack && box.xMax <= outer.xMax + kSlack &&
           box.yMax <= outer.yMax + kSlack;
}

double area(const plat::Bounds& box) { return box.width() * box.height(); }

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

// The shown objects in drawing order, each box cut to what its clipping containers let through.
class Walk {
public:
    std::vector<Shown> shown;

    // A hidden or fully transparent child is skipped with its whole subtree. Containers and
    // buttons are groups too, so they are tested before the plain Group case; otherwise containers
    // would not clip and buttons would get no entry.
    void group(const plat::Group& parent, const plat::Bounds& clip, const plat::DisplayObject* button) {
        for (const auto& child : parent.children()) {
            if (!child->isVisible() || child->alpha() <= 0) continue;
            if (auto* container = dynamic_cast<const plat::Container*>(child.get())) {
                group(*container, intersection(clip, container->contentBounds()), button);
            } else if (auto* pressable = dynamic_cast<const plat::Button*>(child.get())) {
                const std::size_t at = shown.size();
                add(Shown{Shown::Kind::button, intersection(clip, pressable->contentBounds()), pressable->id(), &parent,
                          pressable});
                // The children get the outer clip, not the button's bounds, so a label running out
                // of its button keeps its full box.
                group(*pressable, clip, pressable);
                nameButton(at);
            } else if (auto* inner = dynamic_cast<const plat::Group*>(child.get())) {
                group(*inner, clip, button);
            } else {
                leaf(*child, parent, clip, button);
            }
        }
    }

private:
    // Drops what is clipped away or shows 2 points or less on the screen. A text at x 959..1100 is
    // left out, while one at 900..1100 stays and is later reported as off-screen.
    void add(Shown object) {
        if (object.box.width() <= 0 || object.box.height() <= 0 || !overlap(object.box, kScreen)) return;
        shown.push_back(std::move(object));
    }

    void leaf(const plat::DisplayObject& object, const plat::Group& parent, const plat::Bounds& clip,
              const plat::DisplayObject* button) {
        if (auto* text = dynamic_cast<const plat::Text*>(&object)) {
            if (blank(text->text())) return;
            const plat::TextInk ink = plat::inkOf(*text);
            add(Shown{Shown::Kind::text, intersection(clip, object.contentTransform().applyToBounds(ink.box)),
                      text->text(), &parent, button, ink.cut});
        } else if (auto* bitmap = dynamic_cast<const plat::BitmapText*>(&object)) {
            if (blank(bitmap->text())) return;
            add(Shown{Shown::Kind::text, intersection(clip, object.contentBounds()), bitmap->text(), &parent, button});
        } else {
            const std::string frame(frameNameOf(object));
            // A picture of a button's frame that takes taps itself is a button too.
            const bool pressable = !button && frame.rfind("btn_", 0) == 0;
            add(Shown{pressable ? Shown::Kind::button : Shown::Kind::picture,
                      intersection(clip, object.contentBounds()), frame, &parent, pressable ? &object : button});
        }
    }

    // A button is named by its id, else by the first frame it shows.
    void nameButton(std::size_t at) {
        if (at >= shown.size() || !shown[at].name.empty()) return;
        // This runs right after the button's children were added, so the entries behind it are its
        // own subtree. Comparing the button pointers skips pictures of a nested button. If no
        // named picture is found, the name stays empty.
        for (std::size_t i = at + 1; i < shown.size(); ++i) {
            if (shown[i].kind == Shown::Kind::picture && shown[i].button == shown[at].button &&
                !shown[i].name.empty()) {
                shown[at].name = shown[i].name;
                return;
            }
        }
    }
};

bool covers(const plat::Bounds& outer, const plat::Bounds& box) {
    return outer.xMin <= box.xMin && outer.yMin <= box.yMin && outer.xMax >= box.xMax && outer.yMax >= box.yMax;
}

// Whether a picture drawn between the two hides where they meet: a pop-up's
// panel (or its dark backdrop) lies between it and what is behind it.
bool apart(const std::vector<Shown>& shown, std::size_t a, std::size_t b) {
    // The pair may come in either order, since the button loop also looks at entries drawn before
    // the text. Callers test overlap first, so the two boxes do meet.
    const std::size_t first = std::min(a, b), last = std::max(a, b);
    const plat::Bounds meet = intersection(shown[a].box, shown[b].box);
    for (std::size_t k = first + 1; k < last; ++k) {
        const Shown& between = shown[k];
        // A face belonging to either object's button separates nothing; if it did, a button's own
        // picture could hide a real clash with its label.
        const bool ownFace = between.button && (between.button == shown[a].button || between.button == shown[b].button);
        if (between.kind != Shown::Kind::text && !ownFace && covers(between.box, meet)) return true;
    }
    return false;
}

// Walks back from the text to the nearest picture or button under its middle that is at least as
// large. The middle is used because the text may stick out of its panel. A 30 x 30 icon (900)
// under a 100 x 20 text (2000) is passed over for the panel behind it. Null when nothing fits.
const Shown* panelOf(const std::vector<Shown>& shown, std::size_t text) {
    const plat::Bounds& box = shown[text].box;
    const plat::Point middle{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    for (std::size_t i = text; i-- > 0;) {
        const Shown& under = shown[i];
        if (under.kind != Shown::Kind::text && under.box.contains(middle) && area(under.box) >= area(box))
            return &under;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> findLayoutFaults(const plat::Group& root) {
    Walk walk;
    // Only containers clip; what runs off the screen is still there to be found.
    walk.group(root, plat::Bounds::of(-1e9, -1e9, 1e9, 1e9), nullptr);
    const std::vector<Shown>& shown = walk.shown;
    std::vector<std::string> faults;
    std::set<std::string> seen;
    auto report = [&](std::string line) {
        // Equal lines are reported once, in the order first found. The set takes a copy, so the
        // line can still be moved.
        if (seen.insert(line).second) faults.push_back(std::move(line));
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& object = shown[i];
        if (object.kind == Shown::Kind::picture) continue;
        const std::string name =
            object.kind == Shown::Kind::text ? quoted(object.name) : "button " + quoted(object.name);
        if (!inside(object.box, kScreen)) report("off-screen " + name);
        if (object.kind != Shown::Kind::text) continue;
        if (object.cut) report("cut " + name);
        const Shown* panel = panelOf(shown, i);
        if (panel && !inside(object.box, panel->box)) report("leaves " + name + " " + quoted(panel->name));
        // Looking only at later entries reports two texts once, and catches a picture only when it
        // is drawn over the text.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& other = shown[j];
            if (!overlap(object.box, other.box) || apart(shown, i, j)) continue;
            if (other.kind == Shown::Kind::text) {
                report("overlap " + name + " " + quoted(other.name));
            } else if (other.kind == Shown::Kind::picture && other.parent == object.parent) {
                report("covered " + name + " " + quoted(other.name));
            }
        }
        // A button's own label, and a text laid on a button's picture, belong on it.
        for (std::size_t j = 0; j < shown.size(); ++j) {
            // A button's entry never has a null button pointer, so a loose text cannot pass for a
            // button's own label.
            const Shown& other = shown[j];
            if (other.kind != Shown::Kind::button || other.button == object.button) continue;
            if (panel && panel->button == other.button) continue;
            if (overlap(object.box, other.box) && !apart(shown, i, j))
                report("overlap " + name + " button " + quoted(other.name));
        }
    }
    return faults;
}

}  // namespace ov

/*
 * Keeps a stack of named groups under one root and puts objects into them by layer name. The root
 * receives the groups in the order of the layers array, so that order is the drawing order. setObj
 * and sortLayer work on the table initialize fills; removeAll empties it, after which initialize
 * can build a new stack. Depth inside a layer comes from the figure that owns a node.
 */
#include "core/scenery/layersetter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/scenery/stagefigure.h"
#include "platform/app/error.h"

namespace ov {

namespace {

// Empty for a node no StageFigure owns, and also for a figure that has no ground value.
std::optional<double> groundOf(const plat::DisplayObject& object) {
    auto figure = object.ownerAs<StageFigure>();
    return figure ? figure->ground() : std::nullopt;
}

}  // namespace

void layerSetter::initialize() {
    if (initialized_) {
        std::puts("LayerSetter is initialized already.");
        return;
    }
    displayObj_ = std::make_shared<plat::Group>();
    displayObj_->setAnchor(0, 0);
    for (const char* name : layers) {
        auto group = std::make_shared<plat::Group>();
        group->setAnchor(0, 0);
        displayObj_->insert(group);
        layerTable_[name] = group;
    }
    initialized_ = true;
}

void layerSetter::setObj(const std::shared_ptr<plat::DisplayObject>& object, const std::string& layer) {
    if (!initialized_) {
        std::puts("layerSetter is not initializeed!");
        return;
    }
    auto group = getLayer(layer);
    plat::check(group != nullptr, layer + "is not exist!!");
    group->insert(object);
    if (groundOf(*object)) sortLayer(layer);
}

std::shared_ptr<plat::Group> layerSetter::getLayer(const std::string& layer) const {
    auto it = layerTable_.find(layer);
    return it == layerTable_.end() ? nullptr : it->second;
}

void layerSetter::sortLayer(const std::string& layer) {
    auto group = getLayer(layer);
    if (!group) return;
    // The children without a foot line keep their order behind the sorted ones.
    struct Keyed {
        bool sorts;
        double ground;
        std::shared_ptr<plat::DisplayObject> child;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(group->children().size());
    for (const auto& child : group->children()) {
        const std::optional<double> ground = groundOf(*child);
        keyed.push_back({ground.has_value(), ground.value_or(0), child});
    }
    const auto before = [](const Keyed& a, const Keyed& b) {
        // Nodes without a foot line come first, then rising ground: children with ground 300, none
        // and 250 end up as none, 250, 300. Equal grounds compare as neither before the other, so
        // the stable sort keeps their order.
        if (a.sorts != b.sorts) return !a.sorts;
        return a.sorts && a.ground < b.ground;
    };
    // A stage's preload adds hundreds of figures on one foot line: a layer in order stays as it is.
    if (std::is_sorted(keyed.begin(), keyed.end(), before)) return;
    std::stable_sort(keyed.begin(), keyed.end(), before);
    // Emptied and filled in order: n appends, where re-inserting each child would cost n each.
    group->removeAllChildren();
    // keyed still holds the children, so they outlive the emptying of the group.
    for (auto& k : keyed) group->insert(std::move(k.child));
}

std::optional<std::string> layerSetter::findObjLayer(const plat::DisplayObject& object) const {
    for (const char* name : layers) {
        auto it = layerTable_.find(name);
        if (it != layerTable_.end() && it->second->indexOf(&object) >= 0) return std::string(name);
    }
    return std::nullopt;
}

void layerSetter::removeAll() {
    initialized_ = false;
    if (displayObj_) displayObj_->removeSelf();
    // A group handed out by getLayer may outlive the table, so its children are let go here.
    for (auto& [name, group] : layerTable_) group->removeAllChildren();
    layerTable_.clear();
    displayObj_.reset();
}

}  // namespace ov

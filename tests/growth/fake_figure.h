/*
 * Replaces the real hero figure in window tests: the overridden calls append one line each to a
 * log, so a test can check which came and in what order. imageGroup is the exception; it logs
 * nothing and returns the current group.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "growth/stats/herofigure.h"
#include "platform/display/node.h"
#include "platform/json/json_util.h"

namespace ov::testing {

// A hero figure that writes down what a window asks of it.
class FakeFigure : public HeroFigure {
public:
    // Keeps a reference, so the log must outlive the figure.
    explicit FakeFigure(std::vector<std::string>& log) : log_(log) {}
    void refreshLook() override {
        log_.push_back("refreshLook");
        // A group fetched through imageGroup before this call is no longer the figure's own.
        group_ = std::make_shared<plat::Group>();  // a dress change rebuilds the figure
    }
    void setPos(std::optional<double> x, std::optional<double> y) override {
        // An absent coordinate is logged as -1, just like a real -1.
        log_.push_back("setPos " + plat::numberToText(x.value_or(-1)) + " " + plat::numberToText(y.value_or(-1)));
    }
    void hideShadow() override { log_.push_back("hideShadow"); }
    void runVillageActions(const std::string& key) override { log_.push_back("run " + key); }
    void standLeft() override { log_.push_back("standLeft"); }
    void stop() override { log_.push_back("stop"); }
    std::shared_ptr<plat::DisplayObject> imageGroup() override { return group_; }
    void show() override { log_.push_back("show"); }
    void hide() override { log_.push_back("hide"); }
    void removeAll() override { log_.push_back("removeAll"); }

private:
    std::vector<std::string>& log_;
    std::shared_ptr<plat::Group> group_ = std::make_shared<plat::Group>();
};

}  // namespace ov::testing

/*
 * Records what a test needs to see without keeping time: a walk's target and length are stored,
 * and the position is plain numbers a test may set or read directly. Each pose goes through one
 * recorder, so state() is the last entry of poses. Menu calls become strings in one list, so their
 * order and arguments can be compared together.
 */
#pragma once
// Fakes for the village: a hero figure that records its poses and moves, and
// a menu that records what the walking controller tells it.

#include <optional>
#include <string>
#include <vector>

#include "screens/village/villagecommand.h"
#include "screens/village/villagefigure.h"

namespace ov::test {

class FakeFigure : public VillageFigure {
public:
    void setInit() override { ++inits; }
    // An empty coordinate leaves its axis alone, so placing x only keeps y at 400.
    void setPos(std::optional<double> nx, std::optional<double> ny) override {
        if (nx) x = *nx;
        if (ny) y = *ny;
    }
    plat::Point getPos() const override { return {x, y}; }
    // Arrives at once; the scene's timers stand for the walk.
    void moveTo(std::optional<double> nx, std::optional<double>, double ms) override {
        // Stored even when empty; the y argument is ignored, as a walk changes x only.
        walkTarget = nx;
        walkMs = ms;
        if (nx) x = *nx;
    }
    void standLeft() override { pose("standLeft"); }
    void standRight() override { pose("standRight"); }
    void walkLeft() override { pose("runLeft"); }
    void walkRight() override { pose("runRight"); }
    // Each step poses again, so poses grows with every call.
    void left(double dx) override {
        pose("runLeft");
        x -= dx;
    }
    void right(double dx) override {
        pose("runRight");
        x += dx;
    }
    const std::string& state() const override { return state_; }
    void stop() override { ++stops; }
    void removeAll() override {}

    void pose(const std::string& key) {
        state_ = key;
        poses.push_back(key);
    }

    double x = 0, y = 400;
    std::optional<double> walkTarget;
    double walkMs = 0;
    int inits = 0, stops = 0;
    std::vector<std::string> poses;

private:
    std::string state_;
};

class FakeMenu : public VillageMenuPort {
public:
    void doorOn(const std::string& scene) override { calls.push_back("doorOn " + scene); }
    void doorOff() override { calls.push_back("doorOff"); }
    // An empty tag leaves a trailing space in the string.
    void talkOn(const VillageZone& zone) override { calls.push_back("talkOn " + zone.name + " " + zone.tag); }
    void talkOff() override { calls.push_back("talkOff"); }
    std::vector<std::string> calls;
};

}  // namespace ov::test

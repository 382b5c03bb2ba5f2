#pragma once
// The result screen on the stages fixture: level tables for the hero and the
// hideout (need 100 a level), the unlock rows, a stage chain 101 -> 102, a
// sample endGame reply, and a banner that counts its refreshes.

#include <memory>
#include <string>

#include "screens/result/result.h"
#include "tests/screens/stages/stages_fixture.h"

namespace ov::test {

class CountingBanner : public ResultBanner {
public:
    explicit CountingBanner(ModuleNetwork& network);
    void initialize() override {}
    bool refresh() override;
    std::shared_ptr<plat::Group> group() const override { return group_; }
    void off() override {}
    void removeAll() override {}

    int refreshes = 0;
    bool shownNow = false;

private:
    ModuleNetwork& network_;
    std::shared_ptr<plat::Group> group_;
};

class ResultTest : public StagesTest {
protected:
    ResultTest();

    // A reply of stage 101 with no level-up, items or pop-ups; patch merged over it.
    static plat::Json reply(const plat::Json& patch = plat::Json::object());
    std::shared_ptr<Result> makeResult();
    // Requests sent to a cloud function so far.
    int sent(const std::string& function) const;
    // Answers the open getUser with the fixture's player.
    void answerGetUser();
    // Runs a stage start through: stage records, tables, startGame.
    void answerStart();
    void seconds(double s) { frames(static_cast<int>(s * 60)); }

    std::shared_ptr<CountingBanner> banner;
};

}  // namespace ov::test

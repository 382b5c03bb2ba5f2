#pragma once
// What the result screen needs of the consecutive-battle banner: built on
// the screen's sheet with no battle manager, shown with the run's count
// while a run is going.

#include <memory>

#include "core/ui/uibase.h"

namespace ov {

class ResultBanner : public Removable {
public:
    virtual void initialize() = 0;
    // Shows the banner while the run count is above 0 (true), else hides it.
    virtual bool refresh() = 0;
    virtual std::shared_ptr<plat::Group> group() const = 0;
};

}  // namespace ov

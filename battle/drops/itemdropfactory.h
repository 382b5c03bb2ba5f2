#pragma once
// itemdropfactory: the battle's 150 drops, all made with the battle scene
// and recycled. A drop asked for while every one is in use is lost.

#include <memory>
#include <vector>

#include "battle/drops/enemydrop.h"

namespace ov {

class itemdropfactory : public DropPoolPort {
public:
    static constexpr int maxItem = 150;

    explicit itemdropfactory(DropServices& services) : services_(services) {}
    ~itemdropfactory() override;

    void initialize(layerSetter& layers);
    bool dropItem(const SpineLoader& source, DropKind kind, const plat::Json& value) override;
    // The drop that took the last dropItem, or none.
    std::shared_ptr<enemydrop> lastDrop() const { return last_; }
    void refreshSpeed() override;
    void removeAll();

    const std::vector<std::shared_ptr<enemydrop>>& drops() const { return drops_; }

private:
    DropServices& services_;
    std::vector<std::shared_ptr<enemydrop>> drops_;
    std::shared_ptr<enemydrop> last_;
};

}  // namespace ov

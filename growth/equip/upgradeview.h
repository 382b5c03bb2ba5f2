#pragma once
// What the bag needs of the upgrade panel: showing and hiding it, redrawing
// it for a target and its materials, and handing it the back key when an
// upgrade opens.

#include <string>
#include <vector>

namespace ov {

class UpgradeView {
public:
    virtual ~UpgradeView() = default;
    virtual void setShown(bool shown) = 0;
    virtual void refresh(const std::string& targetId, const std::vector<std::string>& materialIds) = 0;
    // Keeps the back-key handler in force and makes the key leave the panel.
    virtual void takeBackKey() = 0;
};

}  // namespace ov

#pragma once
// visitmarks: the first-visit marks of content keys ("diary_3", "diaryOpen"),
// kept as a map in the main box under "haveBeen". Screens read them for their
// badges; the windows that are visited set them.

#include <string>

namespace ov {

class GatewayView;

class VisitMarks {
public:
    static constexpr const char* kBoxKey = "haveBeen";

    // The marks are read from the box at every call, so instances agree.
    explicit VisitMarks(GatewayView& gateway) : gateway_(gateway) {}

    bool getIfBeen(const std::string& content) const;
    // Records the first visit and saves the box; nothing when already marked.
    void setIfBeen(const std::string& content);

private:
    GatewayView& gateway_;
};

}  // namespace ov

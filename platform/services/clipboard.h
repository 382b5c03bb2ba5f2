#pragma once
// The system clipboard (the account screen copies the user id). The desktop
// uses SDL's clipboard when a window exists; headless it keeps the text and
// records the copy.

#include <string>
#include <vector>

namespace plat {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
};

class DesktopClipboard : public ClipboardService {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
    // Every text copied while there was no window.
    const std::vector<std::string>& recorded() const { return recorded_; }

private:
    std::string held_;
    std::vector<std::string> recorded_;
};

class FakeClipboard : public ClipboardService {
public:
    void setText(const std::string& text) override { copies.push_back(text); }
    std::string text() const override { return copies.empty() ? "" : copies.back(); }
    std::vector<std::string> copies;
};

}  // namespace plat

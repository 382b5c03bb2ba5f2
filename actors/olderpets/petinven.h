#pragma once
// class.petinven: an older paged pet inventory window: a backdrop, two page
// arrows, five page numbers around the current page and ten icons a page.
// It reads its pages from a pet table module (class.petdb) that the game
// does not have; that table is the interface below.

#include <array>
#include <memory>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

// The pet table (class.petdb) the window was written for.
class OlderPetTable {
public:
    virtual ~OlderPetTable() = default;
    virtual void initialize(const plat::Json& pets) = 0;
    // The items of one page (1-based) of `pageSize` pets.
    virtual plat::Json getPage(const plat::Json& pets, int page, int pageSize) = 0;
    // The icon frame an item shows.
    virtual std::string iconOf(const plat::Json& item) const = 0;
};

class petinven : public UIBase {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kPageNumbers = 5;
    static constexpr const char* kIconSheet = "images/ui/petinven/peticons.png";
    static constexpr const char* kIconSheetInfo = "imageAtlases.peticons";

    explicit petinven(GameContext& context, OlderPetTable& petdb);

    void initialize() override;
    void run();
    // The loader the window defines and never calls: the pets of the older data layer.
    void loadPets(const plat::Json& vosteldbPets);
    // What the two arrows do: a page back or on, no further than the first or the last.
    void previousPage();
    void nextPage();
    void refresh();
    void refreshInventory();
    void refreshArrow();
    void refreshNumbers();
    void removeAll() override;

    int currentPage() const { return currentPage_; }
    int lastPage() const { return lastPage_; }
    const std::array<std::shared_ptr<plat::Button>, 2>& arrows() const { return arrows_; }
    const std::array<std::shared_ptr<plat::Text>, kPageNumbers>& numbers() const { return numbers_; }
    const std::array<std::shared_ptr<plat::Sprite>, kPageSize>& icons() const { return icons_; }

private:
    OlderPetTable& petdb_;
    std::shared_ptr<plat::ImageSheet> petIcons_;
    std::array<std::shared_ptr<plat::Button>, 2> arrows_;
    std::shared_ptr<plat::Group> pageNumbers_, iconGroup_;
    std::array<std::shared_ptr<plat::Text>, kPageNumbers> numbers_;
    std::array<std::shared_ptr<plat::Sprite>, kPageSize> icons_;
    plat::Json pets_ = plat::Json::array();
    int currentTab_ = 1, currentPage_ = 1, lastPage_ = 1;
};

}  // namespace ov

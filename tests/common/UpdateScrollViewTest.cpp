#include "common/UpdateScrollView.h"

#include "support/ManualRuntime.h"

#include <gtest/gtest.h>
#include <vector>

using kit::Json;
using kit::Rect;
using kit::Size;

namespace {

// Builds a plain view per item where a screen would, and notes what the grid asked of it.
class GridFiller : public scrollviewDelegate {
public:
    void InstanceDelegate(UpdateScrollView& grid, const Json& array, const std::string&, Size unit, int, int,
                          int index) override {
        built.push_back(index);
        names.push_back(array.at(static_cast<std::size_t>(index)).get<std::string>());
        grid.addSubview(std::make_shared<kit::View>(Rect{0, index * unit.height, unit.width, unit.height}));
    }
    void scrollViewDidEndDecelerating(unsigned page, UpdateScrollView&) override { pages.push_back(page); }
    void AgainDownload(int count) override { downloads.push_back(count); }

    std::vector<int> built;
    std::vector<std::string> names;
    std::vector<unsigned> pages;
    std::vector<int> downloads;
};

Json itemsNamed(int count, const std::string& prefix = "item") {
    Json items = Json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(prefix + std::to_string(i));
    return items;
}

std::vector<int> range(int from, int to) {
    std::vector<int> indices;
    for (int i = from; i < to; ++i)
        indices.push_back(i);
    return indices;
}

class UpdateScrollViewTest : public support::ManualRuntimeTest {
protected:
    UpdateScrollViewTest() { grid->setDele_(filler); }

    void configure(int count, Size unit, int showCount, int rowCount, bool vertical, int maximum = 10000,
                   bool header = false) {
        grid->SetParam(nullptr, itemsNamed(count), "info", unit, showCount, rowCount, vertical, maximum,
                       header);
    }
    void scrollTo(kit::Point offset) { grid->setContentOffset(offset); }
    std::vector<int> takeBuilt() { return std::exchange(filler->built, {}); }

    std::shared_ptr<GridFiller> filler = std::make_shared<GridFiller>();
    std::shared_ptr<UpdateScrollView> grid = std::make_shared<UpdateScrollView>(Rect{0, 0, 320, 400});
};

TEST_F(UpdateScrollViewTest, AVerticalGridBuildsAPageEachTimeTheUserScrollsIntoTheLastBuiltPage) {
    configure(25, {160, 100}, 10, 2, true);
    EXPECT_EQ(takeBuilt(), range(0, 10));
    EXPECT_EQ(grid->contentSize(), (Size{160, 511}));
    EXPECT_FALSE(grid->showsVerticalScrollIndicator());
    EXPECT_FALSE(grid->isPagingEnabled());

    struct Step {
        double offsetY;
        std::vector<int> built;
        double height;
    };
    const Step steps[] = {
        {0, {}, 511},               // no scroll yet: offset 0 is not past 5 rows − 5 rows
        {1, range(10, 20), 1011},   // into the last built page
        {500, {}, 1011},            // 10 rows − 5 rows: not past it
        {501, range(20, 25), 1300}, // the last items: a part page, no room for more
        {900, {}, 1300},            // everything built
    };
    for (const Step& step : steps) {
        scrollTo({0, step.offsetY});
        EXPECT_EQ(takeBuilt(), step.built) << "at y " << step.offsetY;
        EXPECT_EQ(grid->contentSize().height, step.height) << "at y " << step.offsetY;
    }
    EXPECT_EQ(grid->GetCurrentShowCount(), 25);
    EXPECT_EQ(filler->names.back(), "item24");
    EXPECT_TRUE(filler->downloads.empty());
}

TEST_F(UpdateScrollViewTest, ASidewaysGridGrowsByColumnsOfAPage) {
    configure(10, {320, 200}, 6, 2, false);
    EXPECT_EQ(takeBuilt(), range(0, 6));
    // 6 ÷ 3 columns a page = 2 whole pages, plus room for more.
    EXPECT_EQ(grid->contentSize(), (Size{651, 200}));
    scrollTo({0.5, 0});
    EXPECT_EQ(takeBuilt(), range(6, 10));
    // 10 ÷ 3 = 3, plus a part page.
    EXPECT_EQ(grid->contentSize(), (Size{1280, 200}));
}

TEST_F(UpdateScrollViewTest, NoItemsBuildNothingAndLeaveTheContentSize) {
    grid->setContentSize({7, 9});
    configure(0, {320, 100}, 10, 1, true);
    scrollTo({0, 50});
    EXPECT_TRUE(filler->built.empty());
    EXPECT_EQ(grid->contentSize(), (Size{7, 9}));
}

TEST_F(UpdateScrollViewTest, CountsThatCannotBeDividedByBuildSizeAndAskNothing) {
    struct Case {
        const char* name;
        int showCount;
        int rowCount;
        bool vertical;
    };
    const Case cases[] = {
        {"no page count", 0, 2, true},
        {"no row count", 10, 0, true},
        {"negative page count", -4, 1, true},
        {"sideways, fewer than a column a page", 1, 2, false},
        {"sideways, negative row count", 10, -2, false},
    };
    for (const Case& c : cases) {
        auto fresh = std::make_shared<UpdateScrollView>(Rect{0, 0, 320, 400});
        auto filler = std::make_shared<GridFiller>();
        fresh->setDele_(filler);
        fresh->setContentSize({7, 9});
        fresh->SetParam(nullptr, itemsNamed(25), "info", {320, 100}, c.showCount, c.rowCount, c.vertical,
                        10000, false);
        fresh->setContentOffset({900, 900});
        fresh->setContentOffset({-900, -900});
        EXPECT_TRUE(filler->built.empty()) << c.name;
        EXPECT_TRUE(filler->downloads.empty()) << c.name;
        EXPECT_EQ(fresh->contentSize(), (Size{7, 9})) << c.name;
    }
    // Before it is configured at all, a scroll finds page and row counts of 0.
    scrollTo({0, 30});
    EXPECT_TRUE(filler->built.empty());
    EXPECT_TRUE(filler->downloads.empty());
}

TEST_F(UpdateScrollViewTest, ASidewaysGridScrolledPastItsEndAsksOnceForMoreUntilTheMaximum) {
    configure(6, {320, 200}, 6, 2, false, 8);
    EXPECT_EQ(takeBuilt(), range(0, 6));
    ASSERT_EQ(grid->contentSize().width, 640);
    scrollTo({320, 0});
    EXPECT_TRUE(filler->downloads.empty()) << "the end is not passed yet";
    scrollTo({321, 0});
    scrollTo({330, 0});
    EXPECT_EQ(filler->downloads, (std::vector<int>{6})) << "asked once while loading";

    // The answer brings the whole list, which reaches the maximum: building goes on from item 6.
    grid->AddingArray(std::make_shared<Json>(itemsNamed(8)));
    EXPECT_EQ(takeBuilt(), range(6, 8));
    EXPECT_FALSE(grid->isLoading());
    scrollTo({grid->contentSize().width, 0});
    EXPECT_EQ(filler->downloads, (std::vector<int>{6})) << "nothing more is asked at the maximum";
}

TEST_F(UpdateScrollViewTest, AVerticalGridAsksForMoreAtItsEndOnlyWhileARefreshRuns) {
    configure(5, {320, 100}, 5, 1, true, 100, true);
    scrollTo({0, 101});
    EXPECT_TRUE(filler->downloads.empty());

    grid->Getheader()->beginRefreshing();
    EXPECT_EQ(filler->downloads, (std::vector<int>{5}));
    scrollTo({0, 101});
    EXPECT_EQ(filler->downloads, (std::vector<int>{5, 5}));
    scrollTo({0, 110});
    EXPECT_EQ(filler->downloads.size(), 2u) << "asked once while loading";
}

TEST_F(UpdateScrollViewTest, APullAsksForDataAndTheHeaderEndsHalfASecondLater) {
    configure(30, {320, 100}, 10, 1, true, 10000, true);
    const auto header = grid->Getheader();
    ASSERT_EQ(header->superview(), grid.get());

    header->pull();
    EXPECT_EQ(filler->downloads, (std::vector<int>{30}));
    EXPECT_TRUE(grid->isRefreshing());
    EXPECT_TRUE(header->isRefreshing());
    advance(0.49);
    EXPECT_TRUE(header->isRefreshing());
    advance(0.02);
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_FALSE(grid->isRefreshing());
    EXPECT_EQ(grid->contentInset().top, 0);
}

TEST_F(UpdateScrollViewTest, NewDataEndsARefreshAndTheGridKeepsTheCallersOwnList) {
    configure(5, {320, 100}, 5, 1, true, 10000, true);
    takeBuilt();
    grid->Getheader()->beginRefreshing();

    auto list = std::make_shared<Json>(itemsNamed(8, "new"));
    grid->AddingArray(list);
    EXPECT_FALSE(grid->Getheader()->isRefreshing());
    EXPECT_EQ(takeBuilt(), range(5, 8));
    EXPECT_EQ(filler->names.back(), "new7");

    // What the caller appends later is in the grid too.
    for (int i = 8; i < 12; ++i)
        list->push_back("new" + std::to_string(i));
    EXPECT_EQ(grid->itemCount(), 12);
    scrollTo({0, grid->contentSize().height});
    EXPECT_EQ(takeBuilt(), range(8, 10));

    // Configuring again takes a copy and leaves the caller's list as it is.
    grid->SetParam(nullptr, itemsNamed(2), "info", {320, 100}, 5, 1, true, 10000, true);
    EXPECT_EQ(list->size(), 12u);
    EXPECT_EQ(grid->GetCurrentShowCount(), 2);
}

TEST_F(UpdateScrollViewTest, AnEmptiedGridGetsItsOneHeaderBackWhenConfiguredAgain) {
    configure(5, {320, 100}, 5, 1, true, 10000, true);
    const auto header = grid->Getheader();
    for (const auto& subview : std::vector<kit::ViewPtr>(grid->subviews()))
        subview->removeFromSuperview();
    configure(3, {320, 100}, 5, 1, true, 10000, true);

    int headers = 0;
    for (const auto& subview : grid->subviews())
        headers += std::dynamic_pointer_cast<platform::RefreshHeader>(subview) != nullptr;
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(grid->Getheader(), header);
    header->pull();
    EXPECT_EQ(filler->downloads, (std::vector<int>{3}));
}

TEST_F(UpdateScrollViewTest, ThePageReportIsTheWholeNumberOfWidthsScrolled) {
    configure(30, {320, 200}, 6, 2, false);
    struct Case {
        double width;
        double offsetX;
        unsigned page;
    };
    const Case cases[] = {{320, 0, 0},   {320, 319, 0},  {320, 320, 1},
                          {320, 959, 2}, {320, -320, 0}, {0, 640, 0}};
    for (const Case& c : cases) {
        grid->setFrame({0, 0, c.width, 400});
        scrollTo({c.offsetX, 0});
        grid->scrollViewDidEndDecelerating(*grid);
        ASSERT_FALSE(filler->pages.empty());
        EXPECT_EQ(filler->pages.back(), c.page) << "offset " << c.offsetX << " width " << c.width;
    }
}

} // namespace

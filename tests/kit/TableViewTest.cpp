#include "kit/TableView.h"

#include "kit/Button.h"
#include "support/ManualRuntime.h"
#include "support/RecordingTableSource.h"

#include <gmock/gmock.h>

using kit::IndexPath;
using kit::TableView;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class TableViewTest : public support::ManualRuntimeTest {
protected:
    std::shared_ptr<TableView> makeTable(support::RecordingTableSource& source, double height,
                                         TableView::Style style = TableView::Style::Plain) {
        auto table = std::make_shared<TableView>(kit::Rect{0, 0, 320, height}, style);
        table->setDataSource(&source);
        table->setDelegate(&source);
        table->layoutIfNeeded();
        return table;
    }
};

TEST_F(TableViewTest, FirstLayoutAsksCountsThenHeightsSectionBySectionThenOnlyCellsInView) {
    support::RecordingTableSource source({3, 2});
    auto table = makeTable(source, 100);

    EXPECT_THAT(source.takeCalls(),
                ElementsAre("sections", "rows 0", "rows 1", "headerHeight 0", "headerTitle 0", "height [0,0]",
                            "height [0,1]", "height [0,2]", "footerHeight 0", "footerTitle 0",
                            "headerHeight 1", "headerTitle 1", "height [1,0]", "height [1,1]",
                            "footerHeight 1", "footerTitle 1", "cell [0,0]", "cell [0,1]", "cell [0,2]"));
    EXPECT_EQ(table->contentSize(), (kit::Size{320, 220}));
    EXPECT_EQ(table->subviews().size(), 3u);
    EXPECT_EQ(table->rectForRow({1, 1}), (kit::Rect{0, 176, 320, 44}));
}

TEST_F(TableViewTest, ScrollingAsksOnlyForRevealedRowsAndReusesCellsThatLeft) {
    support::RecordingTableSource source({10});
    auto table = makeTable(source, 132);
    const auto firstCell = table->cellForRow({0, 0});
    source.takeCalls();

    table->setContentOffset({0, 88});
    EXPECT_THAT(source.takeCalls(), ElementsAre("cell [0,3] reused", "cell [0,4] reused"));
    EXPECT_THAT(table->indexPathsForVisibleRows(),
                ElementsAre(IndexPath{0, 2}, IndexPath{0, 3}, IndexPath{0, 4}));
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    EXPECT_EQ(table->indexPathForCell(*firstCell), (IndexPath{0, 4}))
        << "the last cell queued is the first reused";

    table->drag({0, 44});
    EXPECT_THAT(source.takeCalls(), ElementsAre("cell [0,5] reused"));
    EXPECT_EQ(table->subviews().size(), 3u);
    EXPECT_EQ(table->cellForRow({0, 5})->frame(), (kit::Rect{0, 220, 320, 44}));
}

TEST_F(TableViewTest, ReloadDataAsksEverythingAgainAndDropsTheSelection) {
    support::RecordingTableSource source({4});
    auto table = makeTable(source, 88);
    table->selectRow({0, 1});
    source.rows = {2};
    source.takeCalls();

    table->reloadData();

    EXPECT_THAT(source.takeCalls(), ElementsAre("sections", "rows 0", "headerHeight 0", "headerTitle 0",
                                                "height [0,0]", "height [0,1]", "footerHeight 0",
                                                "footerTitle 0", "cell [0,0] reused", "cell [0,1] reused"));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected());
}

TEST_F(TableViewTest, ReloadWithFewerRowsPullsTheOffsetBackIntoTheContent) {
    support::RecordingTableSource source({20});
    auto table = makeTable(source, 100);
    table->setContentOffset({0, 700});
    source.rows = {3};

    table->reloadData();

    EXPECT_EQ(table->contentOffset(), (kit::Point{0, 32}));
    EXPECT_THAT(table->indexPathsForVisibleRows(),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}));
}

TEST_F(TableViewTest, DeleteRowsMovesTheCellsInViewAndAsksOnlyForTheRowThatComesIntoView) {
    support::RecordingTableSource source({5});
    auto table = makeTable(source, 132);
    const auto cell0 = table->cellForRow({0, 0});
    const auto cell1 = table->cellForRow({0, 1});
    const auto cell2 = table->cellForRow({0, 2});
    source.takeCalls();

    source.rows = {4};
    table->deleteRows({{0, 1}});

    EXPECT_THAT(source.takeCalls(),
                ElementsAre("sections", "rows 0", "headerHeight 0", "headerTitle 0", "height [0,0]",
                            "height [0,1]", "height [0,2]", "height [0,3]", "footerHeight 0", "footerTitle 0",
                            "cell [0,2] reused"));
    EXPECT_EQ(table->cellForRow({0, 0}), cell0);
    EXPECT_EQ(table->cellForRow({0, 1}), cell2);
    EXPECT_EQ(cell2->frame().y, 44);
    EXPECT_EQ(table->cellForRow({0, 2}), cell1) << "the deleted row's cell is reused for the revealed row";
    EXPECT_EQ(table->contentSize().height, 176);
}

TEST_F(TableViewTest, InsertRowsShiftsTheRowsBelowAndKeepsTheSelectionOnItsRow) {
    support::RecordingTableSource source({3});
    auto table = makeTable(source, 132);
    table->selectRow({0, 1});
    const auto cell0 = table->cellForRow({0, 0});
    source.takeCalls();

    source.rows = {5};
    table->insertRows({{0, 0}, {0, 2}});

    EXPECT_EQ(table->cellForRow({0, 1}), cell0);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_EQ(table->cellForRow({0, 3}), nullptr) << "row 3 lies below the view";
    EXPECT_THAT(source.takeCalls(),
                ElementsAre("sections", "rows 0", "headerHeight 0", "headerTitle 0", "height [0,0]",
                            "height [0,1]", "height [0,2]", "height [0,3]", "height [0,4]", "footerHeight 0",
                            "footerTitle 0", "cell [0,0] reused", "cell [0,2] reused"));
    EXPECT_EQ(table->numberOfRows(0), 5);
}

TEST_F(TableViewTest, ReloadSectionsAsksTheSectionAnewAndKeepsTheOtherSectionsCells) {
    support::RecordingTableSource source({2, 0, 1});
    source.headerHeight = 10;
    auto province = std::make_shared<kit::View>();
    source.headerViews = {{1, province}};
    auto table = makeTable(source, 300);
    const auto firstCell = table->cellForRow({0, 0});
    const auto lastCell = table->cellForRow({2, 0});
    source.takeCalls();

    source.rows = {2, 3, 1};
    auto expanded = std::make_shared<kit::View>();
    source.headerViews = {{1, expanded}};
    table->reloadSections({1});

    const auto calls = source.takeCalls();
    EXPECT_THAT(calls, ::testing::Contains("cell [1,0]"));
    EXPECT_THAT(calls, ::testing::Contains("headerView 1"));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("cell [0,"))));
    EXPECT_EQ(table->cellForRow({0, 0}), firstCell);
    EXPECT_EQ(table->cellForRow({2, 0}), lastCell);
    EXPECT_EQ(lastCell->frame().y, 10 + 88 + 10 + 132 + 10);
    EXPECT_EQ(table->headerView(1), expanded);
    EXPECT_EQ(province->superview(), nullptr);

    source.rows = {3, 3, 1};
    EXPECT_THROW(table->reloadSections({1}), kit::TableViewError) << "section 0 changed too";
    EXPECT_THROW(table->reloadSections({3}), kit::TableViewError);
}

TEST_F(TableViewTest, IndexPathForRowAtPointFindsTheRowUnderAFinger) {
    support::RecordingTableSource source({2, 2});
    source.headerHeight = 20;
    source.rowHeights = {{{0, 1}, 0}};
    auto table = makeTable(source, 300);
    struct Case {
        kit::Point point;
        std::optional<IndexPath> row;
    };
    for (const Case& c :
         {Case{{10, 20}, IndexPath{0, 0}}, Case{{10, 63.9}, IndexPath{0, 0}}, Case{{10, 64}, std::nullopt},
          Case{{10, 84}, IndexPath{1, 0}}, Case{{319, 150}, IndexPath{1, 1}}, Case{{10, 10}, std::nullopt},
          Case{{320, 100}, std::nullopt}, Case{{10, 500}, std::nullopt}}) {
        EXPECT_EQ(table->indexPathForRowAtPoint(c.point), c.row) << kit::describe(c.point);
    }
}

struct InconsistentUpdate {
    const char* name;
    std::vector<int> rowsAfter;
    std::function<void(TableView&)> update;
    const char* message;
};

class TableViewInconsistencyTest : public TableViewTest,
                                   public ::testing::WithParamInterface<InconsistentUpdate> {};

TEST_P(TableViewInconsistencyTest, ReportsAClearErrorAndStaysConsistentWithItsDataSource) {
    support::RecordingTableSource source({5});
    auto table = makeTable(source, 132);
    table->selectRow({0, 1});
    source.rows = GetParam().rowsAfter;

    try {
        GetParam().update(*table);
        FAIL() << "no error reported";
    } catch (const kit::TableViewError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }

    ASSERT_EQ(table->numberOfSections(), static_cast<int>(source.rows.size()));
    EXPECT_EQ(table->numberOfRows(0), source.rows[0]);
    for (const auto& indexPath : table->indexPathsForVisibleRows())
        EXPECT_LT(indexPath.row, source.rows[static_cast<std::size_t>(indexPath.section)]);
    EXPECT_EQ(table->visibleCells().size(),
              std::min<std::size_t>(3, static_cast<std::size_t>(source.rows[0])));
}

INSTANTIATE_TEST_SUITE_P(
    Updates, TableViewInconsistencyTest,
    ::testing::Values(
        InconsistentUpdate{
            "DeleteWithoutRemovingFromTheData",
            {5},
            [](TableView& t) {
                t.deleteRows({{0, 1}});
            },
            "invalid number of rows in section 0. The data source reports 5 rows after the update, "
            "the table had 5 rows before it, with 0 inserted and 1 deleted"},
        InconsistentUpdate{
            "InsertCountedTwice",
            {7},
            [](TableView& t) {
                t.insertRows({{0, 0}});
            },
            "reports 7 rows after the update, the table had 5 rows before it, with 1 inserted"},
        InconsistentUpdate{"DeleteARowThatDoesNotExist",
                           {4},
                           [](TableView& t) {
                               t.deleteRows({{0, 9}});
                           },
                           "row [0,9] does not exist"},
        InconsistentUpdate{"InsertBeyondTheNewRows",
                           {6},
                           [](TableView& t) {
                               t.insertRows({{0, 6}});
                           },
                           "row [0,6] lies outside the new rows"},
        InconsistentUpdate{"SectionAppeared",
                           {5, 1},
                           [](TableView& t) {
                               t.insertRows({{1, 0}});
                           },
                           "reports 2 sections where the table has 1"},
        InconsistentUpdate{
            "AllRowsGoneButOneDeleted",
            {0},
            [](TableView& t) {
                t.deleteRows({{0, 4}});
            },
            "reports 0 rows after the update, the table had 5 rows before it, with 0 inserted and "
            "1 deleted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, CellsAreReusedOnlyUnderTheirOwnIdentifier) {
    struct TwoCells : kit::TableViewDataSource {
        std::vector<kit::TableViewCellPtr> cells{
            std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Subtitle, "Kept"),
            std::make_shared<kit::TableViewCell>()};
        int numberOfRows(TableView&, int) override { return 2; }
        kit::TableViewCellPtr cellForRow(TableView&, const IndexPath& p) override {
            return cells[static_cast<std::size_t>(p.row)];
        }
    } source;
    auto table = std::make_shared<TableView>(kit::Rect{0, 0, 320, 88});
    table->setDataSource(&source);
    table->layoutIfNeeded();
    table->selectRow({0, 0});
    table->setFrame({0, 0, 320, 0});

    EXPECT_EQ(table->dequeueReusableCell("Other"), nullptr);
    EXPECT_EQ(table->dequeueReusableCell(""), nullptr) << "cells without identifier are not kept";
    const auto reused = table->dequeueReusableCell("Kept");
    EXPECT_EQ(reused, source.cells[0]);
    EXPECT_FALSE(reused->isSelected()) << "prepared for reuse";
    EXPECT_EQ(table->dequeueReusableCell("Kept"), nullptr);

    // A data source that keeps its own cells hands back the queued one: it leaves the queue.
    table->setFrame({0, 0, 320, 88});
    table->setFrame({0, 0, 320, 0});
    table->setFrame({0, 0, 320, 88});
    EXPECT_EQ(table->dequeueReusableCell("Kept"), nullptr);
    EXPECT_EQ(table->cellForRow({0, 0}), source.cells[0]);
}

TEST_F(TableViewTest, SelectionCallsWillSelectThenDidDeselectOfThePreviousThenDidSelect) {
    support::RecordingTableSource source({4});
    auto table = makeTable(source, 176);
    source.takeCalls();

    table->selectRow({0, 0});
    table->selectRow({0, 2});
    table->selectRow({0, 2});
    EXPECT_THAT(source.takeCalls(),
                ElementsAre("willSelect [0,0]", "didSelect [0,0]", "willSelect [0,2]", "didDeselect [0,0]",
                            "didSelect [0,2]", "willSelect [0,2]", "didSelect [0,2]"));
    EXPECT_FALSE(table->cellForRow({0, 0})->isSelected());
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());

    source.redirectSelection = [](const IndexPath& p) -> std::optional<IndexPath> {
        if (p.row == 3)
            return std::nullopt;
        return IndexPath{0, 1};
    };
    table->selectRow({0, 3});
    EXPECT_THAT(source.takeCalls(), ElementsAre("willSelect [0,3]"));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    table->selectRow({0, 0});
    EXPECT_THAT(source.takeCalls(), ElementsAre("willSelect [0,0]", "didDeselect [0,2]", "didSelect [0,1]"));

    table->deselectRow({0, 1});
    EXPECT_TRUE(source.takeCalls().empty()) << "programmatic deselection tells nobody";
    EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());

    table->setAllowsSelection(false);
    table->selectRow({0, 0});
    EXPECT_TRUE(source.takeCalls().empty());
    EXPECT_THROW(table->selectRow({0, 4}), kit::TableViewError);
}

TEST_F(TableViewTest, ARowScrolledIntoViewShowsItsSelection) {
    support::RecordingTableSource source({10});
    auto table = makeTable(source, 88);
    table->selectRow({0, 0});
    table->setContentOffset({0, 300});
    table->setContentOffset({0, 0});
    EXPECT_TRUE(table->cellForRow({0, 0})->isSelected());
    EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());
}

TEST_F(TableViewTest, SwipeToDeleteShowsTheButtonAndItsTapCommitsTheDelete) {
    support::RecordingTableSource source({3});
    source.editable = true;
    auto table = makeTable(source, 132);
    source.takeCalls();

    ASSERT_TRUE(table->swipeToDelete({0, 1}));
    const auto cell = table->cellForRow({0, 1});
    ASSERT_NE(cell->deleteConfirmationButton(), nullptr);
    EXPECT_THAT(table->outline(), HasSubstr("\"删除\""));

    ASSERT_TRUE(table->tapDeleteConfirmation());
    EXPECT_THAT(source.takeCalls(), ::testing::Contains("commit [0,1]"));
    EXPECT_EQ(cell->deleteConfirmationButton(), nullptr);
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_FALSE(table->tapDeleteConfirmation()) << "the button is gone";

    // The button itself commits as well; a tap elsewhere only hides it.
    ASSERT_TRUE(table->swipeToDelete({0, 0}));
    table->selectRow({0, 1});
    EXPECT_EQ(table->indexPathShowingDeleteConfirmation(), std::nullopt);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    ASSERT_TRUE(table->swipeToDelete({0, 0}));
    source.takeCalls();
    table->cellForRow({0, 0})->deleteConfirmationButton()->tap();
    EXPECT_THAT(source.takeCalls(), ::testing::Contains("commit [0,0]"));
    EXPECT_EQ(table->numberOfRows(0), 1);
}

TEST_F(TableViewTest, RowsThatCannotBeEditedAreNotSwiped) {
    support::RecordingTableSource source({3});
    auto table = makeTable(source, 132);
    EXPECT_FALSE(table->swipeToDelete({0, 1}));
    EXPECT_EQ(table->cellForRow({0, 1})->deleteConfirmationButton(), nullptr);
    EXPECT_FALSE(table->tapDeleteConfirmation());
    EXPECT_THAT(source.calls, ::testing::Not(::testing::Contains("commit [0,1]")));
}

TEST_F(TableViewTest, GroupedSectionsTakeTitlesViewsAndHeightsAndAskForViewsOnlyInView) {
    support::RecordingTableSource source({2, 1});
    source.headerTitles = {{0, "第一组"}};
    source.headerHeight = 20;
    auto custom = std::make_shared<kit::View>();
    source.headerViews = {{1, custom}};
    auto table = makeTable(source, 100, TableView::Style::Grouped);

    EXPECT_THAT(source.calls, ::testing::Not(::testing::Contains("headerView 1")));
    ASSERT_NE(table->headerView(0), nullptr);
    EXPECT_EQ(table->headerView(0)->frame(), (kit::Rect{0, 0, 320, 20}));
    EXPECT_THAT(table->outline(), HasSubstr("Label (15,0,290,20) \"第一组\""));
    // Untitled footers of a grouped table leave a gap.
    EXPECT_EQ(table->rectForRow({1, 0}), (kit::Rect{0, 138, 320, 44}));
    EXPECT_EQ(table->contentSize().height, 192);

    table->setContentOffset({0, 60});
    EXPECT_THAT(source.calls, ::testing::Contains("headerView 1"));
    EXPECT_EQ(table->headerView(1), custom);
    EXPECT_EQ(custom->frame(), (kit::Rect{0, 118, 320, 20}));
    EXPECT_EQ(table->headerView(0), nullptr) << "scrolled away";
}

TEST_F(TableViewTest, DefaultSectionHeightsFollowStyleAndTitles) {
    struct Case {
        TableView::Style style;
        bool titled;
        double headerHeight;
    };
    for (const Case& c :
         {Case{TableView::Style::Plain, false, 0}, Case{TableView::Style::Plain, true, 28},
          Case{TableView::Style::Grouped, false, 10}, Case{TableView::Style::Grouped, true, 28}}) {
        support::RecordingTableSource source({1});
        if (c.titled)
            source.headerTitles = {{0, "A"}};
        auto table = makeTable(source, 100, c.style);
        EXPECT_EQ(table->rectForRow({0, 0}).y, c.headerHeight) << "titled " << c.titled;
    }
}

TEST_F(TableViewTest, APlainTablePinsTheHeaderOfTheSectionInView) {
    support::RecordingTableSource source({5, 5});
    source.headerTitles = {{0, "A"}, {1, "B"}};
    auto table = makeTable(source, 100);

    table->setContentOffset({0, 100});
    EXPECT_EQ(table->headerView(0)->frame().y, 100);
    table->setContentOffset({0, 230});
    EXPECT_EQ(table->headerView(0)->frame().y, 220) << "pushed up by the end of its section";
    EXPECT_EQ(table->headerView(1)->frame().y, 248);
}

TEST_F(TableViewTest, ScrollToRowPlacesTheRowAndStaysWithinTheContent) {
    struct Case {
        IndexPath row;
        TableView::ScrollPosition position;
        double expected;
    };
    using P = TableView::ScrollPosition;
    for (const Case& c : {Case{{0, 5}, P::Top, 220}, Case{{0, 5}, P::Middle, 142},
                          Case{{0, 5}, P::Bottom, 64}, Case{{0, 19}, P::Top, 680}, Case{{0, 0}, P::Bottom, 0},
                          Case{{0, 10}, P::None, 284}, Case{{0, 1}, P::None, 0}}) {
        support::RecordingTableSource source({20});
        auto table = makeTable(source, 200);
        table->scrollToRow(c.row, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expected) << c.row.describe();
        EXPECT_NE(table->cellForRow(c.row), nullptr);
    }
    support::RecordingTableSource source({20});
    auto table = makeTable(source, 200);
    EXPECT_THROW(table->scrollToRow({0, 20}, P::Top, false), kit::TableViewError);
}

TEST_F(TableViewTest, TableHeaderAndFooterViewsFrameTheSections) {
    support::RecordingTableSource source({2});
    auto table = makeTable(source, 300);
    table->setTableHeaderView(std::make_shared<kit::View>(kit::Rect{0, 0, 10, 50}));
    table->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, 10, 0}));

    EXPECT_EQ(table->tableHeaderView()->frame(), (kit::Rect{0, 0, 320, 50}));
    EXPECT_EQ(table->cellForRow({0, 0})->frame().y, 50);
    EXPECT_EQ(table->tableFooterView()->frame(), (kit::Rect{0, 138, 320, 0}));
    EXPECT_EQ(table->contentSize().height, 138);
}

TEST_F(TableViewTest, OutlineListsTheCellsOfTheRowsInView) {
    support::RecordingTableSource source({3});
    auto table = makeTable(source, 100);
    table->layoutIfNeeded();
    const std::string outline = table->outline();
    EXPECT_THAT(outline,
                HasSubstr("TableView (0,0,320,100) plain 1 section 3 rows content 320x132 offset (0,0)"));
    EXPECT_THAT(outline, HasSubstr("TableViewCell (0,44,320,44) [0,1] id=\"Cell\""));
    EXPECT_THAT(outline, HasSubstr("Label (15,0,290,44) \"row [0,2]\""));
}

TEST_F(TableViewTest, ACellMissingFromTheDataSourceIsAnError) {
    struct NoCells : kit::TableViewDataSource {
        int numberOfRows(TableView&, int) override { return 1; }
        kit::TableViewCellPtr cellForRow(TableView&, const IndexPath&) override { return nullptr; }
    } noCells;
    auto table = std::make_shared<TableView>(kit::Rect{0, 0, 320, 100});
    table->setDataSource(&noCells);
    EXPECT_THROW(table->reloadData(), kit::TableViewError);
}

} // namespace

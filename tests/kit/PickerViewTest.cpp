/*
 * Tests kit::PickerView with RecordingPickerSource, which serves as both its data source and its
 * delegate. The source answers from its `rows` and `widths` and writes each question it is asked
 * into `calls`. Most tests compare takeCalls() with an exact sequence, which pins down which
 * questions the picker asks, in what order, and how few. On load it asks counts and sizes for each
 * component, then asks only about rows near the selection, and after a move asks only about rows
 * that come newly into view. Other tests cover clamping the selection on reload, row and component
 * layout, reuse of row views, and describe().
 */
#include "kit/PickerView.h"

#include "kit/Label.h"

#include <gmock/gmock.h>
#include <utility>

using kit::PickerView;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Answers rows titled "c<component>r<row>" (or label views when useViews) and records the questions.
class RecordingPickerSource : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    explicit RecordingPickerSource(std::vector<int> rowsPerComponent) : rows(std::move(rowsPerComponent)) {}

    // Row count for each component, by index; tests change it between reloads.
    std::vector<int> rows;
    // Widths by component; a component with no entry gets nullopt, which leaves the picker's own
    // width in use.
    std::map<int, double> widths;
    bool useViews = false;
    // Counts the Labels the picker offered back and this source reused.
    int viewsReused = 0;
    std::vector<std::string> calls;

    // Returns the log and empties it, so each expectation sees only the questions asked since the
    // previous take.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
    static std::string title(int row, int component) {
        return "c" + std::to_string(component) + "r" + std::to_string(row);
    }

    int numberOfComponents(PickerView&) override {
        calls.push_back("components");
        return static_cast<int>(rows.size());
    }
    int numberOfRows(PickerView&, int component) override {
        calls.push_back("rows " + std::to_string(component));
        // at() throws for a component the source has no count for.
        return rows.at(static_cast<std::size_t>(component));
    }
    std::optional<double> widthForComponent(PickerView&, int component) override {
        calls.push_back("width " + std::to_string(component));
        auto it = widths.find(component);
        return it == widths.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<double> rowHeightForComponent(PickerView&, int component) override {
        calls.push_back("rowHeight " + std::to_string(component));
        return std::nullopt;
    }
    kit::ViewPtr viewForRow(PickerView& picker, int row, int component, kit::ViewPtr reusing) override {
        // Returns before logging. The first test's log shows the picker then asks titleForRow, and
        // the fourth test shows it asks no title once a view is returned.
        if (!useViews)
            return nullptr;
        calls.push_back("view " + title(row, component));
        // Null both when nothing is offered for reuse and when the offered view is not a Label.
        auto label = std::dynamic_pointer_cast<kit::Label>(reusing);
        if (label)
            ++viewsReused;
        else
            label = std::make_shared<kit::Label>();
        const kit::Size size = picker.rowSize(component);
        // The label starts 12 points in from the row's left edge and fills the rest of the row
        // size the picker reports.
        label->setFrame({12, 0, size.width - 12, size.height});
        label->setText(title(row, component));
        return label;
    }
    std::optional<std::string> titleForRow(PickerView&, int row, int component) override {
        calls.push_back("title " + title(row, component));
        return title(row, component);
    }
    void didSelectRow(PickerView&, int row, int component) override {
        calls.push_back("didSelect " + title(row, component));
    }
};

std::shared_ptr<PickerView> makePicker(RecordingPickerSource& source) {
    auto picker = std::make_shared<PickerView>(kit::Rect{0, 0, 320, 216});
    picker->setDataSource(&source);
    picker->setDelegate(&source);
    // The first test's log shows that the questions are all asked by the time this returns.
    picker->layoutIfNeeded();
    return picker;
}

std::vector<int> rowsShown(PickerView& picker, int component) {
    std::vector<int> shown;
    for (const auto& row : picker.visibleRows(component))
        shown.push_back(row.row);
    return shown;
}

TEST(PickerViewTest, LoadingAsksCountsAndSizesThenOnlyTheRowsAroundTheSelection) {
    // A long component of 16348 rows beside one of 2.
    RecordingPickerSource source({16348, 2});
    auto picker = makePicker(source);

    // With row 0 selected, component 0 asks titles for rows 0 to 3: three rows below the selection
    // and none above it. Component 1 asks for both of its rows.
    EXPECT_THAT(source.takeCalls(), ElementsAre("components", "rows 0", "width 0", "rowHeight 0", "rows 1",
                                                "width 1", "rowHeight 1", "title c0r0", "title c0r1",
                                                "title c0r2", "title c0r3", "title c1r0", "title c1r1"));
    EXPECT_EQ(picker->selectedRow(0), 0);

    picker->selectRow(8178, 0, false);
    // Row 8178 brings rows 8175 to 8181 into view, three on each side, and each is asked for once.
    EXPECT_THAT(source.takeCalls(),
                ElementsAre("title c0r8175", "title c0r8176", "title c0r8177", "title c0r8178",
                            "title c0r8179", "title c0r8180", "title c0r8181"));
    picker->selectRow(8179, 0, false);
    // Moving one row down asks only for 8182; 8175 drops out of the shown rows.
    EXPECT_THAT(source.takeCalls(), ElementsAre("title c0r8182")) << "rows already shown are not asked again";
    EXPECT_THAT(rowsShown(*picker, 0), ElementsAre(8176, 8177, 8178, 8179, 8180, 8181, 8182));
}

TEST(PickerViewTest, TheProgramsChoiceCallsNoDidSelectRow) {
    RecordingPickerSource source({21, 3});
    auto picker = makePicker(source);
    source.takeCalls();

    // Neither the animated choice nor the plain one is reported through didSelectRow.
    picker->selectRow(5, 0, true);
    picker->selectRow(2, 1, false);
    EXPECT_THAT(source.takeCalls(), ::testing::Not(::testing::Contains(HasSubstr("didSelect"))));
    // describe() lists the selected title of each component in brackets, separated by " | ".
    EXPECT_THAT(picker->describe(), HasSubstr("[\"c0r5\" | \"c1r2\"]"));
}

TEST(PickerViewTest, ReloadingAsksAgainAndKeepsEachSelectionWithinTheNewRows) {
    RecordingPickerSource source({21, 3});
    auto picker = makePicker(source);
    picker->selectRow(10, 0, false);
    picker->selectRow(2, 1, false);
    source.takeCalls();

    source.rows = {3, 3};
    // Only component 0 is asked again. Its selection, row 10, no longer exists among 3 rows and
    // moves to the last row, 2.
    picker->reloadComponent(0);
    EXPECT_THAT(source.takeCalls(), ElementsAre("rows 0", "title c0r0", "title c0r1", "title c0r2"));
    EXPECT_EQ(picker->selectedRow(0), 2);

    source.rows = {60, 3};
    picker->reloadAllComponents();
    // 7 questions for counts and sizes (components, then rows, width and rowHeight for each of the
    // 2 components). Then 6 titles, rows 0 to 5 around row 2 of component 0, and 3 titles for all
    // of component 1.
    EXPECT_EQ(source.takeCalls().size(), 7u + 6u + 3u);
    // Row 2 is still within 60 rows, so it stays selected.
    EXPECT_EQ(picker->selectedRow(0), 2);
    EXPECT_EQ(picker->selectedRow(1), 2);
    EXPECT_EQ(picker->numberOfRows(0), 60);
}

TEST(PickerViewTest, RowViewsAreSubviewsAroundTheMiddleAndAreOfferedBackForReuse) {
    RecordingPickerSource source({30});
    source.useViews = true;
    auto picker = makePicker(source);

    EXPECT_THAT(source.takeCalls(), ElementsAre("components", "rows 0", "width 0", "rowHeight 0", "view c0r0",
                                                "view c0r1", "view c0r2", "view c0r3"));
    EXPECT_EQ(picker->subviews().size(), 4u);
    // Rows are 32 high and the picker is 216 high, so the middle row starts at (216 - 32) / 2 =
    // 92.
    EXPECT_EQ(picker->visibleRows(0)[0].view->frame(), (kit::Rect{0, 92, 320, 32}));

    picker->selectRow(20, 0, false);
    // The 4 views for rows 0 to 3 are offered back and reused for the new rows around 20.
    EXPECT_EQ(source.viewsReused, 4);
    // Rows 17 to 23, three on each side of 20, are now shown.
    EXPECT_EQ(picker->subviews().size(), 7u);
    // The row just below the selected one starts a row height lower: 92 + 32 = 124.
    EXPECT_EQ(picker->rectForRow(21, 0), (kit::Rect{0, 124, 320, 32}));
    EXPECT_THAT(picker->describe(), HasSubstr("[\"c0r20\"]")) << "a row view is described by its label";
}

TEST(PickerViewTest, ComponentsShareTheWidthUnlessTheDelegateSizesThem) {
    RecordingPickerSource source({3, 3});
    auto picker = makePicker(source);
    // Two components share 320 points with a 5-point gap between them: (320 - 5) / 2 = 157.5 each,
    // so the second starts at 162.5.
    EXPECT_EQ(picker->rectForRow(0, 0), (kit::Rect{0, 92, 157.5, 32}));
    EXPECT_EQ(picker->rectForRow(0, 1).x, 162.5);

    source.widths = {{0, 100}, {1, 60}};
    picker->reloadAllComponents();
    // 100 + 5 + 60 = 165 points wide in all, centred in 320: (320 - 165) / 2 = 77.5. The second
    // component starts at 77.5 + 100 + 5 = 182.5.
    EXPECT_EQ(picker->rectForRow(0, 0).x, 77.5);
    EXPECT_EQ(picker->rectForRow(0, 1), (kit::Rect{182.5, 92, 60, 32}));
}

TEST(PickerViewTest, AnEmptyComponentHasNoSelection) {
    RecordingPickerSource source({0, 2});
    auto picker = makePicker(source);
    // -1 stands for no selection; selecting row 0 of an empty component changes nothing, and
    // describe() shows "-".
    EXPECT_EQ(picker->selectedRow(0), -1);
    picker->selectRow(0, 0, false);
    EXPECT_EQ(picker->selectedRow(0), -1);
    EXPECT_THAT(picker->describe(), HasSubstr("[- | \"c1r0\"]"));
}

} // namespace

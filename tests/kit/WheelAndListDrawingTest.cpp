/*
 * Renders views to images and checks their pixels. It checks that every date picker mode, and a
 * picker with titled rows, draws a band with text across the selected row and text in the rows
 * around it. It also checks that a scrolled table draws nothing outside its frame and that the
 * keyboard view is drawn at its frame over the screen. colorAt reads one pixel, and inkPixels, as
 * the tests use it, counts the pixels in a rect that are unlike a given colour. screen gives each
 * test a 320 by 568 root in the kScreen colour.
 */
#include "kit/DatePicker.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardView.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/Renderer.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"
#include "support/ScopedTimeZone.h"

#include <gmock/gmock.h>

namespace {

using kit::Color;
using kit::Rect;
using support::colorAt;
using support::inkPixels;
using support::near;

const Color kScreen = Color::rgb(249, 249, 249);

// One component of ten rows, each titled by its row number; the same object serves as both data
// source and delegate.
class Titles : public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    int numberOfComponents(kit::PickerView&) override { return 1; }
    int numberOfRows(kit::PickerView&, int) override { return 10; }
    std::optional<std::string> titleForRow(kit::PickerView&, int row, int) override {
        return "第" + std::to_string(row) + "项";
    }
};

class Rows : public kit::TableViewDataSource {
public:
    // Thirty rows of 44 points make 1320 points, far more than the 300-point table, so an offset
    // of 400 still has rows to show.
    int numberOfRows(kit::TableView&, int) override { return 30; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& path) override {
        auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "row");
        cell->setBackgroundColor(Color::rgb(200, 30, 30));
        cell->textLabel().setText(std::to_string(path.row));
        return cell;
    }
};

std::shared_ptr<kit::View> screen() {
    auto root = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
    root->setBackgroundColor(kScreen);
    return root;
}

class WheelAndListDrawingTest : public support::ManualRuntimeTest {
protected:
    // The selected row's band and the ink of its text, against a row two places away.
    void expectSelectedRowDrawn(const kit::Image& image, Rect wheel, const char* what) {
        // The probe point two and a half rows above the middle lies in a row other than the
        // selected one, so it gives the colour of an unselected row.
        const double middle = wheel.midY();
        const Color band = colorAt(image, {wheel.minX() + 4, middle});
        const Color away =
            colorAt(image, {wheel.minX() + 4, middle - 2.5 * kit::PickerView::kDefaultRowHeight});
        EXPECT_FALSE(near(band, away, 0.02)) << what << ": no band across the selected row";
        // The band colour is used as the background of the 28-point strip through the middle, so
        // only text pixels in that strip are counted.
        EXPECT_GT(inkPixels(image, {wheel.minX(), middle - 14, wheel.width, 28}, band), 150)
            << what << ": the selected row shows no text";
        EXPECT_GT(inkPixels(image, {wheel.minX(), middle - 80, wheel.width, 28}, away), 80)
            << what << ": the rows around it are not drawn";
    }
};

TEST_F(WheelAndListDrawingTest, DatePickersAndTitleWheelsDrawTheirRowsAndTheSelection) {
    // Fixes the time zone for this test so the date wheels draw the same dates on any machine.
    support::ScopedTimeZone zone("UTC");
    auto root = screen();
    const Rect wheel{0, 352, 320, 216};
    for (const auto mode :
         {kit::DatePickerMode::CountDownTimer, kit::DatePickerMode::Date, kit::DatePickerMode::DateAndTime}) {
        auto picker = std::make_shared<kit::DatePicker>(wheel);
        picker->setBackgroundColor(Color::white());
        picker->setDatePickerMode(mode);
        root->addSubview(picker);
        // Each mode's picker is rendered on its own and removed before the next one is added.
        expectSelectedRowDrawn(*kit::Renderer(2).render(*root), wheel, "date picker");
        picker->removeFromSuperview();
    }
    Titles titles;
    auto picker = std::make_shared<kit::PickerView>(wheel);
    picker->setBackgroundColor(Color::white());
    picker->setDataSource(&titles);
    picker->setDelegate(&titles);
    // Row 5 is selected without animation before the picker goes onto the screen.
    picker->selectRow(5, 0, false);
    root->addSubview(picker);
    expectSelectedRowDrawn(*kit::Renderer(2).render(*root), wheel, "title wheel");
}

TEST_F(WheelAndListDrawingTest, AScrolledTableLeavesThePixelsAboveItUnchanged) {
    auto root = screen();
    Rows rows;
    auto table = std::make_shared<kit::TableView>(Rect{0, 200, 320, 300});
    table->setRowHeight(44);
    table->setDataSource(&rows);
    root->addSubview(table);
    table->reloadData();
    // before is rendered at offset 0, so the area above the table is also checked as unchanged
    // before the scroll.
    const auto before = kit::Renderer(1).render(*root);
    table->setContentOffset({0, 400});
    const auto after = kit::Renderer(1).render(*root);
    // The table's frame spans y from 200 to 500, so scrolled rows must not spill above or below
    // it.
    EXPECT_EQ(inkPixels(*after, {0, 0, 320, 200}, kScreen), 0);
    EXPECT_EQ(inkPixels(*after, {0, 500, 320, 68}, kScreen), 0);
    EXPECT_GT(inkPixels(*after, {0, 200, 320, 300}, kScreen), 1000);
    EXPECT_EQ(inkPixels(*before, {0, 0, 320, 200}, kScreen), 0);
}

TEST_F(WheelAndListDrawingTest, TheKeyboardIsDrawnAtItsFrameOverTheScreen) {
    auto root = screen();
    auto keys = std::make_shared<kit::KeyboardView>();
    keys->setFrame({0, 352, 320, kit::Keyboard::kHeight});
    // The keyboard is not a subview of root; it is passed to render as an extra view drawn over
    // it.
    const auto image = kit::Renderer(2).render(*root, {keys});
    EXPECT_TRUE(near(colorAt(*image, {2, 560}), Color::rgb(209, 212, 217)));
    EXPECT_GT(inkPixels(*image, {0, 352, 320, 216}, Color::rgb(209, 212, 217)), 5000);
    // Above the keyboard's top edge at 352, only the screen colour may appear.
    EXPECT_EQ(inkPixels(*image, {0, 0, 320, 352}, kScreen), 0);
}

} // namespace

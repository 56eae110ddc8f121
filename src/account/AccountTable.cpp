/*
 * Makes the tables, rows, value labels and head images of the account screens' table look. grouped
 * sizes the table from the scene rect less the bars and any bottom room. cell draws the title at a
 * fixed frame, and value measures that same title in the same font to start its label just after
 * it. headImage makes the round view, and showHeadImage sets its picture, so an existing image
 * view can be given a new path.
 */
#include "account/AccountTable.h"

#include "common/FuncPublic.h"
#include "kit/Runtime.h"
#include "kit/TextMeasurer.h"
#include "platform/ImageViewWebImage.h"

#include <algorithm>

namespace {

// The navigation bar and the status bar above the screen's view.
constexpr double kBarsHeight = 64;
// The title frame in every row. value reuses its x, y and height, so titles and values stay on one
// line.
const kit::Rect kTitleFrame{22, 5, 220, 50};
const char* const kTitleFont = "CourierNewPSMT";
constexpr double kTitleFontSize = 16;
// Between a row's title and its value.
constexpr double kValueGap = 8;

} // namespace

std::shared_ptr<kit::TableView> AccountTable::grouped(double bottomRoom) {
    const kit::Rect screen = FuncPublic::GetSceneRect();
    // On a 320 by 568 scene with bottomRoom 50, the table is 320 by 568 - 64 - 50 = 454.
    auto table = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kBarsHeight - bottomRoom},
        kit::TableView::Style::Grouped);
    table->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setRowHeight(AccountTable::kRowHeight);
    return table;
}

std::shared_ptr<kit::TableViewCell> AccountTable::cell(const std::string& title) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    if (!title.empty()) {
        FuncPublic::InstanceLabel(title, kTitleFrame, kTitleFrame, kTitleFont, 55, 55, 55, kTitleFontSize,
                                  cell->contentView(), 1, 0, 2);
    }
    return cell;
}

std::shared_ptr<kit::Label> AccountTable::value(kit::TableViewCell& cell, const std::string& title,
                                                const std::string& text, double right, int tag) {
    // Measured in the font used for the cell's title label, so the value starts where the drawn
    // title ends.
    const double titleWidth = kit::Runtime::current()
                                  .textMeasurer()
                                  .sizeOf(title, kit::Font::named(kTitleFont, kTitleFontSize))
                                  .width;
    // Capped at right so the width never goes negative. A title 100 wide with right 300 gives left
    // 22 + 100 + 8 = 130 and width 170. A title reaching past right gives width 0.
    const double left = std::min(kTitleFrame.x + titleWidth + kValueGap, right);
    const kit::Rect frame{left, kTitleFrame.y, right - left, kTitleFrame.height};
    auto label = FuncPublic::InstanceLabel(text, frame, frame, "Arial", 155, 155, 155, 15, cell.contentView(),
                                           1, tag, 3);
    label->setNumberOfLines(1);
    return label;
}

std::shared_ptr<kit::ImageView> AccountTable::headImage(kit::Rect frame, const std::string& serverPath) {
    auto image = std::make_shared<kit::ImageView>(frame);
    // A radius of half the width turns a square frame into a circle.
    image->setCornerRadius(frame.width / 2);
    image->setClipsToBounds(true);
    showHeadImage(image, serverPath);
    return image;
}

void AccountTable::showHeadImage(const std::shared_ptr<kit::ImageView>& image,
                                 const std::string& serverPath) {
    // The placeholder is set on every call, so an empty path shows it rather than whatever picture
    // the view held before.
    image->setImage(kit::Image::named("avatar_boy"));
    if (!serverPath.empty())
        platform::ImageViewWebImage::setImageWithURL(image, FuncPublic::GetNewPhotoUrl(serverPath),
                                                     kit::Image::named("avatar_boy.png"));
}

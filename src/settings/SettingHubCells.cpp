/*
 * Builds the settings tab's two cells in code. The header holds the child's head image, nickname,
 * step count and a QR button; the grid holds the function buttons, three per row. The labels and
 * icons live in one table that both the grid and function() read, so a button's tag minus the
 * first tag indexes the same entry. header() returns the head image and both labels along with the
 * cell, and they also carry fixed tags. Every label goes through InstanceLabel in one font and one
 * grey.
 */
#include "settings/SettingHubCells.h"

#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "settings/SettingsLook.h"

#include <array>

namespace {

// The order sets each button's place: entry i goes to row i / 3, column i % 3. For example, entry
// 7, "其它功能", lands in row 2, column 1.
constexpr std::array<SettingHubCells::Function, SettingHubCells::kFunctionCount> kFunctions{{
    {"联系人", "icon_people.png"},
    {"免打扰", "icon_disturb.png"},
    {"红花榜", "icon_flower.png"},
    {"闹钟设置", "icon_clock.png"},
    {"定位模式", "icon_location.png"},
    {"话费查询", "icon_expenses.png"},
    {"添加手表", "icon_watchs.png"},
    {"其它功能", "icon_function.png"},
    {"系统设置", "icon_system.png"},
}};
constexpr int kColumns = 3;
constexpr double kGridRowHeight = 100;
constexpr const char* kLabelFont = "CourierNewPSMT";

// Passes the frame twice and the grey 55, 55, 55 to InstanceLabel.
std::shared_ptr<kit::Label> label(const std::string& text, kit::Rect frame, double size, kit::View& target,
                                  int tag, int alignment) {
    return FuncPublic::InstanceLabel(text, frame, frame, kLabelFont, 55, 55, 55, size, target, 0, tag,
                                     alignment);
}

void addImage(const char* name, kit::Rect frame, kit::View& target) {
    auto image = std::make_shared<kit::ImageView>(frame);
    image->setImage(FuncPublic::CreatedImageFromFile(name, "png"));
    target.addSubview(image);
}

void addDivider(kit::Rect frame, kit::View& target) {
    auto line = std::make_shared<kit::View>(frame);
    line->setBackgroundColor(kit::Color::rgb(200, 200, 200, 0.5));
    target.addSubview(line);
}

std::shared_ptr<kit::TableViewCell> whiteCell() {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    return cell;
}

} // namespace

const SettingHubCells::Function& SettingHubCells::function(int index) {
    return kFunctions.at(static_cast<std::size_t>(index));
}

SettingHubCells::Header SettingHubCells::header(kit::Control::Action pressQR) {
    Header header{whiteCell(), nullptr, nullptr, nullptr};
    header.cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    kit::View& content = header.cell->contentView();

    // A 31-point square with a 15.5 radius, clipped, shows as a circle.
    header.headImage = std::make_shared<kit::ImageView>(kit::Rect{21, 9, 31, 31});
    header.headImage->setCornerRadius(15.5);
    header.headImage->setClipsToBounds(true);
    header.headImage->setTag(kHeadImageTag);
    content.addSubview(header.headImage);

    // One line that stops before the QR button, so a long nickname neither wraps onto the steps nor runs
    // under the button.
    header.nickname = label("", {70, 0, 184, 40}, 14, content, kNicknameTag, 0);
    header.nickname->setNumberOfLines(1);
    addImage("ic_step", {70, 30, 9, 17}, content);
    // The row's room below the steps icon: 14 points are too few for the 12-point text.
    header.stepLabel = label("0步", {82, 32, 220, 16}, 12, content, kStepLabelTag, 0);
    addImage("btn_right", {290, 17, 9, 17}, content);

    // Spans x 258 to 280, between the nickname's end at 254 and the arrow at 290.
    auto qr = std::make_shared<kit::Button>(kit::Rect{258, 14.5, 22, 22});
    qr->setBackgroundImage(FuncPublic::CreatedImageFromFile("icon_qr", "png"));
    qr->addTarget(kit::ControlEvent::TouchUpInside, std::move(pressQR));
    content.addSubview(qr);
    return header;
}

std::shared_ptr<kit::TableViewCell> SettingHubCells::grid(int firstTag, const kit::Control::Action& press) {
    auto cell = whiteCell();
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    kit::View& content = cell->contentView();
    // For example, a 375-point wide screen gives columns of 125 points.
    const double width = kit::Application::shared().mainScreenBounds().width;
    const double column = width / kColumns;

    for (int i = 0; i < kFunctionCount; ++i) {
        const Function& item = kFunctions[static_cast<std::size_t>(i)];
        // Button i fills one cell of the grid: for i = 4, x is one column width and y is 100.
        auto button = std::make_shared<kit::Button>(
            kit::Rect{column * (i % kColumns), kGridRowHeight * (i / kColumns), column, kGridRowHeight});
        button->setTag(firstTag + i);
        // Fires on touch-down, not on release. Each button carries firstTag + i, its index in
        // kFunctions, so one action serves them all.
        button->addTarget(kit::ControlEvent::TouchDown, press);
        auto icon = std::make_shared<kit::ImageView>(kit::Rect{(column - 45) / 2, 10, 45, 45});
        // The icon names keep their ".png" ending in the table. The part before the first "." is
        // passed with the "png" type, or the whole name when there is no ".".
        const std::string_view name = item.icon.substr(0, item.icon.find('.'));
        icon->setImage(FuncPublic::CreatedImageFromFile(std::string(name), "png"));
        button->addSubview(icon);
        auto caption = label(std::string(item.label), {(column - 100) / 2, 56, 100, 45}, 14, *button, 0, 1);
        // The caption takes no touches, so presses on it reach the button.
        caption->setUserInteractionEnabled(false);
        content.addSubview(button);
    }
    // Lines at y 100 and 200 split the three rows, and two vertical lines in each row split the
    // columns.
    for (double y : {kGridRowHeight, 2 * kGridRowHeight})
        addDivider({0, y, 320, 0.8}, content);
    for (int row = 0; row < kColumns; ++row)
        for (double x : {column, 2 * column})
            addDivider({x, kGridRowHeight * row, 0.8, kGridRowHeight}, content);
    return cell;
}

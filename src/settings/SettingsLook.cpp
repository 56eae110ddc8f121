/*
 * Builds the pieces the settings screens share: a grouped table, a titled row, a right-aligned
 * value label, a footnote and swipe-back. addListTable combines groupedTable with
 * tableFrameBelowBar, wires the screen in as data source and delegate, and adds the table to the
 * view. releaseTable undoes that wiring when the screen goes away.
 */
#include "settings/SettingsLook.h"

#include "common/FuncPublic.h"
#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"

std::shared_ptr<kit::TableView> SettingsLook::groupedTable(kit::Rect frame) {
    auto table = std::make_shared<kit::TableView>(frame, kit::TableView::Style::Grouped);
    table->setBackgroundColor(background());
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setShowsVerticalScrollIndicator(false);
    return table;
}

std::shared_ptr<kit::TableView> SettingsLook::addListTable(kit::View& view,
                                                           kit::TableViewDataSource& dataSource,
                                                           kit::TableViewDelegate& delegate) {
    // On a 375×667 screen, the frame is (0, 0, 375, 603).
    auto table = groupedTable(tableFrameBelowBar());
    table->setBounces(false);
    // The table keeps plain pointers to the data source and delegate, so their owner must clear
    // them with releaseTable before it is destroyed.
    table->setDataSource(&dataSource);
    table->setDelegate(&delegate);
    view.addSubview(table);
    return table;
}

kit::Rect SettingsLook::tableFrameBelowBar() {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    return {0, 0, screen.width, screen.height - 64};
}

void SettingsLook::addFootnote(kit::View& view, const std::string& text) {
    // On a 667-point screen, bottom is 603; the text then sits at y 573, 28 points tall, and the
    // 20-point icon at y 578 to its left.
    const double bottom = kit::Application::shared().mainScreenBounds().height - 64;
    const kit::Rect textFrame{30, bottom - 30, 270, 28};
    FuncPublic::InstanceLabel(text, textFrame, textFrame, "Arial", 155, 155, 155, 11, view, 0, 0, 2);
    const kit::Rect imageFrame{5, bottom - 25, 20, 20};
    FuncPublic::InstanceImageView("ic_tips", "", "png", imageFrame, imageFrame, view, 0);
}

std::shared_ptr<kit::TableViewCell> SettingsLook::titledCell(const std::string& title) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    auto label = std::make_shared<kit::Label>(kit::Rect{20, 0, 220, 50}, title);
    FuncPublic::ChangeLable(*label, "CourierNewPSMT", 1, 1, 1, 16);
    cell->contentView().addSubview(label);
    return cell;
}

std::shared_ptr<kit::Label> SettingsLook::valueLabel(kit::Rect frame, const std::string& text, int tag) {
    auto label = std::make_shared<kit::Label>(frame, text);
    FuncPublic::ChangeLable(*label, "Arial", 85, 85, 85, 13);
    label->setTextAlignment(kit::TextAlignment::Right);
    label->setTag(tag);
    return label;
}

void SettingsLook::swipeBack(kit::ViewController& screen) {
    // The gesture holds the screen weakly, so it does not keep a popped screen alive and does
    // nothing once the screen is gone.
    std::weak_ptr<kit::ViewController> weakScreen = screen.weak_from_this();
    FuncPublic::UISwipeGestrue_Direction(*screen.view(), 0, [weakScreen](kit::GestureRecognizer&) {
        if (auto alive = weakScreen.lock())
            FuncPublic::PopAnimation(*alive);
    });
}

void SettingsLook::releaseTable(kit::TableView* table) {
    // A null table is accepted, because a screen can be destroyed before viewDidLoad has made its
    // table.
    if (!table)
        return;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

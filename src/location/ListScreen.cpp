/*
 * Gives the list screens a common setup: a light background, no layout under the bars, a swipe
 * that pops the screen, and a matching table with its data source and delegate attached.
 */
#include "location/ListScreen.h"

#include "common/FuncPublic.h"
#include "kit/ViewController.h"

namespace {

const kit::Color kBackground = kit::Color::rgb(249, 249, 249);

} // namespace

void ListScreen::setUp(kit::ViewController& screen) {
    screen.view()->setBackgroundColor(kBackground);
    screen.setEdgesForExtendedLayout(kit::RectEdge::None);
    // The gesture holds the screen weakly and pops it only if it is still alive.
    FuncPublic::UISwipeGestrue_Direction(*screen.view(), 0,
                                         [weakScreen = screen.weak_from_this()](kit::GestureRecognizer&) {
                                             if (auto alive = weakScreen.lock())
                                                 FuncPublic::PopAnimation(*alive);
                                         });
}

std::shared_ptr<kit::TableView> ListScreen::makeTable(kit::Rect frame, kit::TableView::Style style,
                                                      kit::TableViewDataSource& dataSource,
                                                      kit::TableViewDelegate& delegate) {
    auto table = std::make_shared<kit::TableView>(frame, style);
    table->setBackgroundColor(kBackground);
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    // The table keeps only the addresses, so the caller must keep dataSource and delegate alive
    // for as long as the table lives.
    table->setDataSource(&dataSource);
    table->setDelegate(&delegate);
    return table;
}

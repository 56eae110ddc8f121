/*
 * Base screen for the red-flower record lists. viewDidLoad builds the table with this screen as
 * its data source and delegate, and adds a swipe that goes back. viewWillAppear sets the bar and
 * calls the subclass's request every time. ReturnInfo takes the reply, and the subclass's
 * recordsOf decides whether it is usable. An unusable reply is shown as a notice and leaves the
 * rows and table as they were.
 */
#include "growth/RedFlowerListVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/ReplyNotice.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/RedFlowerTable.h"
#include "kit/GestureRecognizer.h"
#include "kit/NavigationController.h"

void RedFlowerListVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // The table starts with a zero frame, so it stays invisible until records arrive.
    table = RedFlowerTable::make({});
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, whileScreenExists(*this, [](RedFlowerListVC& screen, kit::GestureRecognizer&) {
            FuncPublic::PopAnimation(screen);
        }));
}

void RedFlowerListVC::viewWillAppear(bool /*animated*/) {
    if (const auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage(
            *nav->navigationBar(), std::static_pointer_cast<RedFlowerListVC>(shared_from_this()),
            kit::Image::named("RootNavBG"), &RedFlowerListVC::PressBack, nullptr, nullptr, title(), 10);
    request();
}

void RedFlowerListVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void RedFlowerListVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    const auto records = recordsOf(reply);
    if (!records) {
        ReplyNotice::show(reply, *this);
        return;
    }
    if (records->empty()) {
        // An empty list collapses the table to a zero frame; the previous datasource is kept but
        // no longer shown.
        table->setFrame({});
        return;
    }
    // The rows are replaced before the reload so that numberOfRows and the cells see the new
    // records.
    datasource = *records;
    const kit::Rect screen = FuncPublic::GetSceneRect();
    table->setFrame({0, 0, screen.width, screen.height - 64});
    table->reloadData();
}

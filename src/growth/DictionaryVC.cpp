/*
 * Lists the server's tips in a plain table and opens a chosen one in DictionDetailVC. viewDidLoad
 * builds the table with this screen as its data source and delegate. viewWillAppear dresses the
 * bar and, while no tip is held, asks the gateway for up to 100 tips from page 1. ReturnInfo
 * appends the object entries, sizes the table and reloads it. The row count, the cells and the
 * selection all read the same datasource vector by row index.
 */
#include "growth/DictionaryVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/DictionDetailVC.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"

#include <algorithm>

namespace {

constexpr const char* kCellIdentifier = "Cell";

class TipCell : public kit::TableViewCell {
public:
    // A cell builds its arrow and two labels once. Reuse only changes the label texts, which are
    // found again by their tags in the content view.
    TipCell() : kit::TableViewCell(Style::Default, kCellIdentifier) {
        setSelectionStyle(SelectionStyle::Gray);
        setBackgroundColor(kit::Color::white());
        FuncPublic::InstanceImageView("btn_right", "", "png", {290, 17, 9, 17}, {290, 17, 9, 17},
                                      contentView(), -1);
        FuncPublic::InstanceLabel("", {20, 5, 240, 28}, {20, 5, 240, 28}, "Arial", 55, 55, 55, 14,
                                  contentView(), 0, DictionaryVC::kTitleTag, 2);
        FuncPublic::InstanceLabel("", {20, 30, 240, 28}, {20, 30, 240, 28}, "Arial", 155, 155, 155, 13,
                                  contentView(), 0, DictionaryVC::kTimeTag, 2);
    }
    void show(const kit::Json& tip) {
        setLabel(DictionaryVC::kTitleTag, FuncPublic::IsNull(tip, "title"));
        setLabel(DictionaryVC::kTimeTag, FuncPublic::IsNull(tip, "createdatetime"));
    }

private:
    void setLabel(int tag, const std::string& text) {
        // A label that is missing, or a view of another kind under the tag, is skipped.
        if (const auto label = std::dynamic_pointer_cast<kit::Label>(contentView().viewWithTag(tag)))
            label->setText(text);
    }
};

} // namespace

DictionaryVC::~DictionaryVC() {
    // The table is only created in viewDidLoad. Its data source and delegate point at this screen,
    // so they are cleared before the screen goes away.
    if (table) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

void DictionaryVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
}

void DictionaryVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    table = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableView::Style::Plain);
    table->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setDataSource(this);
    table->setDelegate(this);
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    view()->addSubview(table);
    // A swipe on the view pops the screen, just like the back button.
    FuncPublic::UISwipeGestrue_Direction(
        *view(), 0, whileScreenExists(*this, [](DictionaryVC& screen, kit::GestureRecognizer&) {
            FuncPublic::PopAnimation(screen);
        }));
}

void DictionaryVC::viewWillAppear(bool) {
    if (const auto nav = navigationController()) {
        UINavigationBarCategory::setBackgroundImage<DictionaryVC>(
            *nav->navigationBar(), std::static_pointer_cast<DictionaryVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &DictionaryVC::PressBack, nullptr, nullptr,
            "朗禾伴宝典", 10);
    }
    // Tips are only asked for while none are held, so returning from a detail page does not fetch
    // them again. A reply with no tips leaves the list empty, so the next appearance asks again.
    if (datasource.empty())
        SGGateway::defaultGateway().gateway(*this, &DictionaryVC::ReturnInfo, kit::Json::object(),
                                            {{"page", "1"}, {"rows", "100"}}, "TipAction_getTipList.action",
                                            "POST");
}

void DictionaryVC::ReturnInfo(const kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Anything but an array adds nothing, and non-object entries are dropped. Each reply appends
    // to the list and does not replace it.
    if (reply.is_array())
        for (const kit::Json& tip : reply)
            if (tip.is_object())
                datasource.push_back(tip);
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The table is only as tall as its rows, capped at the screen height less 64. With 58-point
    // rows on a 568-high screen, 5 tips give 290 and 20 tips give 504.
    const double height = std::min(static_cast<double>(datasource.size()) * kRowHeight, screen.height - 64);
    table->setFrame({0, 0, screen.width, height});
    table->reloadData();
}

std::shared_ptr<kit::TableViewCell> DictionaryVC::cellForRow(kit::TableView& tableView,
                                                             const kit::IndexPath& indexPath) {
    // A cell of another kind under the same identifier is not reused, and a new TipCell is made
    // instead.
    auto cell = std::dynamic_pointer_cast<TipCell>(tableView.dequeueReusableCell(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<TipCell>();
    // at() throws if the table asks for a row beyond the held tips.
    cell->show(datasource.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

void DictionaryVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // The row is deselected at once, so the gray highlight does not remain on return.
    tableView.deselectRow(indexPath);
    const kit::Json& tip = datasource.at(static_cast<std::size_t>(indexPath.row));
    auto detail = std::make_shared<DictionDetailVC>();
    // The detail screen gets the tip's url and title. It shows the page from the url, and a share
    // carries the title.
    detail->setUrl(FuncPublic::IsNull(tip, "url"));
    detail->setTitle(FuncPublic::IsNull(tip, "title"));
    FuncPublic::PushAnimation(*this, detail);
}

void DictionaryVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

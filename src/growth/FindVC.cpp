/*
 * Builds the discovery menu as a grouped table whose four rows come from a fixed list of icon,
 * text and screen name. viewDidLoad makes the table and registers this screen as its data source
 * and delegate. cellForRow and didSelectRow both find their entry through rowAt, so a row's
 * picture, title and destination stay in step. The destructor unhooks the table, so it keeps no
 * link back to the destroyed screen.
 */
#include "growth/FindVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "common/UINavigationBarCategory.h"
#include "growth/DiscoveryScreens.h"
#include "growth/FindMenuCell.h"
#include "kit/NavigationController.h"

namespace {

struct MenuRow {
    const char* icon;
    const char* text;
    const char* screen;
};

constexpr MenuRow kRows[FindVC::kRowCount] = {{"icon_flower.png", "红花榜", "RedListVC"},
                                              {"icon_xc.png", "成长相册", DiscoveryScreens::kAlbum},
                                              {"icon_hd.png", "成长互动", "GrowthInteraVC"},
                                              {"icon_bd.png", "朗禾伴宝典", DiscoveryScreens::kHandbook}};

const MenuRow& rowAt(const kit::IndexPath& indexPath) {
    // The modulo keeps any row index inside the four entries: row 5 would show entry 1, the album.
    return kRows[static_cast<std::size_t>(indexPath.row) % FindVC::kRowCount];
}

} // namespace

FindVC::~FindVC() {
    if (table) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

void FindVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect screen = FuncPublic::GetSceneRect();
    // The table's height is the scene height less 64 and 62 points, so a 568-point scene gives
    // 442.
    table = std::make_shared<kit::TableView>(kit::Rect{0, 0, screen.width, screen.height - 64 - 62},
                                             kit::TableView::Style::Grouped);
    table->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
}

void FindVC::viewWillAppear(bool /*animated*/) {
    if (const auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<FindVC>(
            *nav->navigationBar(), std::static_pointer_cast<FindVC>(shared_from_this()),
            kit::Image::named("RootNavBG"), nullptr, nullptr, nullptr, std::string("发现"), 1);
    FuncPublic::InstanceDown(*this);
}

std::shared_ptr<kit::TableViewCell> FindVC::cellForRow(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) {
    auto cell = FindMenuCell::dequeue(tableView);
    cell->show(rowAt(indexPath).icon, rowAt(indexPath).text);
    return cell;
}

void FindVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // The gray highlight is cleared before the row's screen is created by name from the registry
    // and pushed.
    tableView.deselectRow(indexPath);
    FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create(rowAt(indexPath).screen));
}

/*
 * Builds the about screen once in viewDidLoad: a logo and version label at fixed positions, a
 * grouped table, and a notice at the bottom. The controller is both data source and delegate of
 * that table. m_rows is filled before reloadData and alone decides the row count, each cell's
 * label and what a tap does, so a row index maps straight to its action. Leaving the screen goes
 * through PopAnimation, either from the bar action set on each appearance or from a swipe on the
 * root view.
 */
#include "growth/AboutVC.h"

#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/WebAddress.h"

namespace {

const kit::Color kBackground = kit::Color::rgb(249, 249, 249);

const AppSettings& settings() {
    return kit::Runtime::current().singleton<AppSettings>();
}

} // namespace

AboutVC::~AboutVC() {
    // The table holds this controller as its data source and delegate, so both are detached before
    // the controller is destroyed.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void AboutVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    kit::View& root = *view();
    root.setBackgroundColor(kBackground);
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();

    const kit::Rect logo{60, 60, 200, 100};
    FuncPublic::InstanceImageView("logo", "", "png", logo, logo, root, 0);
    const kit::Rect version{0, 165, 320, 38};
    FuncPublic::InstanceLabel(kVersionLine, version, version, "Arial-BoldMT", 52, 52, 52, 18, root, 1, 0, 1);

    // A row is added only when its setting passes its check. If neither passes, m_rows stays empty
    // and the table shows no rows.
    if (kit::WebAddress::isWeb(settings().productSiteUrl))
        m_rows.push_back(Row::WebSite);
    if (PhoneDialer::dialable(settings().serviceTelephone))
        m_rows.push_back(Row::Telephone);
    // The table starts just below the version label, which ends at 165 + 38 = 203. Its 150 points
    // hold the 20-point header plus two 50-point rows, 120 in all.
    m_table = std::make_shared<kit::TableView>(kit::Rect{0, 220, screen.width, 150},
                                               kit::TableView::Style::Grouped);
    m_table->setBackgroundColor(kBackground);
    m_table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    m_table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    m_table->setBounces(false);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    root.addSubview(m_table);
    // This reload comes after m_rows is filled and the data source is set, so the first layout
    // already shows the final rows.
    m_table->reloadData();

    // The notice is placed relative to the screen bottom; on a 568-point-tall screen it starts at
    // 424.
    const kit::Rect notice{0, screen.height - 144, 320, 65};
    FuncPublic::InstanceLabel(kMakerNotice, notice, notice, "Arial", 1, 1, 1, 15, root, 2, 0, 1);
    // The gesture captures the controller weakly so it does not keep the screen alive, and it pops
    // only if the screen still exists.
    FuncPublic::UISwipeGestrue_Direction(root, 0, [weakSelf = weak_from_this()](kit::GestureRecognizer&) {
        if (const auto self = weakSelf.lock())
            FuncPublic::PopAnimation(*self);
    });
}

void AboutVC::viewWillAppear(bool) {
    const auto nav = navigationController();
    if (!nav)
        return;
    // PressBack is the bar action here, so the bar and the swipe both end in the same
    // PopAnimation.
    UINavigationBarCategory::setBackgroundImage<AboutVC>(
        *nav->navigationBar(), std::static_pointer_cast<AboutVC>(shared_from_this()),
        FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &AboutVC::PressBack, nullptr, nullptr, "关于",
        10);
}

void AboutVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::shared_ptr<kit::TableViewCell> AboutVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // A fresh cell is made for every row instead of reusing one, so the label and arrow added
    // below never pile up on an old cell.
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "Cell");
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    // at() is in range because numberOfRows reports exactly m_rows.size().
    const bool webSite = m_rows.at(static_cast<std::size_t>(indexPath.row)) == Row::WebSite;
    const kit::Rect label{20, 0, 220, 50};
    FuncPublic::InstanceLabel(webSite ? "官方网站" : "客服电话", label, label, "CourierNewPSMT", 55, 55, 55,
                              16, cell->contentView(), 1, 0, 2);
    const kit::Rect arrow{290, 17, 9, 17};
    FuncPublic::InstanceImageView("btn_right", "", "png", arrow, arrow, cell->contentView(), 0);
    return cell;
}

void AboutVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    // The row is deselected first so the gray highlight clears before the site or the dialer takes
    // over.
    table.deselectRow(indexPath);
    // Telephone is the only other Row, so the else branch dials.
    if (m_rows.at(static_cast<std::size_t>(indexPath.row)) == Row::WebSite)
        kit::Application::shared().openURL(settings().productSiteUrl);
    else
        PhoneDialer::dial(settings().serviceTelephone);
}

/*
 * Builds the customer-service screen from the settings: serviceRows turns AppSettings into
 * sections, a grouped table shows them in ServiceCells, and a hidden web view holds the FAQ page
 * loaded by WebPageLoader. The bar's segment control flips which of the two views is hidden. A
 * load failure is remembered in m_pageFailed and announced whenever the FAQ view shows. Selecting
 * a row acts on its Tap.
 */
#include "growth/KFCenterVC.h"

#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/FaqAddress.h"
#include "growth/OfficialAccountCardVC.h"
#include "growth/PrombleVC.h"
#include "growth/ServerVC.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/SegmentedControl.h"
#include "kit/TableView.h"
#include "kit/WebView.h"
#include "platform/PopupPresenter.h"
#include "platform/WebPageLoader.h"

namespace {

// Used both by ServiceCell and by the dequeue in cellForRow, so a dequeued cell is one made from
// ServiceCell.
constexpr const char* kCellIdentifier = "kfCellIdentifier";

// A subtitle cell whose image is drawn as a circle.
class ServiceCell : public kit::TableViewCell {
public:
    ServiceCell() : kit::TableViewCell(Style::Subtitle, kCellIdentifier) {
        textLabel().setFont(kit::Font::systemFont(16));
        textLabel().setTextColor(kit::Color::gray(1.0 / 3));
        detailTextLabel()->setFont(kit::Font::systemFont(14));
        detailTextLabel()->setTextColor(kit::Color::gray(2.0 / 3));
        setAccessoryView(std::make_shared<kit::ImageView>(kit::Image::named("btn_right")));
        imageView().setClipsToBounds(true);
    }

    // Rounds the image after the base layout has sized it: an image 40 wide gets radius 20, which
    // is a circle when the image is square.
    void layoutSubviews() override {
        kit::TableViewCell::layoutSubviews();
        imageView().setCornerRadius(imageView().frame().width / 2);
    }
};

// Gives one or two sections. The official-account section appears only when both its name and its
// QR text are set. The service section always has the chat row, and has the telephone row only
// when the number is dialable.
std::vector<std::vector<KFCenterVC::Row>> serviceRows(const AppSettings& settings) {
    using Tap = KFCenterVC::Tap;
    std::vector<std::vector<KFCenterVC::Row>> sections;
    // Without its name the row names no account, without its code the card has nothing to show.
    if (!settings.officialAccountName.empty() && !settings.officialAccountQrText.empty())
        sections.push_back({{"share_weixin_icon", "微信公众号" + settings.officialAccountName,
                             "关注公众号，更多服务等着您", Tap::OfficialAccount}});
    std::vector<KFCenterVC::Row> service{
        {"icon_complain@2x", "在线客服", "您提交的问题，我们会及时为您处理", Tap::Chat}};
    if (PhoneDialer::dialable(settings.serviceTelephone))
        service.push_back({"icon_complain@2x", "客服电话", "工作日：08:30-17:30", Tap::Telephone});
    sections.push_back(std::move(service));
    return sections;
}

} // namespace

KFCenterVC::KFCenterVC() = default;

// The table and web view are also held by the view tree and point back at this screen as data
// source and delegates, so those links are cleared before it is destroyed.
KFCenterVC::~KFCenterVC() {
    if (m_webView)
        m_webView->setDelegate(nullptr);
    if (m_kfTableView) {
        m_kfTableView->setDataSource(nullptr);
        m_kfTableView->setDelegate(nullptr);
    }
}

void KFCenterVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_dataArray = serviceRows(kit::Runtime::current().singleton<AppSettings>());

    m_segmentTitle =
        std::make_shared<kit::SegmentedControl>(std::vector<std::string>{"联系客服", "常见问题"});
    // Segment 0 matches the starting state, with the table shown and the web view hidden;
    // switchView relies on this because it toggles without reading the index.
    m_segmentTitle->setSelectedSegmentIndex(0);
    m_segmentTitle->setStyle(kit::SegmentedControl::Style::Bar);
    m_segmentTitle->setTintColor(kit::Color::white());
    m_segmentTitle->addTarget(kit::ControlEvent::ValueChanged, screenAction(*this, &KFCenterVC::switchView));

    // The view's place under the bar: its bounds here are still the whole screen's.
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    const kit::Rect belowBar{0, 0, screen.width, screen.height - 64};
    m_kfTableView = std::make_shared<kit::TableView>(belowBar, kit::TableView::Style::Grouped);
    m_kfTableView->setDataSource(this);
    m_kfTableView->setDelegate(this);
    m_kfTableView->setTableFooterView(std::make_shared<kit::View>());
    view()->addSubview(m_kfTableView);

    m_webView = std::make_shared<kit::WebView>(belowBar);
    m_webView->setUserInteractionEnabled(true);
    m_webView->setDelegate(this);
    m_webLoader = std::make_unique<platform::WebPageLoader>(m_webView);
    // With no FAQ address nothing loads, and the failure is flagged now so that the notice appears
    // when the FAQ segment is first shown.
    if (const std::string page = FaqAddress::page(); !page.empty())
        m_webLoader->load(page);
    else
        m_pageFailed = true;
    m_webView->setHidden(true);
    view()->addSubview(m_webView);
    m_kfTableView->reloadData();
}

void KFCenterVC::viewWillAppear(bool) {
    const auto nav = navigationController();
    if (!nav)
        return;
    m_segmentTitle->setFrame({0, 0, 150, 30});
    UINavigationBarCategory::setBackgroundImage<KFCenterVC>(
        *nav->navigationBar(), std::static_pointer_cast<KFCenterVC>(shared_from_this()),
        FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &KFCenterVC::PressBack, nullptr, nullptr,
        kit::ViewPtr(m_segmentTitle), 19);
}

// Flipping both keeps exactly one view shown, given that they start opposite; with two segments,
// each value change is a switch.
void KFCenterVC::switchView(kit::Control&) {
    m_kfTableView->setHidden(!m_kfTableView->isHidden());
    m_webView->setHidden(!m_webView->isHidden());
    if (showsFaq() && m_pageFailed)
        sayPageFailed();
}

bool KFCenterVC::showsFaq() const {
    return m_webView && !m_webView->isHidden();
}

void KFCenterVC::sayPageFailed() {
    FuncPublic::ShowHUD(PrombleVC::kLoadFailedNotice, *this);
}

// A failure while the table shows is only flagged; switchView announces it when the FAQ segment
// next shows.
void KFCenterVC::didFailLoadWithError(kit::WebView&, const std::string& error) {
    kit::log("KFCenterVC: the FAQ page did not load: " + error);
    m_pageFailed = true;
    if (showsFaq())
        sayPageFailed();
}

void KFCenterVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

// Uses the same kFadeKind that showOfficialAccount presents the card with.
void KFCenterVC::PressCacel() {
    platform::PopupPresenter::shared().dismiss(*this, kFadeKind);
}

int KFCenterVC::numberOfRows(kit::TableView&, int section) {
    return static_cast<int>(m_dataArray.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> KFCenterVC::cellForRow(kit::TableView& table,
                                                           const kit::IndexPath& indexPath) {
    // A dequeued cell is reused, otherwise a ServiceCell is made; the text and image are set every
    // time, so nothing from the cell's last row stays.
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<ServiceCell>();
    const Row& row = m_dataArray.at(static_cast<std::size_t>(indexPath.section))
                         .at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel().setText(row.title);
    cell->detailTextLabel()->setText(row.subtitle);
    cell->imageView().setImage(FuncPublic::CreatedImageFromFile(row.image, "png"));
    return cell;
}

void KFCenterVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Deselected first, so the row does not stay highlighted after the action.
    table.deselectRow(indexPath);
    switch (m_dataArray.at(static_cast<std::size_t>(indexPath.section))
                .at(static_cast<std::size_t>(indexPath.row))
                .tap) {
    case Tap::OfficialAccount:
        showOfficialAccount();
        break;
    case Tap::Chat:
        FuncPublic::PushAnimation(*this, std::make_shared<ServerVC>());
        break;
    case Tap::Telephone:
        // The number is read from the settings at tap time; the row exists only if the number was
        // dialable when the rows were built.
        PhoneDialer::dial(kit::Runtime::current().singleton<AppSettings>().serviceTelephone);
        break;
    }
}

// The account's own code, never the watch's binding code: whoever scans this card must not be able to
// bind the child's watch.
void KFCenterVC::showOfficialAccount() {
    const auto& settings = kit::Runtime::current().singleton<AppSettings>();
    auto card =
        std::make_shared<OfficialAccountCardVC>(settings.officialAccountQrText, settings.officialAccountName);
    // Captures weakly because the card holds this closure while the screen presents the card, so a
    // strong capture would keep the screen alive through its card; if the screen is gone, cancel
    // does nothing.
    card->onCancel =
        [weakSelf = std::weak_ptr<KFCenterVC>(std::static_pointer_cast<KFCenterVC>(shared_from_this()))] {
            if (const auto self = weakSelf.lock())
                self->PressCacel();
        };
    platform::PopupPresenter::shared().present(*this, card, kFadeKind);
}

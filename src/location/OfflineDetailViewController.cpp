/*
 * Drives the offline map table. Section 0 holds the nationwide package, section 1 the
 * municipalities, and section 2 has only its title header. Each later section is one province: row
 * 0 is the province itself and the following rows are its cities, shown only while its header is
 * open. The package lists come from the shared service at construction, and again when the service
 * reports newer data. A button tap finds its row by the button's centre and acts through the
 * service. Download reports are kept in m_downloadStages by administrative code, and then the
 * affected rows are redrawn.
 */
#include "location/OfflineDetailViewController.h"

#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Font.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "location/OfflineButtonStrip.h"
#include "location/OfflineCityFilter.h"
#include "location/OfflineItemTexts.h"
#include "location/OfflineSectionHeaderView.h"
#include "platform/OfflineMapService.h"

namespace {

using platform::OfflineMapItem;
using platform::OfflineMapItemPtr;
using Service = platform::OfflineMapService;

// Height of the three plain title headers; province headers use the header view's own height.
constexpr double kTitleHeaderHeight = 22;
constexpr double kTitleInset = 15;
constexpr double kTitleWidth = 160;
constexpr double kTitleHeight = 44;
// Background of the title headers and of every province row.
const kit::Color kLightGrey = kit::Color::gray(2.0 / 3);

Service& service() {
    return Service::shared();
}

} // namespace

// The lists are read before any view loads, so the data source can answer as soon as the table
// exists.
OfflineDetailViewController::OfflineDetailViewController() {
    setupCities();
    showVersion();
}

// The bar's own title takes the application's bar colour, so the version also shows in a title view.
void OfflineDetailViewController::showVersion() {
    navigationItem()->setTitle(service().version());
    auto title =
        std::make_shared<kit::Label>(kit::Rect{0, 0, kTitleWidth, kTitleHeight}, service().version());
    title->setTextColor(UINavigationBarCategory::itemColor());
    title->setFont(kit::Font::boldSystemFont(17));
    title->setTextAlignment(kit::TextAlignment::Center);
    navigationItem()->setTitleView(title);
}

std::weak_ptr<OfflineDetailViewController> OfflineDetailViewController::weakThis() {
    // shared_from_this needs the screen to be owned by a shared_ptr already, so this works only
    // once that is true, as it must be by viewDidLoad.
    return std::static_pointer_cast<OfflineDetailViewController>(shared_from_this());
}

void OfflineDetailViewController::setupCities() {
    // Indexed by section number, one title for each of the three fixed sections.
    m_sectionTitles = {"全国", "直辖市", "省份"};
    m_nationWide = service().nationWide();
    m_cities = service().cities();
    m_provinces = service().provinces();
    m_municipalities = service().municipalities();
    // Stages are cleared because the new lists may not hold the packages they were kept for. Fold
    // state resets to all shut, with one flag per section so the index equals the section number;
    // the first three flags stay unused.
    m_downloadStages.clear();
    m_expandedSections.assign(kFixedSections + m_provinces.size(), false);
}

void OfflineDetailViewController::checkNewerData() {
    const auto weakSelf = weakThis();
    // The reply reloads m_tableView, so this is started only after viewDidLoad creates the table.
    // A reply that comes after the screen is gone, or that reports nothing newer, changes nothing.
    service().checkNewestData([weakSelf](bool newer) {
        const auto self = weakSelf.lock();
        if (!self || !newer)
            return;
        self->showVersion();
        self->setupCities();
        self->m_tableView->reloadData();
    });
}

void OfflineDetailViewController::viewDidLoad() {
    const auto weakSelf = weakThis();
    auto done = kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Done,
                                                   [weakSelf](kit::BarButtonItem&) {
                                                       if (auto self = weakSelf.lock())
                                                           self->backAction();
                                                   });
    auto cancelAll = kit::BarButtonItem::withTitle("取消全部", kit::BarButtonItem::Style::Bordered,
                                                   [weakSelf](kit::BarButtonItem&) {
                                                       if (auto self = weakSelf.lock())
                                                           self->cancelAllAction();
                                                   });
    // The bar keeps the colour the builder gave it: the items take the builder's colour too.
    for (const auto& item : {done, cancelAll})
        item->setTintColor(UINavigationBarCategory::itemColor());
    navigationItem()->setLeftBarButtonItem(std::move(done));
    navigationItem()->setRightBarButtonItem(std::move(cancelAll));
    // Keeps the content from running under the bars.
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_tableView = std::make_shared<kit::TableView>(view()->bounds(), kit::TableView::Style::Plain);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    checkNewerData();
}

void OfflineDetailViewController::viewWillAppear(bool /*animated*/) {
    // The bounds may have changed since load, so the table is resized each time the screen
    // appears.
    m_tableView->setFrame(view()->bounds());
    // The container stays hidden while this screen is shown and is shown again when it leaves.
    setContainerHidden(true);
}

void OfflineDetailViewController::viewWillDisappear(bool /*animated*/) {
    setContainerHidden(false);
}

// The bar builder's content, left by the screen below, would cover this screen's own bar items.
void OfflineDetailViewController::setContainerHidden(bool hidden) {
    // Without a navigation controller there is no bar to change.
    const auto navigation = navigationController();
    if (!navigation)
        return;
    if (const auto container =
            navigation->navigationBar()->viewWithTag(UINavigationBarCategory::kContainerTag))
        container->setHidden(hidden);
}

void OfflineDetailViewController::backAction() {
    // Every download is cancelled whether or not a navigation controller is there to pop the
    // screen.
    service().cancelAll();
    if (const auto navigation = navigationController())
        navigation->popViewController(true);
}

void OfflineDetailViewController::cancelAllAction() {
    service().cancelAll();
}

std::optional<std::vector<OfflineMapItemPtr>>
OfflineDetailViewController::citiesFilterWithKey(const std::string& key) const {
    // An empty key gives no result at all, which differs from an empty list of matches.
    if (key.empty())
        return std::nullopt;
    return OfflineCityFilter(key).filter(m_cities);
}

int OfflineDetailViewController::numberOfSections(kit::TableView&) {
    // Three fixed sections plus one per province; 30 provinces give 33 sections.
    return static_cast<int>(kFixedSections + m_provinces.size());
}

int OfflineDetailViewController::numberOfRows(kit::TableView&, int section) {
    switch (section) {
    case 0:
        // Section 0 has its one row only when the service gave a nationwide package.
        return m_nationWide ? 1 : 0;
    case 1:
        return static_cast<int>(m_municipalities.size());
    case 2:
        // Section 2 shows only its title header.
        return 0;
    default:
        // A shut province shows no rows. An open one shows itself and then its cities, so 12
        // cities give 13 rows.
        if (!m_expandedSections.at(static_cast<std::size_t>(section)))
            return 0;
        return 1 + static_cast<int>(
                       m_provinces.at(static_cast<std::size_t>(section - kFixedSections))->cities.size());
    }
}

OfflineMapItemPtr OfflineDetailViewController::itemForIndexPath(const kit::IndexPath& indexPath) const {
    // A negative row casts to a huge value and fails the bounds checks below, giving null.
    const auto row = static_cast<std::size_t>(indexPath.row);
    switch (indexPath.section) {
    case 0:
        // Section 0 returns the nationwide package for any row.
        return m_nationWide;
    case 1:
        return row < m_municipalities.size() ? m_municipalities[row] : nullptr;
    case 2:
        return nullptr;
    default: {
        const auto province = static_cast<std::size_t>(indexPath.section - kFixedSections);
        // Negative sections also end here and yield null.
        if (indexPath.section < kFixedSections || province >= m_provinces.size())
            return nullptr;
        const auto& cities = m_provinces[province]->cities;
        if (row == 0)
            return m_provinces[province];
        // Row 3 is cities[2]. A row past the list yields null.
        return row - 1 < cities.size() ? cities[row - 1] : nullptr;
    }
    }
}

std::optional<kit::IndexPath>
OfflineDetailViewController::indexPathForItem(const OfflineMapItem& item) const {
    // Searched in table order by administrative code, and the first match wins. Because of this, a
    // package object from an older catalogue still finds its row. A path is returned even for a
    // shut province; refresh in updateUIForItem then does nothing if the table gives no cell
    // there.
    if (m_nationWide && m_nationWide->adcode == item.adcode)
        return kit::IndexPath{0, 0};
    for (std::size_t i = 0; i < m_municipalities.size(); ++i)
        if (m_municipalities[i]->adcode == item.adcode)
            return kit::IndexPath{1, static_cast<int>(i)};
    for (std::size_t p = 0; p < m_provinces.size(); ++p) {
        const int section = kFixedSections + static_cast<int>(p);
        if (m_provinces[p]->adcode == item.adcode)
            return kit::IndexPath{section, 0};
        const auto& cities = m_provinces[p]->cities;
        for (std::size_t c = 0; c < cities.size(); ++c)
            if (cities[c]->adcode == item.adcode)
                return kit::IndexPath{section, static_cast<int>(c) + 1};
    }
    return std::nullopt;
}

std::shared_ptr<kit::TableViewCell> OfflineDetailViewController::cellForRow(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    // A reused cell keeps the strip it was given. A new cell gets one strip whose taps hold the
    // screen weakly.
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Subtitle, kCellIdentifier);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        const auto weakSelf = weakThis();
        cell->setAccessoryView(std::make_shared<OfflineButtonStrip>([weakSelf](kit::Button& button) {
            if (auto self = weakSelf.lock())
                self->checkButtonTapped(button);
        }));
    }
    // Fixed sections are white and province rows are grey.
    cell->setBackgroundColor(indexPath.section < kFixedSections ? kit::Color::white() : kLightGrey);
    // Only rows that map to a package get texts and buttons placed.
    if (const auto item = itemForIndexPath(indexPath))
        updateCell(*cell, item);
    return cell;
}

void OfflineDetailViewController::updateCell(kit::TableViewCell& cell, const OfflineMapItemPtr& itemPtr) {
    const OfflineMapItem& item = *itemPtr;
    // A long name is cut before its state, which stays whole.
    cell.textLabel().setText(item.name, OfflineItemTexts::stateText(item));
    // Only downloads started on this visit have a stage, so only those rows show stage text.
    const auto stage = m_downloadStages.find(item.adcode);
    if (auto* detail = cell.detailTextLabel())
        detail->setText(
            OfflineItemTexts::detailText(item, stage != m_downloadStages.end() ? &stage->second : nullptr));
    // The strip is found by its type, so a cell with another accessory gets no buttons placed.
    if (auto* strip = dynamic_cast<OfflineButtonStrip*>(cell.accessoryView().get()))
        strip->place(item.status, service().isDownloading(itemPtr));
}

std::optional<double> OfflineDetailViewController::heightForHeader(kit::TableView&, int section) {
    // 22 points for the title headers and OfflineSectionHeaderView::kHeight for provinces.
    return section < kFixedSections ? kTitleHeaderHeight : OfflineSectionHeaderView::kHeight;
}

kit::ViewPtr OfflineDetailViewController::viewForHeader(kit::TableView& table, int section) {
    const double width = table.bounds().width;
    if (section < kFixedSections) {
        auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kTitleHeaderHeight});
        header->setBackgroundColor(kLightGrey);
        auto label =
            std::make_shared<kit::Label>(kit::Rect{kTitleInset, 0, width - kTitleInset, kTitleHeaderHeight},
                                         m_sectionTitles.at(static_cast<std::size_t>(section)));
        label->setTextColor(kit::Color::white());
        label->setBackgroundColor(kit::Color::clear());
        header->addSubview(label);
        return header;
    }
    // A new header is built on each call. It gets its section, this screen as delegate and the
    // current fold state, so a tap reports the right section and the arrow matches.
    auto header =
        std::make_shared<OfflineSectionHeaderView>(kit::Rect{0, 0, width, OfflineSectionHeaderView::kHeight});
    header->setSection(section);
    header->setDelegate(this);
    header->setExpanded(m_expandedSections.at(static_cast<std::size_t>(section)));
    header->setText(m_provinces.at(static_cast<std::size_t>(section - kFixedSections))->name);
    return header;
}

void OfflineDetailViewController::headerView(OfflineSectionHeaderView& /*view*/, int section, bool expanded) {
    // Ignores sections outside the fold flags.
    if (section < 0 || static_cast<std::size_t>(section) >= m_expandedSections.size())
        return;
    m_expandedSections[static_cast<std::size_t>(section)] = expanded;
    // Reloading just that section adds or drops its rows according to numberOfRows.
    m_tableView->reloadSections({section});
}

void OfflineDetailViewController::checkButtonTapped(kit::Button& button) {
    // The row is found from the button's centre in table coordinates, because a reused strip holds
    // no index of its own.
    const kit::Rect frame = button.bounds();
    const kit::Point inTable = button.convertPoint({frame.width / 2, frame.height / 2}, m_tableView.get());
    const auto indexPath = m_tableView->indexPathForRowAtPoint(inTable);
    if (!indexPath)
        return;
    const auto item = itemForIndexPath(*indexPath);
    if (!item)
        return;
    // Tags 0, 1 and 2 are those the strip gives its buttons; any other tag does nothing.
    switch (button.tag()) {
    case OfflineButtonStrip::kDownload:
        download(item);
        break;
    case OfflineButtonStrip::kPause:
        pause(item);
        break;
    case OfflineButtonStrip::kDelete:
        remove(item, *indexPath);
        break;
    default:
        break;
    }
}

void OfflineDetailViewController::download(const OfflineMapItemPtr& item) {
    // Installed packages are not downloaded again.
    if (item->status == OfflineMapItem::Installed)
        return;
    kit::log("download :" + item->name);
    // Held weakly: the download goes on after the screen is gone, its reports then go nowhere.
    const auto weakSelf = weakThis();
    service().download(item, [weakSelf](const OfflineMapItemPtr& reportedItem, int stage,
                                        const kit::HttpTransferProgress& info) {
        if (auto self = weakSelf.lock())
            self->reported(reportedItem, stage, info);
    });
    // The row is redrawn at once, so its buttons change before the first report arrives.
    if (const auto indexPath = indexPathForItem(*item))
        updateUIForItem(item, *indexPath);
}

void OfflineDetailViewController::pause(const OfflineMapItemPtr& item) {
    kit::log("pause :" + item->name);
    service().pause(item);
}

void OfflineDetailViewController::remove(const OfflineMapItemPtr& item, const kit::IndexPath& indexPath) {
    kit::log("delete :" + item->name);
    // The service is told first, so the redraw below reads the package's new state.
    service().remove(item);
    // No report comes for a removed download.
    m_downloadStages.erase(item->adcode);
    updateUIForItem(item, indexPath);
}

void OfflineDetailViewController::reported(const OfflineMapItemPtr& item, int stage,
                                           const kit::HttpTransferProgress& info) {
    // operator[] creates a default record on the first report for a package. Waiting marks it
    // running and Progress keeps the latest numbers. Other stages such as Started or Unzipping
    // change only the status.
    OfflineDownloadStage& record = m_downloadStages[item->adcode];
    record.status = stage;
    // Cancelled, Finished and Failed remove the record, so the detail line falls back to the
    // package's own size or downloaded part.
    if (stage == Service::Waiting)
        record.isRunning = true;
    else if (stage == Service::Progress)
        record.info = info;
    else if (stage == Service::Cancelled || stage == Service::Finished || stage == Service::Failed)
        m_downloadStages.erase(item->adcode);
    // A package no longer in the lists is not redrawn.
    if (const auto indexPath = indexPathForItem(*item))
        updateUIForItem(item, *indexPath);
}

void OfflineDetailViewController::updateUIForItem(const OfflineMapItemPtr& item,
                                                  const kit::IndexPath& indexPath) {
    // The screen's own package object for the row (the report may carry one of an older catalogue).
    const auto refresh = [this](const kit::IndexPath& at) {
        // Before viewDidLoad there is no table, so nothing is drawn.
        const auto cell = m_tableView ? m_tableView->cellForRow(at) : nullptr;
        const auto shown = itemForIndexPath(at);
        if (cell && shown)
            updateCell(*cell, shown);
    };
    refresh(indexPath);
    // A city's change also redraws its province at row 0. A province's change redraws each of its
    // city rows, rows 1 to 8 for eight cities.
    if (item->kind == OfflineMapItem::Kind::City)
        refresh({indexPath.section, 0});
    else if (item->kind == OfflineMapItem::Kind::Province)
        for (std::size_t city = 1; city <= item->cities.size(); ++city)
            refresh({indexPath.section, static_cast<int>(city)});
}

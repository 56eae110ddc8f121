#pragma once

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "location/OfflineDownloadStage.h"
#include "location/OfflineSectionHeaderViewDelegate.h"
#include "platform/OfflineMapItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class TableView;
class TableViewCell;
} // namespace kit

// The offline maps: the nationwide package, the municipalities and the provinces (folding open to show
// themselves and their cities), each with its state, a detail line and buttons to download, pause and
// delete it. The title is the data version; "取消全部" pauses every download, "完成" too and leaves.
// Downloads go on after the screen is gone; only those started on this visit show their stages.
class OfflineDetailViewController : public kit::ViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate,
                                    public OfflineSectionHeaderViewDelegate {
public:
    static constexpr int kFixedSections = 3;
    static constexpr const char* kCellIdentifier = "cityCellIdentifier";

    OfflineDetailViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void backAction();
    void cancelAllAction();
    // The cities whose name, city code, short or full pinyin or administrative code contain the key,
    // without regard to case or accents; nothing for an empty key.
    std::optional<std::vector<platform::OfflineMapItemPtr>> citiesFilterWithKey(const std::string& key) const;
    // The action of the row buttons (download, pause, delete by tag).
    void checkButtonTapped(kit::Button& button);
    platform::OfflineMapItemPtr itemForIndexPath(const kit::IndexPath& indexPath) const;

    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath&) override;
    std::optional<double> heightForHeader(kit::TableView&, int section) override;
    kit::ViewPtr viewForHeader(kit::TableView&, int section) override;
    void headerView(OfflineSectionHeaderView& view, int section, bool expanded) override;

    const std::shared_ptr<kit::TableView>& tableView() const { return m_tableView; }
    const std::map<std::string, OfflineDownloadStage>& downloadStages() const { return m_downloadStages; }

private:
    // Reports and taps hold the screen weakly: downloads outlive it.
    std::weak_ptr<OfflineDetailViewController> weakThis();
    void setupCities();
    void showVersion();
    void checkNewerData();
    void download(const platform::OfflineMapItemPtr& item);
    void pause(const platform::OfflineMapItemPtr& item);
    void remove(const platform::OfflineMapItemPtr& item, const kit::IndexPath& indexPath);
    void reported(const platform::OfflineMapItemPtr& item, int stage, const kit::HttpTransferProgress& info);
    void updateCell(kit::TableViewCell& cell, const platform::OfflineMapItemPtr& item);
    void updateUIForItem(const platform::OfflineMapItemPtr& item, const kit::IndexPath& indexPath);
    std::optional<kit::IndexPath> indexPathForItem(const platform::OfflineMapItem& item) const;
    void setContainerHidden(bool hidden);

    std::vector<std::string> m_sectionTitles;
    platform::OfflineMapItemPtr m_nationWide;
    std::vector<platform::OfflineMapItemPtr> m_cities;
    std::vector<platform::OfflineMapItemPtr> m_provinces;
    std::vector<platform::OfflineMapItemPtr> m_municipalities;
    // By administrative code: the downloads this visit started that have not ended, with their last report.
    std::map<std::string, OfflineDownloadStage> m_downloadStages;
    std::vector<bool> m_expandedSections;
    std::shared_ptr<kit::TableView> m_tableView;
};

#pragma once

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "kit/WebViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class SegmentedControl;
class TableView;
class WebView;
} // namespace kit
namespace platform {
class WebPageLoader;
}

// The customer-service centre: a two-segment control in the bar switches between the service rows (the
// official account, the online chat, the service telephone) and the FAQ page. Rows whose setting is
// missing are left out. A FAQ page that fails says so, as the FAQ page screen does, when its segment shows.
class KFCenterVC : public kit::ViewController,
                   private kit::TableViewDataSource,
                   private kit::TableViewDelegate,
                   private kit::WebViewDelegate {
public:
    enum class Tap { OfficialAccount, Chat, Telephone };
    struct Row {
        std::string image;
        std::string title;
        std::string subtitle;
        Tap tap;
    };

    static constexpr double kRowHeight = 60;
    static constexpr int kFadeKind = 4;

    KFCenterVC();
    ~KFCenterVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void switchView(kit::Control& sender);
    void PressBack(kit::Control& sender);
    // Dismisses the official account's card.
    void PressCacel();

    const std::vector<std::vector<Row>>& dataArray() const { return m_dataArray; }
    kit::SegmentedControl& segmentTitle() { return *m_segmentTitle; }
    kit::TableView& kfTableView() { return *m_kfTableView; }
    kit::WebView& webView() { return *m_webView; }

private:
    void showOfficialAccount();
    bool showsFaq() const;
    void sayPageFailed();
    void didFailLoadWithError(kit::WebView&, const std::string& error) override;

    int numberOfSections(kit::TableView&) override { return static_cast<int>(m_dataArray.size()); }
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 15; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 0.01; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::vector<std::vector<Row>> m_dataArray;
    std::shared_ptr<kit::SegmentedControl> m_segmentTitle;
    std::shared_ptr<kit::TableView> m_kfTableView;
    std::shared_ptr<kit::WebView> m_webView;
    std::unique_ptr<platform::WebPageLoader> m_webLoader;
    bool m_pageFailed = false;
};

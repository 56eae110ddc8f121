#pragma once

#include "account/MinDCPageDelegate.h"
#include "common/PickerVC.h"
#include "common/PushObserver.h"
#include "kit/Json.h"
#include "kit/ObserverToken.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "platform/AlertView.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
class TableView;
} // namespace kit

// The settings tab: the current watch's child in a header row (head image, nickname, last step count,
// the binding QR code) over a grid of nine buttons that open the settings screens or send the
// phone-bill query. Kept for the life of the process.
class SettingVC : public PickerVC,
                  public MinDCPageDelegate,
                  public platform::AlertViewDelegate,
                  private kit::TableViewDataSource,
                  private kit::TableViewDelegate {
public:
    static constexpr int kFirstButtonTag = 10000;
    static constexpr int kUpdateAlertTag = 50000;
    static constexpr unsigned kBillQuery = 100;

    ~SettingVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The watch chooser made another watch current.
    void refreshUIAndData();
    // Push type "15": the step count of the current watch.
    void pushMessageHandle(const PushPayload& payload);
    // The grid buttons, told apart by their tags.
    void PressAblum(kit::Control& sender);
    void PressQR(kit::Control& sender);
    // The binding QR pop-up's close.
    void PressCacel() override;
    // Gateway reply of the update check.
    void ReturnInfo(const kit::Json& context);
    void alertView(platform::AlertView& alertView, int buttonIndex) override;
    void queryStep();
    void callQueryBill(unsigned param);

    const std::string& versionURL() const { return m_versionURL; }
    kit::TableView& table() { return *m_table; }

private:
    void reloadHeader();
    // The current watch's "sn" when a watch is current.
    std::string currentSn() const;
    // A screen of another area by its class name, handed `values` when it takes them.
    void openScreen(const std::string& className, const kit::Json& values);

    int numberOfSections(kit::TableView&) override { return 2; }
    int numberOfRows(kit::TableView&, int) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 10; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 0.0001; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::string m_versionURL;
    std::shared_ptr<kit::TableView> m_table;
    kit::Json m_watch;
    std::shared_ptr<kit::ImageView> m_headImage;
    std::shared_ptr<kit::Label> m_nickname;
    std::shared_ptr<kit::Label> m_stepLabel;
    // The watch whose step count the label shows.
    std::string m_stepSn;
    PushObserver m_pushes;
    kit::ObserverToken m_watchChanged;
};

#pragma once

#include "account/HeadImageUpload.h"
#include "account/MinDCPageDelegate.h"
#include "account/fixnameDelegate.h"
#include "common/PickerInfoDelegae.h"
#include "common/PickerVC.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "platform/ActionSheet.h"

#include <map>
#include <memory>
#include <string>

// "宝贝详情", the child's profile: head image, nickname, the binding QR code, birthday, sex, height and
// weight. Every family member may open it and show the QR card; only the watch's administrator
// ("usertype" 1) changes the details and saves them. The screen also leaves the current watch.
// Set-up, table and taps here; server requests and replies in PersonVCRequests.cpp.
class PersonVC : public PickerVC,
                 public PickerInfoDelegae,
                 public MinDCPageDelegate,
                 public fixnameDelegate,
                 public platform::ActionSheetDelegate,
                 private kit::TableViewDataSource,
                 private kit::TableViewDelegate {
public:
    // Tags of the row values.
    static constexpr int kNicknameTag = 50000;
    static constexpr int kBirthdayTag = 40000;
    static constexpr int kSexTag = 40001;
    static constexpr int kHeightTag = 40002;
    static constexpr int kWeightTag = 40003;
    static constexpr int kLeaveButtonTag = 2171;

    PersonVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Whether the details have arrived and the table is built.
    const std::shared_ptr<kit::TableView>& detailsTable() const { return table; }
    // The text a row value shows (by its tag).
    std::string rowValue(int tag) const;

    void PressDone() override;
    void HideAll();
    void PressKeep(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void GetImage(const kit::ImagePtr& image) override;
    void DismissPicker() override {}
    void PressConfirm(const std::string& name) override;
    // The nickname pop-up's and the QR card's cancel: dismisses the pop-up shown.
    void PressCacel() override;
    void PressCancel(kit::Control& sender);
    void PressBack(kit::Control& sender);

    // Server replies.
    void ReturnInfo(const kit::Json& obj);
    void ReturnInfofour(const kit::Json& obj);
    void ReturnInfoTwo(const kit::Json& obj);
    void ReturnInfoThree(const kit::Json& obj);

private:
    // Table.
    int numberOfSections(kit::TableView&) override { return 2; }
    int numberOfRows(kit::TableView&, int section) override { return section == 0 ? 3 : 4; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    bool isAdministrator() const { return usertype == 1; }
    void buildTable();
    kit::ViewPtr makeFooter();
    void setRowValue(int tag, std::string text);
    void presentPopup(const kit::ViewControllerPtr& popup);
    void openDatePicker();
    void openWheel(int type, const std::vector<std::string>& first, const std::vector<std::string>& second);
    void sendDetailsRequest();
    void sendHeadImage(const kit::ImagePtr& image);
    kit::Json currentWatch() const;
    std::shared_ptr<PersonVC> self();

    long long usertype = 0;
    kit::Json personinfo;
    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<kit::ImageView> header;
    // The picker open: 1 birthday, 2 sex, 3 height, 4 weight.
    int Type = 0;
    // The texts of the row values by tag; edits live here until they are saved.
    std::map<int, std::string> m_rowValues;
    HeadImageUpload m_headImageUpload;
};

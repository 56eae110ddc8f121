#pragma once

#include "account/HeadImageUpload.h"
#include "account/fixnameDelegate.h"
#include "common/PickerInfoDelegae.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"

#include <memory>
#include <string>

// "账号信息": the signed-in user's own head image and nickname. The head image is changed through the camera
// or the photo album, the nickname through the nickname pop-up; each change is sent to the server and
// stored in the user's record once accepted.
class fixaccountVC : public kit::ViewController,
                     public fixnameDelegate,
                     public PickerInfoDelegae,
                     public platform::ActionSheetDelegate,
                     private kit::TableViewDataSource,
                     private kit::TableViewDelegate {
public:
    // The nickname shown in its row.
    static constexpr int kNicknameTag = 40000;

    ~fixaccountVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<kit::TableView>& accountTable() const { return table; }
    const std::shared_ptr<kit::ImageView>& headImage() const { return header; }

    void PressCacel() override;
    void PressConfirm(const std::string& name) override;
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void GetImage(const kit::ImagePtr& image) override;
    void DismissPicker() override {}
    void PressBack(kit::Control& sender);

    // Server replies: the nickname and the head image.
    void ReturnInfoThree(const kit::Json& obj);
    void ReturnInfoTwo(const kit::Json& obj);

private:
    int numberOfSections(kit::TableView&) override { return 1; }
    int numberOfRows(kit::TableView&, int) override { return 2; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    std::shared_ptr<fixaccountVC> self();
    void closePopup();

    std::shared_ptr<kit::TableView> table;
    std::shared_ptr<kit::ImageView> header;
    HeadImageUpload m_headImageUpload;
};

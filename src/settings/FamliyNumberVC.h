#pragma once

#include "common/PendingRequest.h"
#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"
#include "settings/AddFamliyNumberVC.h"
#include "settings/familyDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Control;
class TableView;
} // namespace kit

// "亲情号码": the current watch's family numbers, kept on the server. The administrator adds, changes
// and deletes them through the family-number pop-up; the roles it offers follow the listed numbers.
class FamliyNumberVC : public kit::ViewController,
                       public familyDelegate,
                       public platform::ActionSheetDelegate,
                       private kit::TableViewDataSource,
                       private kit::TableViewDelegate {
public:
    static constexpr const char* kListAction = "SettingAction_getFamilyNumberList.action";
    static constexpr const char* kSaveAction = "SettingAction_saveSetting.action";
    static constexpr const char* kUpdateAction = "SettingAction_updateSetting.action";
    static constexpr const char* kDeleteAction = "SettingAction_delete.action";
    static constexpr int kPopupFade = 4;
    static constexpr int kPopupSlide = 2;

    ~FamliyNumberVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressAdd(kit::Control& sender);
    void PressBack(kit::Control& sender);
    void PressCacel() override;
    void Pressfix(const std::string& content) override;
    void PressKeep(const std::string& content) override;
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    // Gateway replies: the list, and a save, change or delete.
    void ReturnInfo(const kit::Json& context);
    void ReturnInfoThree(const kit::Json& context);

    const std::vector<kit::Json>& datasource() const { return datasource_; }
    // Whether a listed number has the "爸爸" role, and the "妈妈" role.
    AddFamliyNumberVC::TakenRoles takenRoles() const;
    kit::TableView& table() { return *m_table; }

private:
    void getList();
    void openPopup(const std::optional<std::string>& content, int type);
    // Sends a save or change unless one is under way; a pop-up confirmed meanwhile stays open.
    void sendChange(kit::Json parameters, const char* action);

    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasource_.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    long long usertype = 0;
    std::vector<kit::Json> datasource_;
    // The record of the tapped row, kept as it was tapped.
    kit::Json seleted;
    std::shared_ptr<kit::TableView> m_table;
    PendingRequest m_change;
};

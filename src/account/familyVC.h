#pragma once

#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"

#include <memory>
#include <vector>

// "家庭成员": the family members who share the current watch, the administrator marked. The administrator
// may remove a member, hand the role to one or call one, and invite new members; the others can only call.
// When the list shows that the user's own role changed, the user is signed in again and the records are
// stored afresh. Set-up, table and taps here; server requests and replies in familyVCRequests.cpp.
class familyVC : public kit::ViewController,
                 public platform::ActionSheetDelegate,
                 public platform::AlertViewDelegate,
                 private kit::TableViewDataSource,
                 private kit::TableViewDelegate {
public:
    static constexpr std::size_t kMaxMembers = 10;
    static constexpr int kRemoveAlertTag = 50000;

    ~familyVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The members as the last list gave them, and the user's role on the watch as the screen knows it
    // (1 administrator).
    const std::vector<kit::Json>& members() const { return datasource; }
    long long role() const { return usertype; }
    const std::shared_ptr<kit::TableView>& memberTable() const { return table; }

    void PressAdd(kit::Control& sender);
    void PressBack(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void alertView(platform::AlertView& alertView, int buttonIndex) override;

    // Server replies: the member list, a removal, a hand-over and the sign-in again.
    void ReturnInfo(const kit::Json& obj);
    void ReturnInfoThree(const kit::Json& obj);
    void ReturnInfotwo(const kit::Json& obj);
    void ReturnInfour(const kit::Json& obj);

private:
    int numberOfSections(kit::TableView&) override { return 1; }
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasource.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    bool isAdministrator() const { return usertype == 1; }
    // Whether the record is the signed-in user's own (user ids compared as text).
    static bool isOwn(const kit::Json& member);
    void buildBar();
    void buildTip();
    static void call(const kit::Json& member);
    void requestMembers();
    // The user's role changed: the records go, and the user signs in again.
    void signInAgain();
    // A removal or hand-over answered: its message, and the list again when it was done.
    void membersChanged(const kit::Json& reply);
    void sendForMember(void (familyVC::*reply)(const kit::Json&), kit::Json parameters, const char* action);

    std::shared_ptr<kit::TableView> table;
    std::vector<kit::Json> datasource;
    long long usertype = 0;
    int seleted = -1;
    // The member tapped last, as the list gave it then: the sheet and the alert act on this one.
    kit::Json m_tapped;
};

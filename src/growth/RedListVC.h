#pragma once

#include "growth/AddFlowerDelegate.h"
#include "growth/RedFlowerProgress.h"
#include "growth/SetTargetDelegate.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/AlertView.h"
#include "platform/CircularProgressView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// "红花榜", the red-flower board of the current watch: the active target's progress as a ring with the
// count and percentage in a centre panel, the promised reward, and the target's rewards and deductions.
// Plus and minus open the reward and deduction pop-up; the centre sets a target when none runs and
// closes a reached one. Everything comes from the server; every successful action asks for the list
// again and the board is redrawn from it. Layout and taps here; requests and replies in
// RedListVCRequests.cpp.
class RedListVC : public kit::ViewController,
                  public AddFlowerDelegate,
                  public SetTargetDelegate,
                  public platform::AlertViewDelegate,
                  private kit::TableViewDataSource,
                  private kit::TableViewDelegate {
public:
    static constexpr int kCompletionAlertTag = 50000;
    static constexpr const char* kNoTargetLine = "您还没有给宝贝吧设定红花目标";
    static constexpr const char* kSetTargetPrompt = "点击设定目标";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The active target (a copy of the last running record of the last list), if any.
    const std::optional<kit::Json>& activeTarget() const { return info; }
    const std::vector<kit::Json>& historyRows() const { return datasourcetwo; }
    const std::shared_ptr<platform::CircularProgressView>& ring() const { return progressView; }

    void PressBack(kit::Control& sender);
    void PressMore(kit::Control& sender);
    void PressPlus();
    void PressEdit();
    void PressCenter();

    void alertView(platform::AlertView& alertView, int buttonIndex) override;
    void PressCacel() override;
    void PressConfirm(int count, const std::string& reword_) override;
    void PressCacelone() override;
    void PressConfirmtwo(int targetCount, const std::string& reword_) override;

    // Server replies.
    void ReturnInfo(const kit::Json& obj);
    void ReturnInfotwo(const kit::Json& obj);
    void ReturnInfothree(const kit::Json& obj);
    void ReturnInfofour(const kit::Json& obj);

private:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasourcetwo.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    void buildBoard();
    void buildCentrePanel();
    std::shared_ptr<kit::Button> addImageButton(kit::Rect frame, const char* image,
                                                void (RedListVC::*action)());
    void showTarget(const kit::Json& target);
    void showNoTarget();
    // The active target becomes `target`; the history of another target leaves the table.
    void setActiveTarget(std::optional<kit::Json> target);
    void showFlowerPopup(const char* title);
    void closePopup();
    void requestList();
    void requestHistory();
    void send(void (RedListVC::*reply)(const kit::Json&), kit::Json parameters, const std::string& action,
              kit::Json context = kit::Json::object());
    void answerAction(const kit::Json& obj);
    std::string activeTargetId() const;
    std::shared_ptr<RedListVC> self();

    std::vector<kit::Json> datasource;
    std::vector<kit::Json> datasourcetwo;
    std::optional<kit::Json> info;
    // A list reply has arrived: until then the board cannot know whether a target runs.
    bool m_listArrived = false;
    std::shared_ptr<kit::Label> titleLabel;
    std::shared_ptr<kit::Label> redLabel;
    std::shared_ptr<platform::CircularProgressView> progressView;
    std::shared_ptr<kit::View> stateView;
    std::shared_ptr<kit::Label> numberLable;
    std::shared_ptr<kit::Label> processLable;
    std::shared_ptr<kit::Button> add;
    std::shared_ptr<kit::Button> edit;
    std::shared_ptr<kit::TableView> table;
};

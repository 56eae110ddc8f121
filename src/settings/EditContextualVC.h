#pragma once

#include "common/PickerVC.h"
#include "kit/Json.h"
#include "platform/AlertView.h"
#include "settings/HelpAssist.h"
#include "settings/WeekDays.h"

#include <array>
#include <memory>
#include <vector>

class WQCircleButton;
namespace kit {
class Button;
class Control;
class Label;
} // namespace kit
namespace platform {
class ProgressHUD;
}

// "情景设置": adds a quiet time or edits or deletes one. The new time set is tested against the watch's
// other quiet times before it is sent; one request at a time.
class EditContextualVC : public PickerVC, public platform::AlertViewDelegate {
public:
    // The buttons of Sunday, then Monday to Saturday.
    static constexpr std::array<const char*, 7> kDayTitles{"日", "一", "二", "三", "四", "五", "六"};

    // What the list hands over: editing or adding, the listed quiet times, and the one edited.
    void setHandOver(bool isEdit, std::vector<kit::Json> sourceContextuals, kit::Json sourceContextual);
    // The same from one JSON object {"isEdit", "sourceContextuals", "sourceContextual"}.
    void setHandOver(const kit::Json& values);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void selectWeekTime(kit::Control& sender);
    void PressDone() override;
    void popTagInputWindow(kit::Control& sender);
    void saveContextual(kit::Control& sender);
    void delContextualBySettingid(kit::Control& sender);
    void PressBack(kit::Control& sender);
    void alertView(platform::AlertView& alertView, int buttonIndex) override;

    const kit::Json& sourceContextual() const { return sourceContextual_; }
    std::string startTime() const;
    std::string endTime() const;
    std::string tag() const;
    // Day d (1 Monday … 7 Sunday) selected on its button.
    WeekDays::Flags days() const;
    WQCircleButton& dayButton(int day);
    kit::Button& deleteButton() { return *m_deleteButton; }

private:
    void buildForm();
    void fillFromSource();
    void send(bool deleting);
    void finished(bool deleting, bool succeeded);
    void toastOnNavigation(const std::string& text);

    bool isEdit = false;
    std::vector<kit::Json> sourceContextuals;
    kit::Json sourceContextual_;
    HelpAssist helpAssist;
    // 1 the start row, 2 the end row.
    int type = 0;
    std::array<std::shared_ptr<WQCircleButton>, 7> weeklabels;
    std::shared_ptr<platform::AlertView> tagAlertView;
    std::shared_ptr<kit::Label> m_startTime;
    std::shared_ptr<kit::Label> m_endTime;
    std::shared_ptr<kit::Label> m_tag;
    std::shared_ptr<kit::Button> m_deleteButton;
    std::shared_ptr<platform::ProgressHUD> m_hud;
    // A save or delete is under way or has succeeded: further presses are ignored.
    bool m_busy = false;
};

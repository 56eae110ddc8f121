#pragma once

#include "settings/AlarmEditor.h"

namespace kit {
class Button;
}

// Changes or deletes an alarm. Until a cycle is picked, the stored days are kept as they are.
class EditAlarmVC : public AlarmEditor {
public:
    void setInfo(kit::Json info) { m_info = std::move(info); }
    const kit::Json& info() const { return m_info; }
    // The same from one JSON object {"info": {...}}.
    void setHandOver(const kit::Json& values);

    void viewDidAppear(bool animated) override;
    void PressLogout(kit::Control& sender);
    // nullptr until the screen has come on screen.
    kit::Button* deleteButton() const { return m_deleteButton.get(); }

protected:
    Values initialValues() const override;
    std::string weekCode() const override;
    void sendContent(const std::string& content) override;

private:
    kit::Json m_info;
    std::shared_ptr<kit::Button> m_deleteButton;
};

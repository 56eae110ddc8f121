#pragma once

#include "settings/AlarmEditor.h"

#include <vector>

// Adds an alarm: the current time, Monday to Friday and the label "闹钟" to start with.
class AddAlarmVC : public AlarmEditor {
public:
    // The list's alarms, handed over and not read.
    void setResult(std::vector<kit::Json> result) { m_result = std::move(result); }
    // The same from one JSON object {"result": [...]}.
    void setHandOver(const kit::Json& values);

protected:
    Values initialValues() const override;
    void sendContent(const std::string& content) override;

private:
    std::vector<kit::Json> m_result;
};

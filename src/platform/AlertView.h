#pragma once

#include "kit/Label.h"
#include "kit/TextField.h"
#include "platform/DialogView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertView;

// Learns which button of an alert was pressed.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView(AlertView& alertView, int buttonIndex) = 0;
};

// An alert over the key window: title, message, buttons (the cancel button first, index 0, then the
// others in order), a tag (the view's), and in the plain-text style one text field that keeps its text
// from one showing to the next.
class AlertView : public DialogView {
public:
    enum class Style { Default, PlainTextInput };

    static constexpr double kWidth = 270;

    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    const std::string& message() const { return m_message; }
    void setMessage(std::string message) { m_message = std::move(message); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Appends a button; returns its index.
    int addButtonWithTitle(std::string title);

    Style alertViewStyle() const { return m_style; }
    void setAlertViewStyle(Style style);
    // The plain-text style's field; nullptr in the default style.
    const std::shared_ptr<kit::TextField>& textField() const { return m_textField; }

    // Shows the alert over the key window; an alert already showing stays as it is.
    void show();

    std::vector<std::string> buttonTitles() const override;
    int cancelButtonIndex() const override { return m_cancelButtonTitle ? 0 : -1; }
    std::string kindName() const override { return "AlertView"; }

protected:
    void buildContent() override;
    void tellDelegate(int index) override;

private:
    std::string m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::optional<std::string> m_cancelButtonTitle;
    std::vector<std::string> m_otherButtonTitles;
    Style m_style = Style::Default;
    std::shared_ptr<kit::TextField> m_textField;
};

} // namespace platform

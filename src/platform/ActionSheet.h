#pragma once

#include "platform/DialogView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ActionSheet;

// Learns which button of an action sheet was pressed.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet(ActionSheet& actionSheet, int buttonIndex) = 0;
};

// A sheet of buttons rising from the bottom of a view. Indices: the destructive button first, then the
// other buttons in order, the cancel button last.
class ActionSheet : public DialogView {
public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles);

    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }
    int destructiveButtonIndex() const { return m_destructiveButtonTitle ? 0 : -1; }

    // Shows the sheet over `view`, ending any editing first; a sheet already showing stays where it is.
    void showInView(kit::View& view);

    std::vector<std::string> buttonTitles() const override;
    int cancelButtonIndex() const override;
    std::string kindName() const override { return "ActionSheet"; }

protected:
    void buildContent() override;
    void tellDelegate(int index) override;

private:
    std::weak_ptr<ActionSheetDelegate> m_delegate;
    std::optional<std::string> m_cancelButtonTitle;
    std::optional<std::string> m_destructiveButtonTitle;
    std::vector<std::string> m_otherButtonTitles;
};

} // namespace platform

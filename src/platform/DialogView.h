#pragma once

#include "kit/Button.h"
#include "kit/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// What alerts and action sheets share: a title, buttons told apart by their index, a dimmed cover over
// the view they show in, and a press that tells the delegate and takes the dialog away. Buttons are
// pressed by a tap, by index, or by title (the shell's `alert TITLE`); AlertPresenter lists the
// dialogs on screen.
class DialogView : public kit::View {
public:
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    // The titles in index order.
    virtual std::vector<std::string> buttonTitles() const = 0;
    int numberOfButtons() const { return static_cast<int>(buttonTitles().size()); }
    // "" for an index out of range.
    std::string buttonTitleAtIndex(int index) const;
    // -1 without a cancel button.
    virtual int cancelButtonIndex() const = 0;

    bool isOnScreen() const { return m_onScreen; }
    // A press: the dialog goes away, then the delegate learns the index. Out-of-range indices and
    // dialogs not on screen do nothing.
    void pressButtonAtIndex(int index);
    // Presses the first button with that title; false when there is none.
    bool pressButtonWithTitle(const std::string& title);
    // Takes the dialog away without telling the delegate.
    void dismiss();

protected:
    DialogView() = default;
    explicit DialogView(std::string title) : m_title(std::move(title)) {}

    // Lists the dialog as on screen and puts it over `host`; without a host (no window yet) it is laid
    // out on the main screen's bounds and only listed.
    void present(kit::View* host);
    // Builds the dialog's content for its bounds (called on every presentation).
    virtual void buildContent() = 0;
    virtual void tellDelegate(int index) = 0;
    // A button that presses the dialog's button `index`.
    std::shared_ptr<kit::Button> makeButton(int index, kit::Rect frame);
    void removeContent();
    void describeDetails(std::vector<std::string>& details) const override;

private:
    std::string m_title;
    bool m_onScreen = false;
};

} // namespace platform

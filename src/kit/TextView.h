#pragma once

#include "kit/TextInput.h"
#include "kit/TextViewDelegate.h"

namespace kit {

// A text input of several lines; its return key types a line break.
class TextView : public TextInput {
public:
    TextView();
    explicit TextView(Rect frame);

    TextViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate* delegate) { m_delegate = delegate; }
    // A view that is not editable shows its text but never becomes the first responder.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    bool pressReturn() override;

    // The size its text needs: its width, and the text's height (at least one line) wrapped within the
    // width less the side padding, plus the top and bottom insets. A layout grows the view with it.
    Size contentSize() const;
    static constexpr double kVerticalInset = 8;
    static constexpr double kSidePadding = 5;

    std::string kindName() const override { return "TextView"; }

protected:
    bool canEdit() const override { return m_editable && isEnabled(); }
    bool delegateShouldBeginEditing() override;
    void delegateDidBeginEditing() override;
    bool delegateShouldEndEditing() override;
    void delegateDidEndEditing() override;
    bool delegateShouldChange(TextRange range, const std::string& replacement) override;
    void delegateDidChange() override;
    void describeDetails(std::vector<std::string>& details) const override;

private:
    TextViewDelegate* m_delegate = nullptr;
    bool m_editable = true;
};

} // namespace kit

#pragma once

#include "kit/TextFieldDelegate.h"
#include "kit/TextInput.h"

#include <memory>

namespace kit {

class Image;

// A one-line text input.
class TextField : public TextInput {
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    // When the clear button or the left view shows.
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    TextField();
    explicit TextField(Rect frame);

    TextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style) { m_borderStyle = style; }
    const std::shared_ptr<const Image>& background() const { return m_background; }
    void setBackground(std::shared_ptr<const Image> image) { m_background = std::move(image); }
    ViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ViewMode mode) { m_clearButtonMode = mode; }
    bool isClearButtonShown() const;
    // A view at the left edge (a subview, centred vertically), shown by its mode.
    const ViewPtr& leftView() const { return m_leftView; }
    void setLeftView(ViewPtr view);
    ViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(ViewMode mode);
    // Where the text is drawn: the bounds less the left view when it shows.
    Rect textRect() const;

    // The clear button: empties the text when it shows and the delegate agrees.
    bool clear();
    // The return key: asks the delegate, then sends EditingDidEndOnExit; a field with actions for
    // that event stops editing after them.
    bool pressReturn() override;

    void layoutSubviews() override;
    std::string kindName() const override { return "TextField"; }

protected:
    bool delegateShouldBeginEditing() override;
    void delegateDidBeginEditing() override;
    bool delegateShouldEndEditing() override;
    void delegateDidEndEditing() override;
    bool delegateShouldChange(TextRange range, const std::string& replacement) override;

private:
    bool shows(ViewMode mode) const;

    TextFieldDelegate* m_delegate = nullptr;
    BorderStyle m_borderStyle = BorderStyle::None;
    std::shared_ptr<const Image> m_background;
    ViewMode m_clearButtonMode = ViewMode::Never;
    ViewPtr m_leftView;
    ViewMode m_leftViewMode = ViewMode::Never;
};

} // namespace kit

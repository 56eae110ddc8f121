#pragma once

#include "kit/Control.h"
#include "kit/ControlStateValues.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

#include <memory>
#include <string>

namespace kit {

class Image;

// A push button with a title, an image and a background image per state. Its title label and image
// view are not subviews: they carry the style (font, lines, animation frames) and the current
// state's content, and the renderer draws them at titleRect() and imageRect().
class Button : public Control {
public:
    // Custom buttons draw only what they are given (white titles); system buttons have tinted titles.
    enum class Type { Custom, System };

    explicit Button(Type type = Type::Custom);
    explicit Button(Rect frame, Type type = Type::Custom);

    Type buttonType() const { return m_type; }

    // Per-state content; a state without its own value shows the Normal state's.
    void setTitle(std::string title, ControlState state = ControlState::Normal);
    std::string title(ControlState state = ControlState::Normal) const;
    void setTitleColor(Color color, ControlState state = ControlState::Normal);
    Color titleColor(ControlState state = ControlState::Normal) const;
    // nullptr removes the state's own image.
    void setImage(std::shared_ptr<const Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<const Image> image(ControlState state = ControlState::Normal) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<const Image> backgroundImage(ControlState state = ControlState::Normal) const;

    // What the button shows in its present state.
    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<const Image> currentImage() const { return image(state()); }
    std::shared_ptr<const Image> currentBackgroundImage() const { return backgroundImage(state()); }

    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(EdgeInsets insets) { m_contentInsets = insets; }
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(EdgeInsets insets) { m_imageInsets = insets; }
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(EdgeInsets insets) { m_titleInsets = insets; }
    // The image is drawn darker while highlighted / dimmed while disabled.
    bool adjustsImageWhenHighlighted() const { return m_adjustsWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsWhenHighlighted = adjusts; }
    bool adjustsImageWhenDisabled() const { return m_adjustsWhenDisabled; }
    void setAdjustsImageWhenDisabled(bool adjusts) { m_adjustsWhenDisabled = adjusts; }

    Label& titleLabel() { return *m_titleLabel; }
    const Label& titleLabel() const { return *m_titleLabel; }
    ImageView& imageView() { return *m_imageView; }
    const ImageView& imageView() const { return *m_imageView; }

    // Layout in the button's bounds. The content rectangle is the bounds less the content insets. The
    // image keeps its size, shrunk to what its insets leave, and is placed by the content alignment;
    // with a title it stands at the leading edge and the title takes the rest.
    Rect contentRect() const;
    Rect imageRect() const;
    Rect titleRect() const;

    bool takesTaps() const override { return true; }
    std::string kindName() const override { return "Button"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;
    void stateDidChange() override;

private:
    void showCurrentContent();
    Color defaultTitleColor(ControlState state) const;

    Type m_type;
    ControlStateValues<std::string> m_titles;
    ControlStateValues<Color> m_titleColors;
    ControlStateValues<std::shared_ptr<const Image>> m_images;
    ControlStateValues<std::shared_ptr<const Image>> m_backgroundImages;
    EdgeInsets m_contentInsets;
    EdgeInsets m_imageInsets;
    EdgeInsets m_titleInsets;
    bool m_adjustsWhenHighlighted = true;
    bool m_adjustsWhenDisabled = true;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
};

} // namespace kit

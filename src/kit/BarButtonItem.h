#pragma once

#include "kit/Font.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class Image;

// An item of a toolbar or a navigation bar: a title, an image, a system item or a custom view, and the
// action a press sends. Items are held by std::shared_ptr; the bar that shows them owns them.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem { Done, Cancel, FlexibleSpace };
    using Action = std::function<void(BarButtonItem&)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Style style, Action action = {});
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<const Image> image, Style style,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withSystemItem(SystemItem item, Action action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(ViewPtr view);

    // The text shown: the given title, or the system item's own ("取消", "完成").
    std::string title() const;
    // Bold for a Done item, as a bar draws it.
    Font titleFont() const;
    // What the item takes across a bar: its custom view's width, or its image or title with padding.
    double width() const;
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::shared_ptr<const Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<const Image> image) { m_image = std::move(image); }
    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    std::optional<SystemItem> systemItem() const { return m_systemItem; }
    bool isFlexibleSpace() const { return m_systemItem == SystemItem::FlexibleSpace; }
    const ViewPtr& customView() const { return m_customView; }
    void setCustomView(ViewPtr view) { m_customView = std::move(view); }
    std::optional<Color> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) { m_tintColor = color; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void setAction(Action action) { m_action = std::move(action); }
    // A press: runs the action when enabled. The action may release the bar that holds this item.
    void sendAction();

    // "Item \"取消全部\" bordered", "Item Cancel \"取消\"", "Item flexible".
    std::string describe() const;

private:
    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> make(Style style, Action action);

    std::string m_title;
    std::shared_ptr<const Image> m_image;
    Style m_style = Style::Plain;
    std::optional<SystemItem> m_systemItem;
    ViewPtr m_customView;
    std::optional<Color> m_tintColor;
    bool m_enabled = true;
    Action m_action;
};

} // namespace kit

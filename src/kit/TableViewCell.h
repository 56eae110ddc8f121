#pragma once

#include "kit/IndexPath.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class Button;
class ImageView;
class Label;

// A row of a table view. Its labels and image view are made when first asked for, so that a cell
// shows (and describes) only what its data source filled in. Custom cells add their views to
// contentView() (or to the cell) and may override prepareForReuse.
class TableViewCell : public View {
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };

    static constexpr double kMargin = 15;
    static constexpr double kDeleteButtonWidth = 82;

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = {});

    Style style() const { return m_style; }
    // Empty: the cell is not kept for reuse when it scrolls away.
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

    View& contentView() { return *m_contentView; }
    const ViewPtr& contentViewPtr() const { return m_contentView; }
    Label& textLabel();
    // nullptr for the default style, which has no detail text.
    Label* detailTextLabel();
    ImageView& imageView();

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // Shown in place of the accessory type when set.
    const ViewPtr& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(ViewPtr view);
    // Where the accessory (view or type) is drawn; empty without one.
    Rect accessoryFrame() const;

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // Drawn behind the content; none by default.
    const ViewPtr& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(ViewPtr view);

    // The red delete button a swipe reveals; nullptr while it is not shown.
    Button* deleteConfirmationButton() const { return m_deleteButton.get(); }

    // Called before dequeueReusableCell hands the cell out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    std::string kindName() const override { return "TableViewCell"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    friend class TableView;
    // The table shows the delete button and hears of its tap through onConfirm.
    void showDeleteConfirmation(std::function<void()> onConfirm);
    void hideDeleteConfirmation();
    double accessoryWidth() const;
    void layoutLabels(double left, double width);

    Style m_style;
    std::string m_reuseIdentifier;
    ViewPtr m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    std::shared_ptr<ImageView> m_imageView;
    AccessoryType m_accessoryType = AccessoryType::None;
    ViewPtr m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    ViewPtr m_backgroundView;
    std::shared_ptr<Button> m_deleteButton;
    std::optional<IndexPath> m_indexPath; // the row it shows, for descriptions; kept by the table
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

} // namespace kit

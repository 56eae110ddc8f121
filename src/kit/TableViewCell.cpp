/*
 * Implements a table row cell whose labels and image view are created on first access inside a
 * content view, with an accessory area at the right, an optional background view behind, and a
 * delete button that a swipe can show. Creating any part adds it as a subview and marks the cell
 * for layout. layoutSubviews then places the background, the content view, the accessory, the
 * delete button, the image and the labels by style. While the delete button shows, the content
 * view and accessory shift left by its width. prepareForReuse drops the button and the selection,
 * and describeDetails lists the cell's state for descriptions.
 */
#include "kit/TableViewCell.h"

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

namespace kit {

namespace {
const Color kDetailGray = Color::rgb(142, 142, 147);
const Color kValue2Blue = Color::rgb(0, 122, 255);
const Color kDeleteRed = Color::rgb(255, 59, 48);
constexpr double kValue2TitleWidth = 67;

// Size of a built-in accessory, used only when no accessory view is set; None gives zero width, so
// no accessory space is reserved.
Size accessorySize(TableViewCell::AccessoryType type) {
    using Type = TableViewCell::AccessoryType;
    switch (type) {
    case Type::None:
        return {};
    case Type::DisclosureIndicator:
        return {8, 13};
    case Type::Checkmark:
        return {14, 11};
    case Type::DetailButton:
        return {22, 22};
    case Type::DetailDisclosureButton:
        // 40 wide: the detail button's 22 plus the indicator's 8 with a 10-point gap between them.
        return {22 + 10 + 8, 22};
    }
    return {};
}

// Used only by describeDetails, which never passes Default.
std::string styleName(TableViewCell::Style style) {
    switch (style) {
    case TableViewCell::Style::Default:
        return "default";
    case TableViewCell::Style::Value1:
        return "value1";
    case TableViewCell::Style::Value2:
        return "value2";
    case TableViewCell::Style::Subtitle:
        return "subtitle";
    }
    return {};
}

std::string accessoryName(TableViewCell::AccessoryType type) {
    using Type = TableViewCell::AccessoryType;
    switch (type) {
    case Type::None:
        return {};
    case Type::DisclosureIndicator:
        return "disclosure";
    case Type::Checkmark:
        return "checkmark";
    case Type::DetailButton:
        return "detail";
    case Type::DetailDisclosureButton:
        return "detail-disclosure";
    }
    return {};
}
} // namespace

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)), m_contentView(std::make_shared<View>()) {
    setBackgroundColor(Color::white());
    addSubview(m_contentView);
}

// Built on first call, so cells that never use a title carry no label; a Value2 title is 12-point,
// blue and right-aligned.
Label& TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = std::make_shared<Label>();
        m_textLabel->setFont(Font::systemFont(m_style == Style::Value2 ? 12 : 18));
        if (m_style == Style::Value2) {
            m_textLabel->setTextColor(kValue2Blue);
            m_textLabel->setTextAlignment(TextAlignment::Right);
        }
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return *m_textLabel;
}

// Default cells have no detail label and get nullptr on every call; the label itself stays owned
// by the cell.
Label* TableViewCell::detailTextLabel() {
    if (m_style == Style::Default)
        return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = std::make_shared<Label>();
        switch (m_style) {
        case Style::Value1:
            m_detailTextLabel->setFont(Font::systemFont(18));
            m_detailTextLabel->setTextColor(kDetailGray);
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            break;
        case Style::Value2:
            m_detailTextLabel->setFont(Font::systemFont(14));
            break;
        default:
            m_detailTextLabel->setFont(Font::systemFont(12));
            break;
        }
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel.get();
}

ImageView& TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = std::make_shared<ImageView>();
        // Index 0 puts the image beneath the labels in the content view's subview order.
        m_contentView->insertSubview(m_imageView, 0);
        setNeedsLayout();
    }
    return *m_imageView;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    m_accessoryType = type;
    setNeedsLayout();
}

// A set accessory view overrides the accessory type for both width and frame.
void TableViewCell::setAccessoryView(ViewPtr view) {
    replaceHeldSubview(m_accessoryView, std::move(view));
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(ViewPtr view) {
    // Index 0 keeps the background behind the content view.
    replaceHeldSubview(m_backgroundView, std::move(view), 0);
    setNeedsLayout();
}

double TableViewCell::accessoryWidth() const {
    return m_accessoryView ? m_accessoryView->frame().width : accessorySize(m_accessoryType).width;
}

// Example: a 320x44 cell with a disclosure indicator (8x13) and no delete button gives x = 320 -
// kMargin - 8 and y = (44 - 13) / 2 = 15.5.
Rect TableViewCell::accessoryFrame() const {
    const Size size = m_accessoryView ? m_accessoryView->frame().size() : accessorySize(m_accessoryType);
    // A zero-width accessory yields an empty rect rather than a sliver at the margin.
    if (size.width <= 0)
        return {};
    const double shift = m_deleteButton ? kDeleteButtonWidth : 0;
    return {bounds().width - kMargin - size.width - shift, (bounds().height - size.height) / 2, size.width,
            size.height};
}

void TableViewCell::showDeleteConfirmation(std::function<void()> onConfirm) {
    // The button is made once; later calls reuse it.
    if (!m_deleteButton) {
        m_deleteButton = std::make_shared<Button>();
        m_deleteButton->setTitle("删除");
        m_deleteButton->setBackgroundColor(kDeleteRed);
        addSubview(m_deleteButton);
    }
    // Old actions are removed first so a tap runs only the latest onConfirm.
    m_deleteButton->removeActions(ControlEvent::TouchUpInside);
    m_deleteButton->addTarget(ControlEvent::TouchUpInside,
                              [onConfirm = std::move(onConfirm)](Control&) { onConfirm(); });
    setNeedsLayout();
    // Laid out at once so the button and the shifted content appear in the same step.
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    // No-op when no button shows.
    if (!m_deleteButton)
        return;
    m_deleteButton->removeFromSuperview();
    m_deleteButton.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

// Only the delete button and the selection are reset; labels, image and accessory keep their
// content for the data source to overwrite.
void TableViewCell::prepareForReuse() {
    hideDeleteConfirmation();
    m_selected = false;
}

void TableViewCell::layoutSubviews() {
    const Rect area = bounds();
    const double shift = m_deleteButton ? kDeleteButtonWidth : 0;
    if (m_backgroundView)
        m_backgroundView->setFrame(area);
    const double accessory = accessoryWidth();
    // Example: width 320 with an 8-wide accessory gives 320 - 8 - kMargin - 10; with no accessory
    // the content view spans the full width.
    const double contentWidth = accessory > 0 ? area.width - accessory - kMargin - 10 : area.width;
    m_contentView->setFrame({-shift, 0, contentWidth, area.height});
    if (m_accessoryView)
        m_accessoryView->setFrame(accessoryFrame());
    if (m_deleteButton)
        m_deleteButton->setFrame({area.width - kDeleteButtonWidth, 0, kDeleteButtonWidth, area.height});

    double left = kMargin;
    // An image view without an image takes no space; one with an image moves the labels past its
    // width plus another margin.
    if (m_imageView && m_imageView->image()) {
        const Size size = m_imageView->image()->size();
        m_imageView->setFrame({kMargin, (area.height - size.height) / 2, size.width, size.height});
        left += size.width + kMargin;
    }
    // Clamped at zero so a narrow cell never gives labels a negative width.
    layoutLabels(left, std::max(0.0, contentWidth - left - kMargin));
}

void TableViewCell::layoutLabels(double left, double width) {
    const double height = bounds().height;
    switch (m_style) {
    // Both labels share one frame; in Value1 the detail is right-aligned, so the two texts sit at
    // opposite ends.
    case Style::Default:
    case Style::Value1:
        if (m_textLabel)
            m_textLabel->setFrame({left, 0, width, height});
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame({left, 0, width, height});
        break;
    case Style::Value2:
        if (m_textLabel)
            m_textLabel->setFrame({left, 0, kValue2TitleWidth, height});
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(
                {left + kValue2TitleWidth + 6, 0, std::max(0.0, width - kValue2TitleWidth - 6), height});
        break;
    case Style::Subtitle: {
        // Title and subtitle are centred together as one block.
        constexpr double kTitleHeight = 22;
        constexpr double kSubtitleHeight = 15;
        // Example: height 44 gives top = (44 - 22 - 15) / 2 = 3.5, so the title spans 3.5 to 25.5
        // and the subtitle 25.5 to 40.5.
        const double top = (height - kTitleHeight - kSubtitleHeight) / 2;
        if (m_textLabel)
            m_textLabel->setFrame({left, top, width, kTitleHeight});
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame({left, top + kTitleHeight, width, kSubtitleHeight});
        break;
    }
    }
}

void TableViewCell::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    if (m_indexPath)
        details.push_back(m_indexPath->describe());
    if (m_style != Style::Default)
        details.push_back(styleName(m_style));
    if (!m_reuseIdentifier.empty())
        details.push_back("id=" + quoted(m_reuseIdentifier));
    // The accessory name is skipped when a custom view replaces the built-in accessory.
    if (!m_accessoryView && m_accessoryType != AccessoryType::None)
        details.push_back(accessoryName(m_accessoryType));
    if (m_selected)
        details.push_back("selected");
}

} // namespace kit

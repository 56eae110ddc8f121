/*
 * A full-width menu with one row per item, each row showing an image, a title and a subtitle.
 * openIn sizes the menu to the container's width and one row height per item, rebuilds the rows
 * and separators, and adds the menu to the container. A row tap goes through selectItem, which
 * closes the menu before running that item's action. Colours and separator settings take effect at
 * the next opening.
 */
#include "platform/DropDownMenu.h"

#include "kit/ImageView.h"
#include "kit/Label.h"

namespace platform {

namespace {
constexpr double kMargin = 15;
constexpr double kImageSide = 30;
} // namespace

DropDownMenu::DropDownMenu(std::vector<Item> items) : m_items(std::move(items)) {
    setBackgroundColor(kit::Color::white());
}

void DropDownMenu::setSeparator(kit::Color color, double height) {
    m_separatorColor = color;
    m_separatorHeight = height;
}

void DropDownMenu::openIn(kit::View& container, double top) {
    if (isOpen())
        return;
    const double width = container.bounds().width;
    // The height is one kRowHeight per item, so a menu with no items is zero points high.
    setFrame({0, top, width, kRowHeight * static_cast<double>(m_items.size())});
    build(width);
    container.addSubview(shared_from_this());
}

void DropDownMenu::close() {
    removeFromSuperview();
}

void DropDownMenu::selectItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    // Closing removes the menu from its superview, which may release it, so a strong reference is
    // held through the action.
    auto protector = shared_from_this();
    close();
    // An item without an action only closes the menu.
    if (const auto& action = m_items[static_cast<std::size_t>(index)].action)
        action();
}

// Rows are made on every opening so that they take the look set since the last one.
void DropDownMenu::build(double width) {
    while (!subviews().empty())
        subviews().back()->removeFromSuperview();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        addSubview(makeRow(i, width));
        // Separators go only between rows, so n items get n − 1 of them.
        if (i + 1 < static_cast<int>(m_items.size())) {
            auto separator = std::make_shared<kit::View>(
                kit::Rect{0, kRowHeight * (i + 1) - m_separatorHeight / 2, width, m_separatorHeight});
            separator->setBackgroundColor(m_separatorColor);
            separator->setUserInteractionEnabled(false);
            addSubview(separator);
        }
    }
}

std::shared_ptr<kit::Button> DropDownMenu::makeRow(int index, double width) {
    const Item& item = m_items[static_cast<std::size_t>(index)];
    auto row = std::make_shared<kit::Button>(kit::Rect{0, kRowHeight * index, width, kRowHeight});
    // A 1×1 image in the highlight colour serves as the row's pressed background.
    row->setBackgroundImage(kit::Image::filled(m_highlightColor, {1, 1}), kit::ControlState::Highlighted);
    auto image = std::make_shared<kit::ImageView>(
        kit::Rect{kMargin, (kRowHeight - kImageSide) / 2, kImageSide, kImageSide});
    image->setImage(item.image);
    // Text starts after the margin, the image and a second margin: 15 + 30 + 15 = 60 points. The
    // title sits at y 8, the subtitle at y 32, and both keep a 15-point right margin.
    const double textLeft = kMargin * 2 + kImageSide;
    auto title =
        std::make_shared<kit::Label>(kit::Rect{textLeft, 8, width - textLeft - kMargin, 24}, item.title);
    title->setFont(kit::Font::boldSystemFont(16));
    title->setTextColor(m_titleColor);
    auto subtitle =
        std::make_shared<kit::Label>(kit::Rect{textLeft, 32, width - textLeft - kMargin, 20}, item.subtitle);
    subtitle->setFont(kit::Font::systemFont(13));
    subtitle->setTextColor(m_subtitleColor);
    row->addSubview(image);
    row->addSubview(title);
    row->addSubview(subtitle);
    row->addTarget(kit::ControlEvent::TouchUpInside, [this, index](kit::Control&) { selectItem(index); });
    return row;
}

} // namespace platform

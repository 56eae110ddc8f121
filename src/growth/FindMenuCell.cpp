/*
 * Builds the discovery menu's row once, with a fixed icon frame, a text label and a right arrow on
 * white, and then changes only the icon image and the text on each show. dequeue returns a cell of
 * this class that the table kept under the shared reuse identifier, or a new one, so show must set
 * both fields every time a row is drawn.
 */
#include "growth/FindMenuCell.h"

#include "common/FuncPublic.h"
#include "kit/Image.h"
#include "kit/TableView.h"

FindMenuCell::FindMenuCell() : kit::TableViewCell(Style::Default, kReuseIdentifier) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::Gray);
    m_icon = std::make_shared<kit::ImageView>(kit::Rect{21, 9, 31, 31});
    contentView().addSubview(m_icon);
    const kit::Rect text{70, 0, 220, 50};
    m_text =
        FuncPublic::InstanceLabel("", text, text, "CourierNewPSMT", 55, 55, 55, 14, contentView(), 0, 0, 0);
    const kit::Rect arrow{290, 17, 9, 17};
    FuncPublic::InstanceImageView("btn_right", "btn_right", "png", arrow, arrow, contentView(), -1);
}

std::shared_ptr<FindMenuCell> FindMenuCell::dequeue(kit::TableView& table) {
    // A cell kept under the same identifier but of another class fails the cast, and a new cell is
    // made instead.
    if (auto reused = std::dynamic_pointer_cast<FindMenuCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    return std::make_shared<FindMenuCell>();
}

void FindMenuCell::show(const std::string& icon, const std::string& text) {
    m_icon->setImage(kit::Image::named(icon));
    m_text->setText(text);
}

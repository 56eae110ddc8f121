/*
 * A list that drops down under a button. It serves as its own table's data source and delegate,
 * and holds the button weakly. open and openIn find the button's rectangle in a container. openAt
 * places the list just below that rectangle at the fixed height, adds it, and reloads the rows. A
 * row tap goes through pick, which sets the button's title, closes the list, then calls onPicked.
 */
#include "platform/DropDownList.h"

#include "kit/Label.h"

namespace platform {

namespace {
const char* const kCellIdentifier = "DropDownListCell";
} // namespace

DropDownList::DropDownList(std::shared_ptr<kit::Button> button, double height,
                           std::vector<std::string> entries)
    : m_button(std::move(button)), m_height(height), m_entries(std::move(entries)),
      m_table(std::make_shared<kit::TableView>()) {
    setClipsToBounds(true);
    setBorderWidth(0.5);
    setBorderColor(kit::Color::gray(0.7));
    m_table->setRowHeight(kRowHeight);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    addSubview(m_table);
}

void DropDownList::open() {
    auto button = m_button.lock();
    // A list that is already open is not moved or re-added.
    if (!button || !button->superview() || isOpen())
        return;
    openAt(*button->superview(), button->frame());
}

void DropDownList::openIn(kit::View& container) {
    auto button = m_button.lock();
    if (!button || isOpen())
        return;
    // Walking up the ancestors confirms the container holds the button before converting; a
    // container that does not hold it makes this return silently.
    for (const kit::View* ancestor = button->superview(); ancestor; ancestor = ancestor->superview()) {
        if (ancestor == &container)
            return openAt(container, button->convertRect(button->bounds(), &container));
    }
}

void DropDownList::openAt(kit::View& container, kit::Rect under) {
    // The list matches the button's width and starts at its bottom edge. A button at (10, 20, 100,
    // 30) gives a list at (10, 50, 100, m_height).
    setFrame({under.x, under.maxY(), under.width, m_height});
    m_table->setFrame({0, 0, under.width, m_height});
    container.addSubview(shared_from_this());
    m_table->reloadData();
}

void DropDownList::close() {
    removeFromSuperview();
}

void DropDownList::pick(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    // Keeps the list alive through close and onPicked, either of which may drop its last other
    // owner.
    auto protector = shared_from_this();
    if (auto button = m_button.lock())
        button->setTitle(m_entries[static_cast<std::size_t>(index)]);
    close();
    if (onPicked)
        onPicked(*this, index);
}

int DropDownList::numberOfRows(kit::TableView&, int) {
    return static_cast<int>(m_entries.size());
}

std::shared_ptr<kit::TableViewCell> DropDownList::cellForRow(kit::TableView& table,
                                                             const kit::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, kCellIdentifier);
    // The row indexes entries directly; numberOfRows reports exactly that many rows.
    cell->textLabel().setText(m_entries[static_cast<std::size_t>(indexPath.row)]);
    cell->textLabel().setFont(kit::Font::systemFont(15));
    cell->textLabel().setTextAlignment(kit::TextAlignment::Center);
    return cell;
}

void DropDownList::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) {
    pick(indexPath.row);
}

} // namespace platform

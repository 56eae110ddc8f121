#include "kit/Toolbar.h"

namespace kit {

Toolbar::Toolbar() : Toolbar(Rect{}) {
}

Toolbar::Toolbar(Rect frame) : View(frame) {
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    m_items = std::move(items);
}

std::shared_ptr<BarButtonItem> Toolbar::itemWithTitle(const std::string& title) const {
    for (const auto& item : m_items)
        if (item->title() == title)
            return item;
    return nullptr;
}

void Toolbar::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    std::string line;
    for (const auto& item : m_items)
        line += (line.empty() ? "[" : " | ") + item->describe();
    if (!line.empty())
        details.push_back(line + "]");
}

} // namespace kit

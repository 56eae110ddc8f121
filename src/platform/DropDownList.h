#pragma once

#include "kit/Button.h"
#include "kit/TableView.h"
#include "kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A list of texts that drops down under a button. Picking an entry makes it the button's title,
// closes the list and tells onPicked.
class DropDownList : public kit::View, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;

    DropDownList(std::shared_ptr<kit::Button> button, double height, std::vector<std::string> entries);

    const std::vector<std::string>& entries() const { return m_entries; }
    // Called after the pick with the picked index; the list may be released in it.
    std::function<void(DropDownList&, int index)> onPicked;

    // Opens under the button, in the button's superview (a button that is gone or not in a view: no).
    void open();
    // Opens under the button in `container`, one of the button's ancestors, above what it holds: a
    // clipping view between them (a small pop-up card) does not cut the list. No when the container is
    // not above the button.
    void openIn(kit::View& container);
    void close();
    bool isOpen() const { return superview() != nullptr; }
    // A tap on an entry.
    void pick(int index);

    kit::TableView& table() { return *m_table; }
    std::string kindName() const override { return "DropDownList"; }

private:
    void openAt(kit::View& container, kit::Rect under);
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override;

    std::weak_ptr<kit::Button> m_button;
    double m_height;
    std::vector<std::string> m_entries;
    std::shared_ptr<kit::TableView> m_table;
};

} // namespace platform

#pragma once

#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class TableView;
}

// A row of the discovery menu: icon, text and the arrow at the right, on white.
class FindMenuCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";

    FindMenuCell();
    // A cell the table keeps for reuse, or a new one.
    static std::shared_ptr<FindMenuCell> dequeue(kit::TableView& table);

    void show(const std::string& icon, const std::string& text);

private:
    std::shared_ptr<kit::ImageView> m_icon;
    std::shared_ptr<kit::Label> m_text;
};

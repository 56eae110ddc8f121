#pragma once

#include "kit/TableViewCell.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class Label;
class TableView;
} // namespace kit

// A row of the family numbers: the role's avatar, the role's name above the number, and an arrow.
class FamilyNumberCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 60;

    FamilyNumberCell();
    // A cell the table keeps for reuse, or a new one.
    static std::shared_ptr<FamilyNumberCell> dequeue(kit::TableView& table);

    // Shows what the content holds; an unknown role shows neither avatar nor name.
    void show(std::string_view content);

private:
    std::shared_ptr<kit::ImageView> m_avatar;
    std::shared_ptr<kit::Label> m_role;
    std::shared_ptr<kit::Label> m_number;
};

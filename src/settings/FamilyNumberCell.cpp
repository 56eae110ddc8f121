/*
 * Builds and fills the table row for one family number. The constructor lays out an avatar image,
 * a role label above a number label, and a fixed arrow image in the content view. dequeue hands
 * back a reused cell of this class or a new one. show reads a content string through
 * FamilyNumberContent and sets the avatar, the role name and the number from it.
 */
#include "settings/FamilyNumberCell.h"

#include "common/FuncPublic.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "settings/FamilyNumberContent.h"

namespace {

constexpr const char* kReuseIdentifier = "FamilyNumberCell";

// Maps a role digit to its avatar image name; any other role, such as kOtherRole or 0, gives
// nullptr, which show turns into an empty image.
const char* avatarOf(int role) {
    switch (role) {
    case FamilyNumberContent::kDadRole:
        return "avatar_dad";
    case FamilyNumberContent::kMumRole:
        return "avatar_mam";
    case FamilyNumberContent::kFamilyRole:
        return "avatar_uncle";
    default:
        return nullptr;
    }
}

} // namespace

// The identifier given here must match the one dequeue asks the table for, or cells are never
// reused.
FamilyNumberCell::FamilyNumberCell() : kit::TableViewCell(Style::Default, kReuseIdentifier) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::Gray);
    kit::View& content = contentView();
    const kit::Rect avatar{15, 10, 40, 40};
    m_avatar = FuncPublic::InstanceImageView("", "", "png", avatar, avatar, content, 0);
    const kit::Rect number{70, 30, 280, 28};
    m_number = FuncPublic::InstanceLabel("", number, number, "Arial", 155, 155, 155, 14, content, 0, 0, 2);
    const kit::Rect role{70, 8, 280, 28};
    m_role = FuncPublic::InstanceLabel("", role, role, "Arial", 55, 55, 55, 15, content, 0, 0, 2);
    const kit::Rect arrow{290, 22, 9, 17};
    FuncPublic::InstanceImageView("btn_right", "", "png", arrow, arrow, content, 0);
}

std::shared_ptr<FamilyNumberCell> FamilyNumberCell::dequeue(kit::TableView& table) {
    // The cast gives null for a reused cell of another class under the same identifier, and a new
    // cell is made instead.
    if (auto reused =
            std::dynamic_pointer_cast<FamilyNumberCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    return std::make_shared<FamilyNumberCell>();
}

void FamilyNumberCell::show(std::string_view content) {
    const FamilyNumberContent entry = FamilyNumberContent::read(content);
    const char* avatar = avatarOf(entry.role);
    // The image is set even when there is none, because cells are reused: a cell that showed the
    // "爸爸" avatar must not keep it for an unknown role.
    m_avatar->setImage(avatar ? FuncPublic::CreatedImageFromFile(avatar, "png") : nullptr);
    m_role->setText(std::string(FamilyNumberContent::roleName(entry.role)));
    m_number->setText(entry.number);
}

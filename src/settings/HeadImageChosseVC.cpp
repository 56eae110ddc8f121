/*
 * Shows the avatar presets of a phone-book entry as a list with the chosen one checked, and writes
 * a new choice to the editor. The constructor builds headImage, one {"image", "text"} per preset
 * from 0 to Contact::kLastIconpath, so the row number is the iconpath. setHandOver sets the
 * checked row before display, cellForRow checks the row equal to index, and didSelectRow moves the
 * check and sets the editor's contact.iconpath when the editor still exists.
 */
#include "settings/HeadImageChosseVC.h"

#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "kit/ImageView.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "settings/EditContactVC.h"
#include "settings/SettingRecord.h"
#include "settings/SettingsLook.h"

#include <algorithm>

namespace {
constexpr double kImageSide = 25;
} // namespace

HeadImageChosseVC::HeadImageChosseVC() {
    const char* texts[] = {"默认头像", "中年男像", "中年女像", "老年男像",
                           "老年女像", "男孩头像", "女孩头像"};
    for (unsigned preset = 0; preset <= Contact::kLastIconpath; ++preset)
        headImage.push_back(
            {{"image", "relationship_type_" + std::to_string(preset) + "@2x.png"}, {"text", texts[preset]}});
}

HeadImageChosseVC::~HeadImageChosseVC() {
    SettingsLook::releaseTable(m_table.get());
}

void HeadImageChosseVC::setHandOver(const kit::Json& values) {
    // A value below 0 becomes 0 and one above Contact::kLastIconpath becomes kLastIconpath;
    // without "index" the current choice stays.
    if (values.is_object() && values.contains("index"))
        index = static_cast<unsigned>(
            std::clamp<long long>(kit::JsonNumber::integerValue(values["index"]), 0, Contact::kLastIconpath));
}

void HeadImageChosseVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_table = std::make_shared<kit::TableView>(SettingsLook::tableFrameBelowBar());
    m_table->setTableFooterView(std::make_shared<kit::View>());
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);
}

void HeadImageChosseVC::viewWillAppear(bool) {
    if (const auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<HeadImageChosseVC>(
            *nav->navigationBar(), std::static_pointer_cast<HeadImageChosseVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &HeadImageChosseVC::PressBack, nullptr,
            nullptr, "选择头像", 18);
}

void HeadImageChosseVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::shared_ptr<kit::TableViewCell> HeadImageChosseVC::cellForRow(kit::TableView& table,
                                                                  const kit::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, kCellIdentifier);
        // The font is set only when a cell is created; reused cells keep it.
        cell->textLabel().setFont(kit::Font::systemFont(12));
    }
    const kit::Json& preset = headImage.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel().setText(preset["text"].get<std::string>());
    // The cell lays its image out at the image's size.
    cell->imageView().setImage(FuncPublic::scaleToSize(kit::Image::named(preset["image"].get<std::string>()),
                                                       {kImageSide, kImageSide}));
    // The accessory is set on every call so that a reused cell drops a checkmark from the row it
    // showed before.
    cell->setAccessoryType(static_cast<unsigned>(indexPath.row) == index
                               ? kit::TableViewCell::AccessoryType::Checkmark
                               : kit::TableViewCell::AccessoryType::None);
    return cell;
}

void HeadImageChosseVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    const auto row = static_cast<unsigned>(indexPath.row);
    // Tapping the checked row again changes nothing and writes nothing to the editor.
    if (row == index)
        return;
    index = row;
    // Reloading every row moves the checkmark from the old row to the new one.
    table.reloadData();
    // The editor is held weakly; when it is gone the choice stays only in index.
    if (const auto editor = editContactVC.lock())
        editor->contact.iconpath = row;
}

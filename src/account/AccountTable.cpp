#include "account/AccountTable.h"

#include "common/FuncPublic.h"
#include "platform/ImageViewWebImage.h"

namespace {

// The navigation bar and the status bar above the screen's view.
constexpr double kBarsHeight = 64;

} // namespace

std::shared_ptr<kit::TableView> AccountTable::grouped(double bottomRoom) {
    const kit::Rect screen = FuncPublic::GetSceneRect();
    auto table = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kBarsHeight - bottomRoom},
        kit::TableView::Style::Grouped);
    table->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    table->setSeparatorColor(kit::Color::rgb(180, 180, 180, 0.8));
    table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setRowHeight(AccountTable::kRowHeight);
    return table;
}

std::shared_ptr<kit::TableViewCell> AccountTable::cell(const std::string& title) {
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    if (!title.empty()) {
        const kit::Rect frame{22, 5, 220, 50};
        FuncPublic::InstanceLabel(title, frame, frame, "CourierNewPSMT", 55, 55, 55, 16, cell->contentView(),
                                  1, 0, 2);
    }
    return cell;
}

std::shared_ptr<kit::ImageView> AccountTable::headImage(kit::Rect frame, const std::string& serverPath) {
    auto image = std::make_shared<kit::ImageView>(frame);
    image->setCornerRadius(frame.width / 2);
    image->setClipsToBounds(true);
    image->setImage(kit::Image::named("avatar_boy"));
    if (!serverPath.empty())
        platform::ImageViewWebImage::setImageWithURL(image, FuncPublic::GetNewPhotoUrl(serverPath),
                                                     kit::Image::named("avatar_boy.png"));
    return image;
}

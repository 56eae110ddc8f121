/*
 * Builds the listening card: viewDidLoad fixes the view at 160 square with clipped rounded
 * corners, and InitAnimation adds a white backing view holding an image and the listening label.
 * The label is kept in state_ so LabelChange can reset its text.
 */
#include "settings/jiantingVC.h"

#include "common/FuncPublic.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

namespace {
constexpr double kSide = 160;
constexpr const char* kListening = "正在亲听中...";
} // namespace

void jiantingVC::viewDidLoad() {
    const kit::Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, kSide, kSide});
    view()->setClipsToBounds(true);
    view()->setCornerRadius(6);
}

void jiantingVC::InitAnimation() {
    // Removing the old backing view first keeps repeated calls from stacking copies.
    if (back)
        back->removeFromSuperview();
    back = std::make_shared<kit::View>(kit::Rect{0, 0, kSide, kSide});
    back->setBackgroundColor(kit::Color::white());
    back->setClipsToBounds(true);
    back->setCornerRadius(6);
    view()->addSubview(back);
    auto image = std::make_shared<kit::ImageView>(kit::Rect{40, 20, 80, 80});
    image->setImage(FuncPublic::CreatedImageFromFile("qintinBG", "png"));
    back->addSubview(image);
    const kit::Rect labelFrame{0, 115, kSide, 26};
    state_ = FuncPublic::InstanceLabel(kListening, labelFrame, labelFrame, "Arial", 3, 169, 244, 13, *back, 0,
                                       0, 1);
}

void jiantingVC::LabelChange() {
    // Does nothing until InitAnimation has made the label.
    if (state_)
        state_->setText(kListening);
}

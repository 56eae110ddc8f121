/*
 * Builds a 160 x 160 waiting panel. The constructor sizes and rounds the view, keeping its origin.
 * InitAnimation then adds a white back view holding the locating picture and the status text given
 * at construction.
 */
#include "location/WaitingPanelVC.h"

#include "common/FuncPublic.h"
#include "kit/Label.h"

namespace {

constexpr double kCornerRadius = 6;
constexpr int kCentred = 1;

} // namespace

WaitingPanelVC::WaitingPanelVC(std::string status) : m_status(std::move(status)) {
    const kit::Rect frame = view()->frame();
    view()->setFrame({frame.x, frame.y, kSide, kSide});
    view()->setCornerRadius(kCornerRadius);
    view()->setClipsToBounds(true);
}

void WaitingPanelVC::viewDidLoad() {
    InitAnimation();
}

void WaitingPanelVC::InitAnimation() {
    // Removing the former back view lets InitAnimation run again without stacking panels; m_state
    // then points to the new label.
    if (m_back)
        m_back->removeFromSuperview();
    m_back = std::make_shared<kit::View>(kit::Rect{0, 0, kSide, kSide});
    m_back->setBackgroundColor(kit::Color::white());
    m_back->setCornerRadius(kCornerRadius);
    m_back->setClipsToBounds(true);
    view()->addSubview(m_back);
    FuncPublic::InstanceImageView("ic_nowpos", "", "png", {40, 20, 80, 80}, {40, 20, 80, 80}, *m_back, -1);
    m_state = FuncPublic::InstanceLabel(m_status, {0, 115, kSide, 26}, {0, 115, kSide, 26}, "Arial", 3, 169,
                                        244, 13, *m_back, 0, -1, kCentred);
}

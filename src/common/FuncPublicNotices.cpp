#include "common/FuncPublic.h"
#include "kit/ViewController.h"
#include "platform/AlertView.h"
#include "platform/NoticeView.h"

namespace {

constexpr int kNoticeTag = 80001;
constexpr kit::Seconds kNoticeDuration{2.9};

} // namespace

void FuncPublic::ShowAlert(const std::string& text) {
    std::make_shared<platform::AlertView>("", text, std::weak_ptr<platform::AlertViewDelegate>(), "确定")
        ->show();
}

void FuncPublic::ShowHUD(const std::string& text, kit::ViewController& viewController) {
    const kit::ViewPtr host = viewController.view();
    auto notice = std::make_shared<platform::NoticeView>(nullptr, text);
    notice->setTag(kNoticeTag);
    // The middle of what the host shows, in its own coordinates (its center() lies in its superview's).
    const kit::Rect shown = host->bounds();
    notice->showIn(*host, {shown.midX(), shown.midY()}, kNoticeDuration);
}

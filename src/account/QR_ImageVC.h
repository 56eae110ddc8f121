#pragma once

#include "account/MinDCPageDelegate.h"
#include "kit/Control.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The binding QR card: the current watch's "watchid" as a QR code, with the watch's phone number below,
// so that another family member can scan it and bind the same watch. Shown as a pop-up; "取 消" tells
// the delegate, which dismisses it.
class QR_ImageVC : public kit::ViewController {
public:
    static constexpr double kWidth = 270;
    static constexpr double kHeight = 360;
    static constexpr double kCodeSide = 180;

    void loadView() override;
    void viewDidLoad() override;

    // Not owned: the card and the screen that opened it would otherwise keep each other alive.
    void setDelegate(std::weak_ptr<MinDCPageDelegate> delegate) { Delegate = std::move(delegate); }
    // Builds the card's content from the current watch; the argument is not read.
    void SetInfo(const kit::Json& info = {});
    void PressCacel(kit::Control& sender);

    const std::shared_ptr<kit::ImageView>& codeView() const { return m_codeView; }
    const std::shared_ptr<kit::Label>& caption() const { return m_caption; }

private:
    std::weak_ptr<MinDCPageDelegate> Delegate;
    std::shared_ptr<kit::ImageView> m_codeView;
    std::shared_ptr<kit::Label> m_caption;
};

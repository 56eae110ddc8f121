#pragma once

#include "kit/Control.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/View.h"

#include <memory>
#include <string>

// The small QR pop-up cards (the watch's binding code, the service's official account): a 270 × 360
// rounded card with a title, a red rule, a text drawn as a QR code, a caption and "取 消".
class QrCard {
public:
    static constexpr double kWidth = 270;
    static constexpr double kHeight = 360;
    static constexpr double kCodeSide = 180;

    struct Views {
        std::shared_ptr<kit::ImageView> code;
        std::shared_ptr<kit::Label> caption;
    };

    // The card's own view, clipped to its rounded corners.
    static kit::ViewPtr makeCard();
    // Adds the content in drawing order. An empty code text (or one the encoder refuses) leaves the code
    // view without an image.
    static Views fill(kit::View& card, const std::string& title, const std::string& codeText,
                      const std::string& caption, kit::Control::Action cancel);
};

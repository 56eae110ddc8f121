#pragma once

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

// The look of the older binding flow's full-screen forms: no navigation bar but a header of their own
// over the bundle picture "background", white translucent strips holding centred fields, and a wide
// rounded button. Every y is below the status bar (top()).
class BackdropFormLook {
public:
    static constexpr double kStripHeight = 45;
    static constexpr double kStripAlpha = 0.46;

    // The status bar's height, which every y adds.
    static double top();

    // Once the view is loaded: the screen's colour, no edge under the bars, the picture over the view.
    static void prepare(kit::ViewController& screen);

    // The header's title, "Arial-BoldMT" 18, centred.
    static std::shared_ptr<kit::Label> title(kit::View& parent, const std::string& text, kit::Color color);
    // The back arrow at the header's left.
    static std::shared_ptr<kit::Button> backButton(kit::View& parent, kit::Control::Action action);
    // The logo under the header.
    static void logo(kit::View& parent);
    // A white translucent strip across the view, kStripHeight high.
    static void strip(kit::View& parent, double y, double alpha = kStripAlpha);
    // A field of the strips: "CourierNewPSMT" 16 centred both ways, no autocorrection, the done key.
    static std::shared_ptr<kit::TextField> field(kit::View& parent, kit::Rect frame,
                                                 const std::string& placeholder, kit::Color textColor);
    // A clear button over a field that cannot be edited, or over a picture.
    static std::shared_ptr<kit::Button> invisibleButton(kit::View& parent, kit::Rect frame, int tag,
                                                        kit::Control::Action action);
    // The wide button ending the form: "Arial-BoldMT" 18, white on blue, corner radius 6.
    static std::shared_ptr<kit::Button> finalButton(kit::View& parent, kit::Rect frame,
                                                    const std::string& title, kit::Control::Action action);
};

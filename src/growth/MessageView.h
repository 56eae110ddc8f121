#pragma once

#include "kit/Image.h"
#include "kit/View.h"

#include <string>
#include <vector>

// A comment's or reply's text drawn piece by piece: plain pieces character by character in the system
// font of size 16, face codes as their pictures (from the stored face map), wrapping as FaceText
// describes. In `show` it lists its pieces in order.
class MessageView : public kit::View {
public:
    // One character or face where the drawing puts it; a face has its picture.
    struct Placement {
        std::string text;
        kit::ImagePtr face;
        kit::Rect box;
    };

    // The first message view of a runtime gives the renderer its painter.
    explicit MessageView(kit::Rect frame);

    // Appends the pieces to those drawn.
    void showMessage(const std::vector<std::string>& pieces);

    // Where each character and face goes, in drawing order.
    std::vector<Placement> placements() const;

    std::string kindName() const override { return "MessageView"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;

private:
    std::vector<std::string> m_data;
};

/*
 * Lays out and paints a message made of text pieces and face codes. showMessage appends pieces to
 * m_data, and placements walks them left to right from FaceText's top-left corner. A face code
 * with a picture in the stored map becomes a square picture, and every other piece is placed
 * character by character at its measured width. A new line starts when the pen has passed the line
 * end. The painter that the first constructed view registers draws these placements: pictures as
 * images, characters as black top-aligned text.
 */
#include "growth/MessageView.h"

#include "growth/FaceMap.h"
#include "growth/FaceText.h"
#include "kit/Canvas.h"
#include "kit/Runtime.h"
#include "kit/TextLayout.h"
#include "kit/TextMeasurer.h"
#include "kit/TextRange.h"
#include "kit/ViewPainters.h"

namespace {

void paintMessageView(const MessageView& view, kit::Canvas& canvas) {
    const kit::TextStyle style{kit::Font::systemFont(FaceText::kFontSize)};
    for (const auto& placement : view.placements()) {
        if (placement.face)
            canvas.drawImage(*placement.face, placement.box);
        else
            canvas.drawText(placement.text, style, kit::Color::black(), placement.box,
                            kit::Canvas::TextPlacement::Top);
    }
}

} // namespace

// The painter registry is shared, so later views find the painter already there and do not add it
// again.
MessageView::MessageView(kit::Rect frame) : kit::View(frame) {
    auto& painters = kit::ViewPainters::shared();
    if (!painters.has<MessageView>())
        painters.add<MessageView>(paintMessageView);
}

void MessageView::showMessage(const std::vector<std::string>& pieces) {
    m_data.insert(m_data.end(), pieces.begin(), pieces.end());
}

std::vector<MessageView::Placement> MessageView::placements() const {
    std::vector<Placement> placed;
    if (m_data.empty())
        return placed;
    const FaceMap faces = FaceMap::stored();
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    const kit::Font font = kit::Font::systemFont(FaceText::kFontSize);
    double upX = FaceText::kLeft;
    double upY = FaceText::kTop;
    // Wrapping returns to the left margin one line height down. The check runs before placing, so
    // an item starting just inside the line end stays on that line and may overhang it.
    const auto newLine = [&] {
        upX = FaceText::kLeft;
        upY += FaceText::kLineHeight;
    };
    for (const auto& piece : m_data) {
        // A code with no picture in the stored map falls through and is laid out as plain
        // characters.
        if (FaceText::isCode(piece)) {
            if (auto picture = faces.picture(piece)) {
                if (upX > FaceText::kDrawnFaceLineEnd)
                    newLine();
                placed.push_back({piece, picture, {upX, upY, FaceText::kFaceWidth, FaceText::kFaceWidth}});
                upX += FaceText::kFaceWidth;
                continue;
            }
        }
        for (const auto& character : kit::textCharacters(piece)) {
            const std::string text(character.bytes);
            const double width = measurer.sizeOf(text, font, FaceText::kCharacterBox.width).width;
            if (upX > FaceText::kTextLineEnd)
                newLine();
            // Each character box spans the view's whole height; with the Top placement the text is
            // drawn from the box's top.
            placed.push_back({text, nullptr, {upX, upY, width, bounds().height}});
            upX += width;
        }
    }
    return placed;
}

void MessageView::describeDetails(std::vector<std::string>& details) const {
    View::describeDetails(details);
    for (const auto& piece : m_data)
        details.push_back(kit::quoted(piece));
}

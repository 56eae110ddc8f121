/*
 * Sizes a voice bubble by measuring a run of repeated characters, pads it by 15 on each side and
 * places it by sender.
 */
#include "chat/YinCellFrameModel.h"

#include <algorithm>

std::string YinCellFrameModel::bubbleText(unsigned length) {
    // A length of 3 measures 4 characters; 60 or more measures 61.
    const unsigned count = length >= kMaxBubbleCharacters ? kMaxBubbleCharacters : length + 1;
    std::string text;
    for (unsigned i = 0; i < count; ++i)
        text += "好";
    return text;
}

kit::Rect YinCellFrameModel::bubbleFrame(kit::Size nameSize) {
    const kit::Size voice = measureWrapped(bubbleText(message()->length));
    const double width = voice.width + 30;
    const double height = voice.height + 30;
    if (message()->isOwn())
        return {screenWidth() - (width + 60), iconFrame().minY() + 5, width, height};
    return {60, otherNameFrame(nameSize).maxY() + 5, width, height};
}

/*
 * A text bubble is the wrapped text plus 30 points each way. For example, text measuring 100 by 40
 * makes a bubble 130 by 70. An own bubble sits 5 points left of the avatar, level with its top;
 * another's sits 5 points right of the avatar, under the sender's name.
 */
#include "chat/TxtCellFrameModel.h"

kit::Rect TxtCellFrameModel::bubbleFrame(kit::Size nameSize) {
    const kit::Size text = measureWrapped(message()->messageTxt);
    const double width = text.width + 30;
    const double height = text.height + 30;
    if (message()->isOwn())
        return {iconFrame().minX() - 5 - width, iconFrame().minY(), width, height};
    return {iconFrame().maxX() + 5, otherNameFrame(nameSize).maxY(), width, height};
}

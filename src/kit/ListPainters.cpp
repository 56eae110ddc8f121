/*
 * Paints a table view cell: a grey fill while selected, a drawn accessory when no accessory view
 * is set, and a separator when the cell's superview is a table with single-line separators. The
 * accessory shapes are stroked inside the cell's accessory frame and centred on its middle.
 */
#include "kit/Canvas.h"
#include "kit/KitPainters.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/ViewPainters.h"

namespace kit {

namespace {

const Color kSelectedCell = Color::rgb(217, 217, 217);
const Color kAccessoryGrey = Color::rgb(199, 199, 204);

void drawAccessory(const TableViewCell& cell, Canvas& canvas) {
    const Rect frame = cell.accessoryFrame();
    // An empty accessory frame draws nothing, whatever the accessory type.
    if (frame.isEmpty())
        return;
    const Point middle{frame.midX(), frame.midY()};
    switch (cell.accessoryType()) {
    case TableViewCell::AccessoryType::DisclosureIndicator:
        // Two lines meeting at the frame's right edge, 6 points above and below the middle, form
        // the chevron.
        canvas.line({frame.minX() + 1, middle.y - 6}, {frame.maxX() - 1, middle.y}, kAccessoryGrey, 2);
        canvas.line({frame.maxX() - 1, middle.y}, {frame.minX() + 1, middle.y + 6}, kAccessoryGrey, 2);
        break;
    case TableViewCell::AccessoryType::Checkmark:
        // A short stroke down to a point 40% across near the bottom, then a long one up to the top
        // right.
        canvas.line({frame.minX() + 1, middle.y}, {frame.minX() + frame.width * 0.4, frame.maxY() - 2},
                    defaultTintColor(), 2);
        canvas.line({frame.minX() + frame.width * 0.4, frame.maxY() - 2},
                    {frame.maxX() - 1, frame.minY() + 2}, defaultTintColor(), 2);
        break;
    case TableViewCell::AccessoryType::DetailButton:
    case TableViewCell::AccessoryType::DetailDisclosureButton:
        // Both detail types are drawn alike: a circle with a stem and a dot above it.
        canvas.strokeEllipse(frame, defaultTintColor(), 1);
        canvas.line({middle.x, middle.y - 2}, {middle.x, middle.y + 5}, defaultTintColor(), 1.5);
        canvas.fillEllipse({middle.x - 1, middle.y - 5.5, 2, 2}, defaultTintColor());
        break;
    case TableViewCell::AccessoryType::None:
        break;
    }
}

// The cell's selection, its accessory when it has no accessory view, and the table's separator
// under it (inset at the left as the framework does).
void paintTableViewCell(const TableViewCell& cell, Canvas& canvas) {
    const Rect box{0, 0, cell.bounds().width, cell.bounds().height};
    if (cell.isSelected() && cell.selectionStyle() != TableViewCell::SelectionStyle::None)
        canvas.fill(box, kSelectedCell);
    if (!cell.accessoryView())
        drawAccessory(cell, canvas);
    // Only a cell whose superview is a TableView gets a separator.
    const auto* table = dynamic_cast<const TableView*>(cell.superview());
    if (table && table->separatorStyle() == TableView::SeparatorStyle::SingleLine)
        canvas.line({TableViewCell::kMargin, box.maxY() - 0.25}, {box.maxX(), box.maxY() - 0.25},
                    table->separatorColor(), 0.5);
}

} // namespace

void addListPainters(ViewPainters& painters) {
    painters.add<TableViewCell>(paintTableViewCell);
}

} // namespace kit

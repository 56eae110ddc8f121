#pragma once

#include "kit/Geometry.h"
#include "kit/TableView.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>

namespace kit {
class Label;
class TableViewCell;
} // namespace kit

// What the settings screens share: their background, their grouped tables and titled rows, the footnote and
// the swipe back.
struct SettingsLook {
    static kit::Color background() { return kit::Color::rgb(249, 249, 249); }
    // The on-colour of switches and the colour of filled buttons.
    static kit::Color accent() { return kit::Color::rgb(11, 200, 240); }
    // A grouped table on the screens' background, single-line separators in rgb(180,180,180) at 0.8.
    static std::shared_ptr<kit::TableView> groupedTable(kit::Rect frame);
    // The screen's list: a grouped table under the navigation bar that does not bounce, fed and told by
    // the screen, added to its view.
    static std::shared_ptr<kit::TableView> addListTable(kit::View& view, kit::TableViewDataSource& dataSource,
                                                        kit::TableViewDelegate& delegate);
    // (0, 0, screen width, screen height − 64): a table under the navigation bar.
    static kit::Rect tableFrameBelowBar();
    // The tip near the foot of a list screen: the "ic_tips" image and the text beside it.
    static void addFootnote(kit::View& view, const std::string& text);
    // A white row that greys when tapped, its title on the left in black 16-point type.
    static std::shared_ptr<kit::TableViewCell> titledCell(const std::string& title);
    // A row's value: grey 13-point type, right-aligned in the frame, with the tag.
    static std::shared_ptr<kit::Label> valueLabel(kit::Rect frame, const std::string& text, int tag);
    // A right swipe on the screen's view pops it.
    static void swipeBack(kit::ViewController& screen);
    // The table forgets its screen, which is its data source and delegate and is going away.
    static void releaseTable(kit::TableView* table);
};

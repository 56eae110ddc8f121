#pragma once

#include "kit/Geometry.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"

#include <memory>
#include <string>

// The look of the account screens' tables: a grouped list on the screen's light background with thin
// grey separators, no bounce and no scroll indicator, and white rows kRowHeight high whose title stands at
// the left.
class AccountTable {
public:
    static constexpr double kRowHeight = 60;

    // The table filling the screen's view below the bar, less `bottomRoom`.
    static std::shared_ptr<kit::TableView> grouped(double bottomRoom = 0);
    // A white row with grey selection and, when the title is not empty, its title label.
    static std::shared_ptr<kit::TableViewCell> cell(const std::string& title);
    // The grey value of a row titled `title`, right-aligned on one line ending at `right`: it starts after
    // the title's text, so that a long value is cut there rather than drawn over the title or wrapped.
    static std::shared_ptr<kit::Label> value(kit::TableViewCell& cell, const std::string& title,
                                             const std::string& text, double right, int tag);
    // A round head image of a row: the bundle's "avatar_boy" until the web image of the server-relative
    // path arrives (no download for an empty path).
    static std::shared_ptr<kit::ImageView> headImage(kit::Rect frame, const std::string& serverPath);
    // The same pictures in a head image made already.
    static void showHeadImage(const std::shared_ptr<kit::ImageView>& image, const std::string& serverPath);
};

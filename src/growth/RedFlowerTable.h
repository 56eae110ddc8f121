#pragma once

#include "kit/TableView.h"

#include <memory>

// The plain history and target tables of the red-flower screens: light grey, clear single-line
// separators, no bouncing, rows 60 points high.
class RedFlowerTable {
public:
    static std::shared_ptr<kit::TableView> make(kit::Rect frame);
};

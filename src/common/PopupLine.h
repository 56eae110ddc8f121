#pragma once

#include "kit/View.h"

// The thin black rule across a pop-up card, 270 points wide.
class PopupLine {
public:
    static void add(kit::View& parent, double y);
};

#pragma once

#include "kit/View.h"

#include <string>
#include <vector>

// What is on screen, as the shell shows it and looks for targets: the key window with everything in it
// (the bar, the screen, presented screens, pop-ups, alerts and sheets), then any alert or sheet shown
// while there was no window to show it in, then what the keyboard shows in its place (a face board) and
// the keyboard when it is up.
class ScreenOutline {
public:
    // The trees a person sees, backmost first, laid out. Throws ShellError when nothing is on screen.
    static std::vector<kit::ViewPtr> roots();
    // Their outlines (kit::View::outline), one view a line, and a line for the keyboard while it is up.
    static std::string text();
};

#pragma once

#include "kit/Geometry.h"
#include "kit/Json.h"

#include <string>

class UpdateScrollView;

// What a paged grid asks of the screen that fills it.
class scrollviewDelegate {
public:
    virtual ~scrollviewDelegate() = default;

    // Builds the view of the item at `index` of `array` and adds it to the grid at its place.
    virtual void InstanceDelegate(UpdateScrollView& scrollView, const kit::Json& array,
                                  const std::string& type, kit::Size unit, int showCount, int rowCount,
                                  int index) = 0;
    // The grid stopped moving on page `page` (content offset x ÷ frame width).
    virtual void scrollViewDidEndDecelerating(unsigned /*page*/, UpdateScrollView& /*scrollView*/) {}
    // Loads data for a grid that holds `count` items; the whole new list comes back through AddingArray.
    virtual void AgainDownload(int count) = 0;
};

#pragma once

#include "kit/View.h"

#include <optional>
#include <string>

namespace kit {

class PickerView;

// What a picker view asks about its wheels' look and tells about a person's choice. Held as a plain
// pointer like the data source. Every method is optional: std::nullopt means the picker's default.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual std::optional<double> widthForComponent(PickerView&, int /*component*/) { return std::nullopt; }
    virtual std::optional<double> rowHeightForComponent(PickerView&, int /*component*/) {
        return std::nullopt;
    }
    // A row is shown by the view this returns (reusingView is a row view of the same component that
    // scrolled away, or nullptr) or, when it returns nullptr, by the title.
    virtual ViewPtr viewForRow(PickerView&, int /*row*/, int /*component*/, ViewPtr /*reusingView*/) {
        return nullptr;
    }
    virtual std::optional<std::string> titleForRow(PickerView&, int /*row*/, int /*component*/) {
        return std::nullopt;
    }
    // A person turned a wheel and it came to rest on the row.
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

} // namespace kit

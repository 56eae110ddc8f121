#pragma once

namespace kit {

class PickerView;

// How many wheels (components) a picker view has and how many rows each holds. Held as a plain
// pointer; its owner clears it or outlives the picker.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;

    virtual int numberOfComponents(PickerView&) = 0;
    virtual int numberOfRows(PickerView&, int component) = 0;
};

} // namespace kit

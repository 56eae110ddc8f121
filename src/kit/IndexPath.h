#pragma once

#include <compare>
#include <string>

namespace kit {

// A row of a table: its section and its row within the section, ordered section first.
struct IndexPath {
    int section = 0;
    int row = 0;

    // In the framework's argument order.
    static IndexPath forRow(int row, int section) { return {section, row}; }

    auto operator<=>(const IndexPath&) const = default;

    // "[1,3]": section 1, row 3.
    std::string describe() const { return "[" + std::to_string(section) + "," + std::to_string(row) + "]"; }
};

} // namespace kit

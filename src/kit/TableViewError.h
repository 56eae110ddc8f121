#pragma once

#include <stdexcept>

namespace kit {

// A table view was told something its data source contradicts (a row count that does not match an
// insertion or deletion, a row that does not exist, no cell for a row). The table is consistent with
// its data source again when this is thrown.
class TableViewError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace kit

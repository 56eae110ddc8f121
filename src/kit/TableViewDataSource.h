#pragma once

#include "kit/IndexPath.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

class TableView;
class TableViewCell;

enum class TableViewCellEditingStyle { None, Delete };

// What a table view asks about its content. The table holds it as a plain pointer; its owner (usually
// the screen that owns the table) clears it or outlives the table. Methods with a body are optional.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    // Asked only for rows that come into view; may return a cell from dequeueReusableCell.
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) = 0;

    virtual std::optional<std::string> titleForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, int /*section*/) { return std::nullopt; }

    // A row can be swiped to delete only when this says so; commitEditingStyle then receives the
    // delete, and the data source removes the row from its data and calls deleteRows.
    virtual bool canEditRow(TableView&, const IndexPath&) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

} // namespace kit

#pragma once

#include "kit/IndexPath.h"
#include "kit/ScrollViewDelegate.h"

#include <optional>

namespace kit {

class TableView;

// What a table view asks about its layout and tells about selection, besides the scroll view's
// callbacks. Held as a plain pointer like the data source. Every method is optional: a height of
// std::nullopt means the table's own default, a header or footer view of nullptr means the title's.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, int /*section*/) { return std::nullopt; }
    virtual ViewPtr viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual ViewPtr viewForFooter(TableView&, int /*section*/) { return nullptr; }

    // A tap on a row: the row to select instead (the same by default), or std::nullopt to refuse.
    virtual std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
};

} // namespace kit

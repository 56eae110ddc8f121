/*
 * A test sets the public fields that hold the answers, and every call appends an entry to calls,
 * so the order in which the table asked can be checked. Row counts live in rows, one entry per
 * section; commitEditingStyle lowers a count before telling the table to delete the row, keeping
 * what the table rereads in step with the deletion. Cells are dequeued under the identifier Cell
 * and created only when none is waiting.
 */
#pragma once

#include "kit/Label.h"
#include "kit/TableView.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

// A table's data source and delegate that answers from plain data and writes down every question and
// callback ("rows 0", "height [0,2]", "cell [0,3] reused", "didSelect [0,1]"), so that a test can hold
// what a table asked against what the framework asks.
class RecordingTableSource : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RecordingTableSource(std::vector<int> rowsPerSection) : rows(std::move(rowsPerSection)) {}

    // One entry per section; numberOfRows reads it with at(), so a section past the end throws
    // std::out_of_range.
    std::vector<int> rows;
    // heightForRow answers these, or defers to the table's rowHeight when unset.
    std::optional<double> rowHeight = 44;
    // Heights for single rows that win over rowHeight for their index path.
    std::map<kit::IndexPath, double> rowHeights;
    // Returned as they stand by heightForHeader and heightForFooter; unset gives nullopt.
    std::optional<double> headerHeight;
    std::optional<double> footerHeight;
    // Titles by section; a section with no entry answers nullopt.
    std::map<int, std::string> headerTitles;
    std::map<int, std::string> footerTitles;
    // Views by section; a section with no entry answers nullptr.
    std::map<int, kit::ViewPtr> headerViews;
    // canEditRow gives this same answer for every row.
    bool editable = false;
    // willSelectRow answers this when set, else the tapped row.
    std::function<std::optional<kit::IndexPath>(const kit::IndexPath&)> redirectSelection;
    // commitEditingStyle removes the row from `rows` and tells the table, as a screen does.
    bool deletesOnCommit = true;

    std::vector<std::string> calls;
    // Returns the calls so far and empties the list, so each check sees only what followed the
    // previous one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    int numberOfSections(kit::TableView&) override {
        calls.push_back("sections");
        return static_cast<int>(rows.size());
    }
    int numberOfRows(kit::TableView&, int section) override {
        calls.push_back("rows " + std::to_string(section));
        return rows.at(static_cast<std::size_t>(section));
    }
    kit::TableViewCellPtr cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override {
        auto cell = table.dequeueReusableCell("Cell");
        // Logged after dequeuing, so the entry tells a reused cell from a new one.
        calls.push_back("cell " + indexPath.describe() + (cell ? " reused" : ""));
        if (!cell)
            cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "Cell");
        // Set on every call, so a reused cell never keeps another row's text.
        cell->textLabel().setText("row " + indexPath.describe());
        return cell;
    }
    std::optional<std::string> titleForHeader(kit::TableView&, int section) override {
        calls.push_back("headerTitle " + std::to_string(section));
        return find(headerTitles, section);
    }
    std::optional<std::string> titleForFooter(kit::TableView&, int section) override {
        calls.push_back("footerTitle " + std::to_string(section));
        return find(footerTitles, section);
    }
    bool canEditRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        calls.push_back("canEdit " + indexPath.describe());
        return editable;
    }
    void commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle,
                            const kit::IndexPath& indexPath) override {
        calls.push_back("commit " + indexPath.describe());
        // With deletesOnCommit false the commit is only logged; rows and the table are left alone.
        if (!deletesOnCommit)
            return;
        // The count drops before deleteRows, so if the table asks for the section's rows again it
        // finds one fewer; at() throws for a section that does not exist.
        --rows.at(static_cast<std::size_t>(indexPath.section));
        table.deleteRows({indexPath});
    }

    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        calls.push_back("height " + indexPath.describe());
        if (auto it = rowHeights.find(indexPath); it != rowHeights.end())
            return it->second;
        return rowHeight;
    }
    std::optional<double> heightForHeader(kit::TableView&, int section) override {
        calls.push_back("headerHeight " + std::to_string(section));
        return headerHeight;
    }
    std::optional<double> heightForFooter(kit::TableView&, int section) override {
        calls.push_back("footerHeight " + std::to_string(section));
        return footerHeight;
    }
    kit::ViewPtr viewForHeader(kit::TableView&, int section) override {
        calls.push_back("headerView " + std::to_string(section));
        auto it = headerViews.find(section);
        return it == headerViews.end() ? nullptr : it->second;
    }
    std::optional<kit::IndexPath> willSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        calls.push_back("willSelect " + indexPath.describe());
        return redirectSelection ? redirectSelection(indexPath) : indexPath;
    }
    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        calls.push_back("didSelect " + indexPath.describe());
    }
    void didDeselectRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        calls.push_back("didDeselect " + indexPath.describe());
    }

private:
    static std::optional<std::string> find(const std::map<int, std::string>& titles, int section) {
        auto it = titles.find(section);
        // Copies the title into the optional; a section without a title gives nullopt.
        return it == titles.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

} // namespace support

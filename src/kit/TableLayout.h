#pragma once

#include "kit/IndexPath.h"

#include <optional>
#include <vector>

namespace kit {

// Where each part of a table lies along its height, top to bottom: the table header, then for every
// section its header, its rows and its footer, then the table footer. Plain arithmetic over the
// heights the table collected; it asks nobody anything.
class TableLayout {
public:
    struct Section {
        double headerHeight = 0;
        std::vector<double> rowHeights;
        double footerHeight = 0;
    };

    void setTableHeaderHeight(double height);
    void setTableFooterHeight(double height);
    void setSections(std::vector<Section> sections);

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRows(int section) const;
    bool contains(const IndexPath& indexPath) const;

    double rowTop(const IndexPath& indexPath) const;
    double rowHeight(const IndexPath& indexPath) const;
    double headerTop(int section) const;
    double headerHeight(int section) const;
    double footerTop(int section) const;
    double footerHeight(int section) const;
    double tableFooterTop() const;
    double contentHeight() const;

    // The row that covers the height y, if any.
    std::optional<IndexPath> rowAt(double y) const;
    // Rows and sections that have some height between top and bottom, in order.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;
    std::vector<int> sectionsBetween(double top, double bottom) const;

private:
    struct Placed {
        double top = 0;
        std::vector<double> rowTops; // one more than rows: the last is where the footer starts
        double bottom = 0;
    };
    void place();

    double m_tableHeaderHeight = 0;
    double m_tableFooterHeight = 0;
    std::vector<Section> m_sections;
    std::vector<Placed> m_placed;
};

} // namespace kit

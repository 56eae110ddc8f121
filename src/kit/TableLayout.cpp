/*
 * Turns collected heights into the top of each section, row and footer, stacked from the table
 * header down. The setters that change where the stack starts, or what it holds, call place to
 * rebuild m_placed. setTableFooterHeight does not, because the table footer lies after every
 * placed part and only contentHeight reads it. Each section's rowTops holds one more entry than it
 * has rows, the last being the footer's top. rowAt and rowsBetween binary-search these ascending
 * tops.
 */
#include "kit/TableLayout.h"

#include <algorithm>

namespace kit {

void TableLayout::setTableHeaderHeight(double height) {
    m_tableHeaderHeight = height;
    place();
}

void TableLayout::setTableFooterHeight(double height) {
    m_tableFooterHeight = height;
}

void TableLayout::setSections(std::vector<Section> sections) {
    m_sections = std::move(sections);
    place();
}

void TableLayout::place() {
    // Replaces every entry, so nothing is left over from an earlier, longer list of sections.
    m_placed.assign(m_sections.size(), {});
    double y = m_tableHeaderHeight;
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const Section& section = m_sections[s];
        Placed& placed = m_placed[s];
        placed.top = y;
        y += section.headerHeight;
        placed.rowTops.reserve(section.rowHeights.size() + 1);
        for (double height : section.rowHeights) {
            placed.rowTops.push_back(y);
            y += height;
        }
        // Example: header 40 at y 100 with rows 44 and 30 gives rowTops 140, 184 and 214; the
        // footer starts at 214.
        placed.rowTops.push_back(y);
        y += section.footerHeight;
        placed.bottom = y;
    }
}

int TableLayout::numberOfRows(int section) const {
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(m_sections[static_cast<std::size_t>(section)].rowHeights.size());
}

bool TableLayout::contains(const IndexPath& indexPath) const {
    // An invalid section has zero rows, so every row in it fails.
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

double TableLayout::rowTop(const IndexPath& indexPath) const {
    // at() throws std::out_of_range for a section or row outside the layout.
    return m_placed.at(static_cast<std::size_t>(indexPath.section))
        .rowTops.at(static_cast<std::size_t>(indexPath.row));
}

double TableLayout::rowHeight(const IndexPath& indexPath) const {
    return m_sections.at(static_cast<std::size_t>(indexPath.section))
        .rowHeights.at(static_cast<std::size_t>(indexPath.row));
}

double TableLayout::headerTop(int section) const {
    return m_placed.at(static_cast<std::size_t>(section)).top;
}

double TableLayout::headerHeight(int section) const {
    return m_sections.at(static_cast<std::size_t>(section)).headerHeight;
}

double TableLayout::footerTop(int section) const {
    // The extra last entry is the footer's top, even for a section with no rows.
    return m_placed.at(static_cast<std::size_t>(section)).rowTops.back();
}

double TableLayout::footerHeight(int section) const {
    return m_sections.at(static_cast<std::size_t>(section)).footerHeight;
}

double TableLayout::tableFooterTop() const {
    // With no sections, the table footer follows the table header directly.
    return m_placed.empty() ? m_tableHeaderHeight : m_placed.back().bottom;
}

double TableLayout::contentHeight() const {
    return tableFooterTop() + m_tableFooterHeight;
}

std::vector<int> TableLayout::sectionsBetween(double top, double bottom) const {
    std::vector<int> found;
    for (std::size_t s = 0; s < m_placed.size(); ++s)
        if (m_placed[s].top < bottom && m_placed[s].bottom > top)
            found.push_back(static_cast<int>(s));
    return found;
}

std::optional<IndexPath> TableLayout::rowAt(double y) const {
    for (std::size_t section = 0; section < m_placed.size(); ++section) {
        const auto& tops = m_placed[section].rowTops;
        // Skips sections whose rows don't cover y, including those with no rows, where front
        // equals back.
        if (y < tops.front() || y >= tops.back())
            continue;
        // upper_bound finds the first top above y, and the row is the one before it: with tops
        // 140, 184, 214, y 184 gives row 1. Zero-height rows repeat a top and are stepped over.
        const auto row = std::upper_bound(tops.begin(), tops.end(), y) - tops.begin() - 1;
        return IndexPath{static_cast<int>(section), static_cast<int>(row)};
    }
    return std::nullopt;
}

std::vector<IndexPath> TableLayout::rowsBetween(double top, double bottom) const {
    std::vector<IndexPath> found;
    for (int section : sectionsBetween(top, bottom)) {
        const auto& tops = m_placed[static_cast<std::size_t>(section)].rowTops;
        const auto& heights = m_sections[static_cast<std::size_t>(section)].rowHeights;
        // The first row that ends below `top`: rows before it end at or above it.
        auto first = std::upper_bound(tops.begin() + 1, tops.end(), top);
        // Example: with tops 140, 184, 214 and top 184, the search lands on 214, so row 1 is the
        // first row returned. The loop stops at the first row that starts at or below bottom.
        for (auto row = static_cast<std::size_t>(first - tops.begin() - 1);
             row < heights.size() && tops[row] < bottom; ++row)
            if (heights[row] > 0)
                found.push_back({section, static_cast<int>(row)});
    }
    return found;
}

} // namespace kit

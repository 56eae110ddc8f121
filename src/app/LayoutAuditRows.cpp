/*
 * Finds, in each table view, two visible rows whose texts hold different words but read alike once
 * cut, and reports it. rowsOf gathers each row's texts in drawing order. checkTable compares every
 * pair of rows and stops at the first such pair, so a table gets at most one report.
 */
#include "app/LayoutAuditRows.h"

#include "app/LayoutAuditText.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"

#include <vector>

namespace {

// The texts of one row in drawing order: what they hold and what a person reads of them.
struct RowTexts {
    const kit::View* row = nullptr;
    // views, held and read grow together: entry i of each is the same text.
    std::vector<const kit::View*> views;
    std::vector<std::string> held;
    std::vector<std::string> read;
};

std::vector<RowTexts> rowsOf(const LayoutAuditScene& scene, const kit::TableView& table) {
    const kit::TextMeasurer& measurer = kit::Runtime::current().textMeasurer();
    std::vector<RowTexts> rows;
    // Relies on drawing order, where a row comes before its descendants, so each text joins the
    // row placed last. Texts outside that row's subtree are skipped.
    for (const auto& placed : scene.views()) {
        const kit::View* row = placed.view;
        if (dynamic_cast<const kit::TableViewCell*>(row) && row->superview() == &table &&
            !placed.visible.isEmpty())
            rows.push_back({row, {}, {}, {}});
        else if (!rows.empty() && row->isDescendantOf(rows.back().row) && !placed.visible.isEmpty())
            if (auto text = LayoutAuditText::of(placed, measurer)) {
                rows.back().views.push_back(row);
                rows.back().held.push_back(text->text);
                rows.back().read.push_back(text->shown(measurer));
            }
    }
    return rows;
}

// The first text at the same place in both rows that holds different words but reads the same.
const kit::View* cutDifference(const RowTexts& a, const RowTexts& b) {
    // Rows with a different number of texts are not compared place by place.
    if (a.held.size() != b.held.size())
        return nullptr;
    for (std::size_t i = 0; i < a.held.size(); ++i)
        if (a.held[i] != b.held[i] && a.read[i] == b.read[i])
            return a.views[i];
    return nullptr;
}

void checkTable(const LayoutAuditScene& scene, const kit::TableView& table) {
    const auto rows = rowsOf(scene, table);
    // Every pair is compared: 10 rows give 45 comparisons.
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            if (const kit::View* text = cutDifference(rows[a], rows[b])) {
                scene.report("rows read the same: " + text->describe() + " and the text at its place in " +
                             rows[b].row->describe() + " differ only in what is cut off, in " +
                             table.describe());
                // One report per table is enough; the rest of the pairs are not compared.
                return;
            }
}

} // namespace

void LayoutAuditRows::check(const LayoutAuditScene& scene) {
    for (const auto& placed : scene.views())
        if (const auto* table = dynamic_cast<const kit::TableView*>(placed.view))
            checkTable(scene, *table);
}

/*
 * Works out, then carries out, what a tap on a found match reaches, without sending touches.
 * reaching fills one route: a segment or bar item needs nothing more, and a picker row looks
 * upward for its picker. Otherwise reaching walks out through superviews, stopping at the first
 * control and otherwise keeping the first table row and the nearest enabled tap recogniser.
 * perform tries the routes in a fixed order (bar item, segment, picker, control, recogniser, row)
 * and throws ShellError when the chosen target takes no touch.
 */
#include "app/FingerTap.h"

#include "app/ShellError.h"
#include "kit/SegmentedControl.h"
#include "kit/TextInput.h"

#include <tuple>
#include <utility>

namespace {

// The view and everything around it take touches.
bool interactive(const kit::View& view) {
    // One ancestor with interaction off blocks the touch for everything inside it.
    for (const kit::View* outer = &view; outer; outer = outer->superview())
        if (!outer->isUserInteractionEnabled())
            return false;
    return true;
}

std::shared_ptr<kit::TapGestureRecognizer> enabledTapRecognizer(const kit::View& view) {
    if (!interactive(view))
        return nullptr;
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto tap = std::dynamic_pointer_cast<kit::TapGestureRecognizer>(recognizer);
            tap && tap->isEnabled())
            return tap;
    return nullptr;
}

} // namespace

std::optional<std::pair<std::shared_ptr<kit::TableView>, kit::IndexPath>>
FingerTap::tableRow(kit::View& view) {
    // Only a direct subview of a TableView that the table gives an index path counts as its row.
    auto* cell = dynamic_cast<kit::TableViewCell*>(&view);
    auto* table = cell ? dynamic_cast<kit::TableView*>(cell->superview()) : nullptr;
    if (!table)
        return std::nullopt;
    const auto row = table->indexPathForCell(*cell);
    if (!row)
        return std::nullopt;
    return std::pair{std::static_pointer_cast<kit::TableView>(table->shared_from_this()), *row};
}

std::optional<FingerTap> FingerTap::reaching(const TargetFinder::Match& match) {
    FingerTap tap(match);
    if (match.segment >= 0 || match.barItem)
        return tap;
    if (match.pickerRow) {
        // Stops at the nearest picker; with none, every route stays empty and perform returns no
        // lines.
        for (kit::View* view = match.view.get(); view && !tap.m_picker; view = view->superview())
            if (auto* picker = dynamic_cast<kit::PickerView*>(view))
                tap.m_picker = std::static_pointer_cast<kit::PickerView>(picker->shared_from_this());
        return tap;
    }
    for (kit::View* view = match.view.get(); view; view = view->superview()) {
        // Below a row, only recognisers still count.
        if (!tap.m_table) {
            // The first control returns at once, before recognisers on it or above it are looked
            // at, so the control's own action wins.
            if (auto control = std::dynamic_pointer_cast<kit::Control>(view->shared_from_this())) {
                tap.m_control = control;
                return tap;
            }
            // Only the first cell on the way out is kept, because this block is skipped once
            // m_table is set.
            if (auto row = tableRow(*view))
                std::tie(tap.m_table, tap.m_row) = *row;
        }
        if (!tap.m_recognizer)
            tap.m_recognizer = enabledTapRecognizer(*view);
    }
    if (!tap.m_recognizer && !tap.m_table)
        return std::nullopt;
    return tap;
}

std::vector<std::string> FingerTap::perform() {
    if (const auto& item = m_match.barItem) {
        if (!item->isEnabled())
            throw ShellError(item->describe() + " is disabled");
        item->sendAction();
        return {"tapped " + item->describe()};
    }
    if (m_match.segment >= 0) {
        auto segmented = std::static_pointer_cast<kit::SegmentedControl>(m_match.view);
        if (!segmented->acceptsTouches())
            throw ShellError(segmented->describe() + " takes no touch");
        const std::string line =
            "tapped segment " + std::to_string(m_match.segment) + " of " + segmented->describe();
        segmented->tapSegment(m_match.segment);
        return {line};
    }
    if (m_picker) {
        if (!interactive(*m_picker))
            throw ShellError(m_picker->describe() + " takes no touch");
        // pickerRow unpacks as component then row, while userSelectRow takes the row first.
        const auto [component, row] = *m_match.pickerRow;
        m_picker->userSelectRow(row, component);
        return {"selected row " + std::to_string(row) + " of component " + std::to_string(component) + ": " +
                m_picker->describe()};
    }
    if (m_control)
        return {tapControl()};
    std::vector<std::string> lines;
    if (m_recognizer) {
        lines.push_back("tapped " + m_recognizer->view()->describe());
        // Sends as many taps as the recogniser requires, so a double-tap recogniser fires from one
        // command.
        m_recognizer->tap(m_recognizer->numberOfTapsRequired());
        // A recogniser that cancels touches in its view keeps the row under it from being
        // selected; otherwise both lines come back, recogniser first.
        if (m_recognizer->cancelsTouchesInView())
            return lines;
    }
    if (m_table) {
        lines.push_back("tapped row " + m_row.describe() + " of " + m_table->describe());
        m_table->selectRow(m_row);
    }
    return lines;
}

std::string FingerTap::tapControl() {
    if (!m_control->acceptsTouches())
        throw ShellError(m_control->describe() + " takes no touch");
    if (std::dynamic_pointer_cast<kit::SegmentedControl>(m_control))
        throw ShellError(m_control->describe() + " has segments: tap one by its title");
    const std::string line = "tapped " + m_control->describe();
    // A text input is made first responder rather than tapped; one already editing is left as it
    // is.
    if (auto input = std::dynamic_pointer_cast<kit::TextInput>(m_control)) {
        if (!input->isEditing() && !input->becomeFirstResponder())
            throw ShellError(input->describe() + " did not start editing");
    } else {
        m_control->tap();
    }
    return line;
}

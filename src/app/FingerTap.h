#pragma once

#include "app/TargetFinder.h"
#include "kit/Control.h"
#include "kit/IndexPath.h"
#include "kit/PickerView.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a finger's tap on a found view reaches, routed as the framework routes it. A segment, a bar item
// or a wheel's row that was found takes the tap itself (the row is selected). Otherwise, going out from the
// view, the nearest control takes it, and recognisers above a control do not fire (the control's own action
// wins); with no control, the nearest enabled tap recogniser fires, and a table row under it is selected as
// well unless the recogniser cancels touches in its view.
class FingerTap {
public:
    // nullopt when nothing in or around the view takes a tap.
    static std::optional<FingerTap> reaching(const TargetFinder::Match& match);

    // The table and row a view shows when it is a cell in a table.
    static std::optional<std::pair<std::shared_ptr<kit::TableView>, kit::IndexPath>>
    tableRow(kit::View& view);

    // The view the finger must reach, and on a bar the item.
    kit::View& view() const { return *m_match.view; }
    const std::shared_ptr<kit::BarButtonItem>& barItem() const { return m_match.barItem; }

    // Whether the tap goes to a control, a segment, a bar item or a wheel's row rather than to a
    // recogniser or a table row.
    bool reachesControl() const { return m_control || m_match.segment >= 0 || m_match.barItem || m_picker; }

    // Taps; returns a line for each thing the tap reached. Throws ShellError when the control or item
    // takes no touch (disabled, or not interactive).
    std::vector<std::string> perform();

private:
    explicit FingerTap(TargetFinder::Match match) : m_match(std::move(match)) {}
    std::string tapControl();

    TargetFinder::Match m_match;
    std::shared_ptr<kit::Control> m_control;
    std::shared_ptr<kit::TapGestureRecognizer> m_recognizer;
    std::shared_ptr<kit::TableView> m_table;
    kit::IndexPath m_row;
    std::shared_ptr<kit::PickerView> m_picker;
};

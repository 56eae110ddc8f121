#pragma once

#include "kit/Control.h"

#include <optional>
#include <string>
#include <vector>

namespace kit {

// A row of titled segments of which at most one is selected. setSelectedSegmentIndex fills it from
// data silently; a person's tap on another segment selects it and sends ValueChanged.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;
    // The look: plain, bordered, or bar (the compact look of a bar's title view).
    enum class Style { Plain, Bordered, Bar };

    explicit SegmentedControl(std::vector<std::string> titles = {});

    int numberOfSegments() const { return static_cast<int>(m_titles.size()); }
    // The segment's title; empty for an index out of range.
    std::string titleForSegment(int index) const;
    // Throws std::out_of_range for an index out of range.
    void setTitle(std::string title, int index);

    int selectedSegmentIndex() const { return m_selected; }
    // kNoSegment clears the selection; an index out of range throws std::out_of_range.
    void setSelectedSegmentIndex(int index);
    Style style() const { return m_style; }
    void setStyle(Style style) { m_style = style; }
    const std::optional<Color>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) { m_tintColor = color; }
    // The segments share the width equally.
    Rect segmentRect(int index) const;

    // A finger taps the segment.
    void tapSegment(int index);

    void touchesEnded(const TouchEvent& event) override;
    bool takesTaps() const override { return true; }
    std::string kindName() const override { return "SegmentedControl"; }

protected:
    void describeDetails(std::vector<std::string>& details) const override;
    // A finger lifting on a segment selects it.
    void touchEnded(bool inside) override;
    std::string liftDescription(bool inside) const override;

private:
    void checkIndex(int index) const;
    void choose(int index);

    std::vector<std::string> m_titles;
    int m_selected = kNoSegment;
    Style m_style = Style::Plain;
    std::optional<Color> m_tintColor;
    // The segment the finger lifts on, or kNoSegment.
    int m_touchedSegment = kNoSegment;
};

} // namespace kit

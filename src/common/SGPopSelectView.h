#pragma once

#include "kit/TableView.h"
#include "kit/View.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A small floating list of text choices shown over a host view at a point. The chosen row carries a
// filled circle; a tap marks its row and tells selectedHandle, and the list stays until its owner
// hides it. It is as wide as its longest choice (at most 90 % of the host) and stays inside the host.
// Create it with std::make_shared: showing adds it to the host by shared pointer.
class SGPopSelectView : public kit::View, private kit::TableViewDataSource, private kit::TableViewDelegate {
public:
    using Index = std::int64_t;
    static constexpr Index kNoSelection = std::numeric_limits<Index>::max();
    static constexpr double kRowHeight = 30;
    static constexpr double kMaxHeight = 200;
    static constexpr double kFontSize = 13;
    static constexpr double kAnimationDuration = 0.2;

    // A zero frame and no mark.
    SGPopSelectView();
    ~SGPopSelectView() override;

    const std::vector<std::string>& selections() const { return m_selections; }
    // Clears the mark and reloads.
    void setSelections(std::vector<std::string> selections);
    Index selectedIndex() const { return m_selectedIndex; }
    // Marks the row at the next reload.
    void setSelectedIndex(Index index) { m_selectedIndex = index; }
    // Called with the row of every tap.
    void setSelectedHandle(std::function<void(Index)> handle) { m_selectedHandle = std::move(handle); }
    kit::TableView& tableView() { return *m_tableView; }
    // Whether it is in a host.
    bool visible() const { return superview() != nullptr; }

    // Moves into the host (leaving a former one) and places itself at the point, in host coordinates.
    void showFromView(kit::View& host, kit::Point point, bool animated);
    // Leaves the host, at once or after fading out.
    void hide(bool animated);

    void layoutSubviews() override;
    std::string kindName() const override { return "SGPopSelectView"; }

private:
    // Centred on the point vertically, inside the host's edges (10 points from the right and bottom,
    // 20 from the top).
    void setupFrame(const kit::View& host, kit::Point point);
    // The first longest choice's width in the list's font, plus room for the margin and the mark.
    double preferredWidth() const;

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::vector<std::string> m_selections;
    Index m_selectedIndex = kNoSelection;
    std::function<void(Index)> m_selectedHandle;
    std::shared_ptr<kit::TableView> m_tableView;
    // Counts shows, so that a fade-out finishing after a newer show leaves the list where it is.
    unsigned m_shows = 0;
};

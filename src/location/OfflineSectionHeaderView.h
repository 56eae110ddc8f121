#pragma once

#include "kit/View.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit
class OfflineSectionHeaderViewDelegate;

// A province's header in the offline map list: its name beside an arrow, with a one-point grey line at
// the bottom; a tap folds the section open or shut and tells the delegate.
class OfflineSectionHeaderView : public kit::View {
public:
    static constexpr double kHeight = 42;

    explicit OfflineSectionHeaderView(kit::Rect frame);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }
    // Not retained: the screen that shows the header.
    void setDelegate(OfflineSectionHeaderViewDelegate* delegate) { m_delegate = delegate; }
    const std::string& text() const;
    void setText(const std::string& text);

    // What the tap recogniser does.
    void toggle();
    void layoutSubviews() override;

private:
    bool m_expanded = false;
    int m_section = 0;
    OfflineSectionHeaderViewDelegate* m_delegate = nullptr;
    std::shared_ptr<kit::View> m_cover;
    std::shared_ptr<kit::ImageView> m_arrow;
    std::shared_ptr<kit::Label> m_label;
};

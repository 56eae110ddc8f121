#pragma once

#include "platform/MapAnnotationView.h"

#include <memory>
#include <string>

class CustomCalloutView;
namespace kit {
class Label;
}

// A fix of the day track: a dot that, selected, shows a callout bubble with the address (`name`) over
// the time and kind of the fix (`sub`).
class CustomAnnotationView : public platform::MapAnnotationView {
public:
    static constexpr kit::Size kCalloutSize{300, 80};

    using platform::MapAnnotationView::MapAnnotationView;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& sub() const { return m_sub; }
    void setSub(std::string sub) { m_sub = std::move(sub); }
    // Made on the first selection; kept when deselected.
    const std::shared_ptr<CustomCalloutView>& calloutView() const { return m_calloutView; }

    void setSelected(bool selected, bool animated) override;
    std::string kindName() const override { return "CustomAnnotationView"; }

private:
    void makeCallout();

    std::string m_name;
    std::string m_sub;
    std::shared_ptr<CustomCalloutView> m_calloutView;
    std::shared_ptr<kit::Label> m_nameLabel;
    std::shared_ptr<kit::Label> m_subLabel;
};

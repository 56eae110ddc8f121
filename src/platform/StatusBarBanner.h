#pragma once

#include "kit/Clock.h"
#include "kit/Label.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <memory>
#include <string>

namespace platform {

// A one-line notice over the status bar of the key window, in the success style (white text on
// green), that leaves by itself. A new one replaces the one on show and starts its time again.
// One per runtime (shared()).
class StatusBarBanner : public kit::View {
public:
    static constexpr kit::Seconds kDuration{2.0};

    StatusBarBanner();

    static StatusBarBanner& shared();

    void showSuccess(std::string text);
    bool isShowing() const { return m_removal.isActive(); }
    const std::string& text() const { return m_label->text(); }

    std::string kindName() const override { return "StatusBarBanner"; }

private:
    std::shared_ptr<kit::Label> m_label;
    kit::Timer m_removal;
};

} // namespace platform

#pragma once

#include "platform/RefreshHeader.h"

#include <memory>

namespace kit {
class ActivityIndicator;
}

// The chat's pull-down header: 20 points high, a grey spinner in its middle that spins while the header
// is pulled or refreshing.
class MJDIYHeader : public platform::RefreshHeader {
public:
    static constexpr double kHeight = 20;

    MJDIYHeader();

    void layoutSubviews() override;
    const std::shared_ptr<kit::ActivityIndicator>& loading() const { return m_loading; }

protected:
    void stateDidChange(State previous) override;

private:
    std::shared_ptr<kit::ActivityIndicator> m_loading;
};

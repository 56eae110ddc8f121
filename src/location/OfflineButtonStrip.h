#pragma once

#include "kit/View.h"

#include <functional>
#include <memory>

namespace kit {
class Button;
}

// The three buttons at the end of an offline map row (download, pause, delete; tags 0, 1, 2), placed for
// the package's status and whether the service is downloading it.
class OfflineButtonStrip : public kit::View {
public:
    enum Tag { kDownload = 0, kPause = 1, kDelete = 2 };
    using Tapped = std::function<void(kit::Button& button)>;

    explicit OfflineButtonStrip(const Tapped& tapped);

    void place(int status, bool downloading);
    kit::Button& button(Tag tag) const;

private:
    std::shared_ptr<kit::Button> m_buttons[3];
};

#pragma once

#include "kit/Clock.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Timer.h"
#include "kit/View.h"

#include <memory>
#include <string>

namespace platform {

// A brief notice: an optional icon over one text in a dark rounded box, sized to its content. It puts
// itself on a view and takes itself off after its time, whatever other notices come and go meanwhile.
class NoticeView : public kit::View {
public:
    NoticeView(kit::ImagePtr image, std::string text);

    // Adds the notice to `host`, centred on `center` (in the host's coordinates), and removes it from
    // there `duration` later.
    void showIn(kit::View& host, kit::Point center, kit::Seconds duration);

    const std::string& text() const { return m_label->text(); }
    const kit::ImagePtr& image() const { return m_imageView->image(); }
    // Between showIn() and the end of its time.
    bool isShowing() const { return m_removal.isActive(); }

    std::string kindName() const override { return "NoticeView"; }

private:
    void sizeToContent();

    std::shared_ptr<kit::ImageView> m_imageView;
    std::shared_ptr<kit::Label> m_label;
    kit::Timer m_removal;
};

} // namespace platform

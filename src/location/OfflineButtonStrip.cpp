/*
 * Builds a 90×30 strip of download, pause and delete buttons for one offline map item. Each tap is
 * passed on as the button itself, whose tag is its Tag value. place shows, hides and centres the
 * buttons from the item's status and whether it is downloading.
 */
#include "location/OfflineButtonStrip.h"

#include "kit/Button.h"
#include "kit/Image.h"
#include "platform/OfflineMapItem.h"

namespace {

constexpr double kButtonSide = 30;
// Centres: the button next to delete, and the last place.
constexpr double kInnerCentre = 45;
constexpr double kOuterCentre = 75;

void centre(kit::Button& button, double x) {
    button.setFrame({x - kButtonSide / 2, 0, kButtonSide, kButtonSide});
}

} // namespace

OfflineButtonStrip::OfflineButtonStrip(const Tapped& tapped) : kit::View({0, 0, 90, 30}) {
    const char* images[] = {"download", "pause", "delete"};
    // One loop counter serves as tag, index into images and index into m_buttons, so the Tag
    // values must run from kDownload to kDelete in the order of images.
    for (int tag = kDownload; tag <= kDelete; ++tag) {
        auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, kButtonSide, kButtonSide});
        button->setImage(kit::Image::named(images[tag]));
        button->setTag(tag);
        button->addTarget(kit::ControlEvent::TouchUpInside,
                          [tapped](kit::Control& sender) { tapped(static_cast<kit::Button&>(sender)); });
        addSubview(button);
        m_buttons[tag] = button;
    }
}

kit::Button& OfflineButtonStrip::button(Tag tag) const {
    return *m_buttons[tag];
}

void OfflineButtonStrip::place(int status, bool downloading) {
    const bool deletable =
        status == platform::OfflineMapItem::Cached || status == platform::OfflineMapItem::Installed;
    kit::Button& download = button(kDownload);
    kit::Button& pause = button(kPause);
    kit::Button& remove = button(kDelete);
    remove.setHidden(!deletable);
    // Delete always sits at the outer centre and shows only for a cached or installed item.
    centre(remove, kOuterCentre);
    // Pause and download share one centre, and at most one of them shows. Installed and idle:
    // delete at 75, both others hidden. Not deletable and downloading: pause at 75.
    const double next = deletable ? kInnerCentre : kOuterCentre;
    pause.setHidden(!downloading);
    centre(pause, next);
    download.setHidden(downloading || status == platform::OfflineMapItem::Installed);
    centre(download, next);
}

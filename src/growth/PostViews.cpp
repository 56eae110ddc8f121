/*
 * Lays out the shared parts of a post inside a given view: the author block, the wrapped text, and
 * a grid of picture thumbnails whose taps open the screen's picture viewer. Each thumbnail is
 * tagged firstTag plus its index, so a tap can find its sibling thumbnails again by tag through
 * their common parent. The tap handler holds only weak references to the thumbnail and the post
 * view, and it goes through whileScreenExists. thumbnailsHeight gives the height that
 * addThumbnails fills for the same count.
 */
#include "growth/PostViews.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "growth/PicturePaths.h"
#include "growth/PictureViewer.h"
#include "growth/PictureViewerHost.h"
#include "kit/Image.h"
#include "kit/TapGestureRecognizer.h"

void PostViews::addAuthor(kit::View& into, const kit::Json& record) {
    const kit::Rect head{10, 5, 42, 42};
    auto image =
        FuncPublic::InstanceImageViewFromUrl(FuncPublic::GetNewPhotoUrl(text(record, "iconurl")), head, head,
                                             into, -1, kit::Image::named("avatar_dad.png"));
    image->setContentMode(kit::ContentMode::ScaleAspectFit);
    image->setShadow({.color = kit::Color::black(), .offset = {0, 1}, .opacity = 0.5, .radius = 1});
    const kit::Rect name{62, 3, 160, 28};
    auto nickname = FuncPublic::InstanceLabel(text(record, "nickname"), name, name, "Arial", 85, 85, 85, 14,
                                              into, 0, -1, 2);
    // A long name stays on its line instead of running into the time below it.
    nickname->setNumberOfLines(1);
    nickname->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    const kit::Rect time{62, 25, 160, 28};
    FuncPublic::InstanceLabel(text(record, "createdatetime"), time, time, "Arial", 185, 185, 185, 13, into, 0,
                              -1, 2);
}

double PostViews::addContent(kit::View& into, const kit::Json& record, double width) {
    const kit::Rect frame{10, 58, width, 28};
    auto label = FuncPublic::InstanceLabel(text(record, "content"), frame, frame, "Arial", 1, 1, 1, 13, into,
                                           0, -1, 2);
    // The label is resized to the height of the wrapped text, and the height is read after this
    // call, so callers can stack the next pieces under the text.
    FuncPublic::ExpectedLable(*label, "Arial", 13, {width, 9999}, 2);
    return label->frame().height;
}

std::vector<std::string> PostViews::picturePaths(const kit::Json& record) {
    // find is called only on an object; for any other value, end() means "not found", so the
    // single test below covers both cases.
    const auto found = record.is_object() ? record.find("imageurls") : record.end();
    if (!record.is_object() || found == record.end() || !found->is_string())
        return {};
    return PicturePaths::split(found->get<std::string>());
}

void PostViews::addThumbnails(kit::View& into, kit::ViewController& screen,
                              const std::vector<std::string>& paths, double top, int firstTag,
                              kit::ContentMode mode) {
    // The addresses are built once and copied into every tap handler, so the viewer gets all of
    // the post's pictures from whichever thumbnail is tapped.
    std::vector<std::string> addresses;
    for (const std::string& path : paths)
        addresses.push_back(FuncPublic::GetNewPhotoUrl(path));
    for (std::size_t p = 0; p < paths.size(); ++p) {
        // Three thumbnails to a row: p % 3 picks the column and p / 3 the row. For example, p = 4
        // lands at x = 1 × 107 + 3 = 110 and y = top + 105.
        const kit::Rect frame{static_cast<double>(p % 3) * kThumbnailPitchX + 3,
                              static_cast<double>(p / 3) * kThumbnailPitchY + top, 100, 100};
        auto thumbnail = FuncPublic::InstanceImageViewFromUrl(addresses[p], frame, frame, into,
                                                              firstTag + static_cast<int>(p));
        thumbnail->setContentMode(mode);
        thumbnail->setUserInteractionEnabled(true);
        thumbnail->setClipsToBounds(true);
        auto tap = std::make_shared<kit::TapGestureRecognizer>();
        // The reference is weak so that the handler stored on the thumbnail does not keep the
        // thumbnail alive.
        std::weak_ptr<kit::ImageView> weakThumbnail = thumbnail;
        const int index = static_cast<int>(p);
        const int count = static_cast<int>(paths.size());
        tap->addTarget(whileScreenExists(screen, [weakThumbnail, index, count, firstTag, addresses](
                                                     kit::ViewController& target, kit::GestureRecognizer&) {
            const auto shown = weakThumbnail.lock();
            // Only a screen that is a PictureViewerHost opens a viewer; any other screen, or a
            // host whose viewer is still null, ignores the tap.
            auto* host = dynamic_cast<PictureViewerHost*>(&target);
            if (!shown || !host || !host->pictureViewer())
                return;
            // The post's other thumbnails lie beside this one.
            const std::weak_ptr<kit::View> post =
                shown->superview() ? shown->superview()->shared_from_this() : std::shared_ptr<kit::View>();
            // The lookup turns index i into the sibling tagged firstTag + i in the same post view.
            // It returns nullptr once the post view is gone or when that tag holds no image view.
            host->pictureViewer()->Tapped(*shown, index, count, [post, firstTag](int i) {
                const auto into = post.lock();
                return into ? std::dynamic_pointer_cast<kit::ImageView>(into->viewWithTag(firstTag + i))
                            : nullptr;
            }, addresses);
        }));
        thumbnail->addGestureRecognizer(tap);
    }
}

double PostViews::thumbnailsHeight(std::size_t count) {
    // Rounds the count up to whole rows: 4 pictures are (4 + 2) / 3 = 2 rows, or 210 points, and 0
    // pictures take 0.
    return static_cast<double>((count + 2) / 3) * kThumbnailPitchY;
}

std::string PostViews::text(const kit::Json& record, const std::string& key) {
    return FuncPublic::IsNull(record, key);
}

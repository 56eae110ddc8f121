#pragma once

#include "kit/Geometry.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// The pieces the feed and the post detail lay out alike: an author's head image, name and time; the text
// of a post; its picture thumbnails in rows of three.
struct PostViews {
    static constexpr double kThumbnailPitchX = 107;
    static constexpr double kThumbnailPitchY = 105;

    // Head image (placeholder "avatar_dad.png", with a soft shadow), "nickname" and "createdatetime" of
    // the record, at the top left of `into`.
    static void addAuthor(kit::View& into, const kit::Json& record);
    // The post's "content" at (10, 58, width, …), as tall as the text wrapped to the width; its height.
    static double addContent(kit::View& into, const kit::Json& record, double width);
    // The server paths of the post's pictures: the pieces of "imageurls" before each ";". A missing value
    // or one that is not a text has none.
    static std::vector<std::string> picturePaths(const kit::Json& record);
    // A thumbnail for each path, three a row from `top`, tagged firstTag + index; a tap on one opens the
    // picture viewer of the screen, when it hosts one (PictureViewerHost).
    static void addThumbnails(kit::View& into, kit::ViewController& screen,
                              const std::vector<std::string>& paths, double top, int firstTag,
                              kit::ContentMode mode);
    // The height the thumbnails' rows take.
    static double thumbnailsHeight(std::size_t count);
    // "%@" of the record's value for the key.
    static std::string text(const kit::Json& record, const std::string& key);
};

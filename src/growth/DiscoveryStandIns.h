#pragma once

#include "kit/ImageView.h"
#include "kit/ViewController.h"

// Where the discovery screens reach the screens that come later: the album ("AlbumVC"), the handbook
// ("DictionaryVC") and the post composer ("TakePicVC") open by class name, and the registry shows a plain
// stand-in until they are registered; the full-screen picture viewer is reached through showPicture.
struct DiscoveryStandIns {
    static constexpr const char* kAlbum = "AlbumVC";
    static constexpr const char* kHandbook = "DictionaryVC";
    static constexpr const char* kComposer = "TakePicVC";

    // A tap on a post's thumbnail; nothing happens until the picture viewer exists.
    static void showPicture(kit::ViewController& /*screen*/, kit::ImageView& /*thumbnail*/) {}
};

#pragma once

// The class names under which the discovery menu and the feed open the album, the handbook and the post
// composer through the screen registry.
struct DiscoveryScreens {
    static constexpr const char* kAlbum = "AlbumVC";
    static constexpr const char* kHandbook = "DictionaryVC";
    static constexpr const char* kComposer = "TakePicVC";
};

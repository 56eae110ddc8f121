#pragma once

// Where the discovery screens reach the screens that come later: the album ("AlbumVC"), the handbook
// ("DictionaryVC") and the post composer ("TakePicVC") open by class name, and the registry shows a plain
// stand-in until they are registered.
struct DiscoveryStandIns {
    static constexpr const char* kAlbum = "AlbumVC";
    static constexpr const char* kHandbook = "DictionaryVC";
    static constexpr const char* kComposer = "TakePicVC";
};

#pragma once

class PictureViewer;

// A screen that shows its posts' pictures in the full-screen viewer when a thumbnail is tapped.
class PictureViewerHost {
public:
    virtual ~PictureViewerHost() = default;
    // nullptr until the screen's view is loaded.
    virtual PictureViewer* pictureViewer() = 0;
};

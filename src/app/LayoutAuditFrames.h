#pragma once

class LayoutAuditScene;

// Where the views of a scene lie: outside the view that clips them, a notice outside its host, a picker,
// toolbar or list reaching below the screen, content below what its scroll view can scroll to.
class LayoutAuditFrames {
public:
    static void check(const LayoutAuditScene& scene);
};

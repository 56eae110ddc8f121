#pragma once

class LayoutAuditScene;

// The controls of a scene a person should reach: on the screen and the first thing a finger meets at
// their middle, unless what lies over them covers them on purpose (LayoutAuditCovers).
class LayoutAuditControls {
public:
    static void check(const LayoutAuditScene& scene);
};

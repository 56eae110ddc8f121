#pragma once

class LayoutAuditScene;

// The texts of a scene: cut off, past the screen's or their container's edge, holding characters no font
// draws, drawn over each other, or under the ink of an image or under a control drawn over them.
class LayoutAuditTexts {
public:
    static void check(const LayoutAuditScene& scene);
};

#pragma once

class LayoutAuditScene;

// What typing shows: the field being edited, the buttons of the pop-up holding it, and any wheel, sheet
// or toolbar above the keyboard; a one-line field's caret in sight while its text runs past its end.
class LayoutAuditEditing {
public:
    static void check(const LayoutAuditScene& scene);
};

#pragma once

class LayoutAuditScene;

// The rows of each list: two rows whose texts differ but read the same because the difference was cut
// off (the family list's long name pushing out each member's relationship).
class LayoutAuditRows {
public:
    static void check(const LayoutAuditScene& scene);
};

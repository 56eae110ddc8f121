/*
 * Runs every audit pass over each root in turn, all appending to one shared list, so problems come
 * out grouped by root, then by pass in this fixed order.
 */
#include "app/LayoutAudit.h"

#include "app/LayoutAuditControls.h"
#include "app/LayoutAuditEditing.h"
#include "app/LayoutAuditFrames.h"
#include "app/LayoutAuditRows.h"
#include "app/LayoutAuditScene.h"
#include "app/LayoutAuditTexts.h"

std::vector<std::string> LayoutAudit::problems(const std::vector<kit::ViewPtr>& roots) {
    std::vector<std::string> problems;
    for (const auto& root : roots) {
        const LayoutAuditScene scene(*root, problems);
        LayoutAuditFrames::check(scene);
        LayoutAuditTexts::check(scene);
        LayoutAuditRows::check(scene);
        LayoutAuditControls::check(scene);
        LayoutAuditEditing::check(scene);
    }
    return problems;
}

#pragma once

class OfflineSectionHeaderView;

// Told when a province header folds open or shut.
class OfflineSectionHeaderViewDelegate {
public:
    virtual ~OfflineSectionHeaderViewDelegate() = default;
    virtual void headerView(OfflineSectionHeaderView& /*view*/, int /*section*/, bool /*expanded*/) {}
};

#pragma once

#include "common/scrollviewDelegate.h"
#include "kit/Json.h"
#include "kit/ScrollView.h"
#include "kit/Timer.h"
#include "kit/ViewController.h"
#include "platform/RefreshHeader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A scroll view that builds its items a page at a time as the user scrolls towards the end of what is
// built, grows its content to match, and asks its delegate for more data once everything is built (up to
// a maximum count). It may carry a pull-to-refresh header. It follows its own scrolling: the delegate
// builds and loads, it does not hear the scroll view's own callbacks.
//
// Vertical grids grow downwards in rows of `RowCount` items of the unit height; sideways grids grow to the
// right in columns of the unit width, `ShowCount` ÷ `RowCount` of them per page. A page count or row count
// below 1 (or, sideways, fewer than one column a page) builds and asks nothing.
// Create it with std::make_shared.
class UpdateScrollView : public kit::ScrollView, private kit::ScrollViewDelegate {
public:
    // The items, held and shared: AddingArray keeps the caller's own list, so that what the caller
    // appends later counts too. A value that is not a JSON array holds no items.
    using ItemList = std::shared_ptr<kit::Json>;

    static constexpr double kRefreshDuration = 0.5;
    // Added to the content length while items remain to be built, so that the user can scroll on.
    static constexpr double kMoreRoom = 11;

    explicit UpdateScrollView(kit::Rect frame = {});

    // The delegate is not owned: the screen that owns the grid is its delegate.
    void setDele_(std::weak_ptr<scrollviewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Takes a copy of `items`, forgets what was built and builds the first page. The header is made (or put
    // back) when `needFooter`.
    void SetParam(const std::shared_ptr<kit::ViewController>& parent, const kit::Json& items,
                  const std::string& type, kit::Size unit, std::int32_t showCount, std::int32_t rowCount,
                  bool dargKind, std::int32_t maxArrayNum, bool needFooter);
    // The same with the caller's own list, held and not copied: a list of any length costs nothing to hand
    // over.
    void SetParam(const std::shared_ptr<kit::ViewController>& parent, ItemList items, const std::string& type,
                  kit::Size unit, std::int32_t showCount, std::int32_t rowCount, bool dargKind,
                  std::int32_t maxArrayNum, bool needFooter);
    // The whole new list (held, not copied); building goes on from the built count.
    void AddingArray(ItemList items);
    // Builds the next page of items and sizes the content for what is built.
    void ShowData();

    // The header's refreshing began: asks the delegate for data and ends the refreshing after
    // kRefreshDuration. Only this grid's own header counts.
    void refreshViewBeginRefreshing(platform::RefreshHeader& header);
    // Ends the header's refreshing.
    void cancel();

    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    // The pull-to-refresh header, made and attached on first use.
    std::shared_ptr<platform::RefreshHeader> Getheader();

    std::int32_t GetCurrentShowCount() const { return m_builtCount; }
    // A count below 0 counts as 0.
    void SetCurrentShowCount(std::int32_t count) { m_builtCount = std::max(0, count); }
    const ItemList& items() const { return m_items; }
    std::int32_t itemCount() const;
    const std::string& type() const { return m_type; }
    kit::Size unit() const { return m_unit; }
    bool isVertical() const { return m_vertical; }
    std::int32_t showCount() const { return m_showCount; }
    std::int32_t rowCount() const { return m_rowCount; }
    std::int32_t maxArrayNum() const { return m_maxArrayNum; }
    bool isLoading() const { return m_loading; }
    bool isRefreshing() const { return m_refreshing; }
    // Whether the content still has the length the grid gave it by its unit for what it built: items of
    // their own height may reach below it until the delegate gives the true length when scrolling stops.
    bool hasEstimatedContentSize() const { return m_estimate && *m_estimate == contentSize(); }
    std::shared_ptr<kit::ViewController> parent() const { return m_parent.lock(); }

    std::string kindName() const override { return "UpdateScrollView"; }

private:
    // Page and row counts that the layout can divide by.
    bool canLayOut() const;
    // Items a sideways page holds across (page count ÷ row count).
    std::int32_t columnsPerPage() const { return m_showCount / m_rowCount; }
    void sizeContentForBuiltItems();
    void askForMoreWhenAtEnd();

    std::weak_ptr<scrollviewDelegate> m_delegate;
    std::weak_ptr<kit::ViewController> m_parent;
    ItemList m_items = std::make_shared<kit::Json>(kit::Json::array());
    std::string m_type;
    kit::Size m_unit;
    bool m_vertical = true;
    std::int32_t m_showCount = 0;
    std::int32_t m_rowCount = 0;
    std::int32_t m_builtCount = 0;
    std::int32_t m_maxArrayNum = 0;
    bool m_loading = false;
    bool m_refreshing = false;
    std::optional<kit::Size> m_estimate;
    std::shared_ptr<platform::RefreshHeader> m_header;
    kit::Timer m_refreshEnd;
};

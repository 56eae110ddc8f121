/*
 * Holds painters as entries that pair a view type, a test of whether it applies, and a paint
 * function; the constructor fills them from the kit's groups. find chooses by the view's dynamic
 * type: an exact type match first, otherwise the latest entry whose test passes. It caches each
 * answer per type until the next add.
 */
#include "kit/ViewPainters.h"

#include "kit/KitPainters.h"
#include "kit/Runtime.h"
#include "kit/View.h"

#include <algorithm>

namespace kit {

ViewPainters::ViewPainters() {
    addContentPainters(*this);
    addControlPainters(*this);
    addTextInputPainters(*this);
    addListPainters(*this);
    addBarPainters(*this);
    addWheelPainters(*this);
    addKeyboardPainters(*this);
}

ViewPainters& ViewPainters::shared() {
    return Runtime::current().singleton<ViewPainters>();
}

void ViewPainters::addEntry(std::type_index type, std::function<bool(const View&)> applies, Paint paint) {
    std::erase_if(m_entries, [type](const Entry& entry) { return entry.type == type; });
    m_entries.push_back({type, std::move(applies), std::move(paint)});
    // Cached pointers point into m_entries, which erase_if and push_back may move, so every add
    // empties the cache.
    m_found.clear();
}

bool ViewPainters::hasType(std::type_index type) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [type](const Entry& entry) { return entry.type == type; });
}

const ViewPainters::Paint* ViewPainters::find(const View& view) const {
    const std::type_index type = typeid(view);
    if (auto it = m_found.find(type); it != m_found.end())
        return it->second;
    const Paint* found = nullptr;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend() && !found; ++entry)
        if (entry->type == type)
            found = &entry->paint;
    // With Base added before Derived, a subclass of Derived gets Derived's painter, because
    // searching from the end meets it first.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend() && !found; ++entry)
        if (entry->applies(view))
            found = &entry->paint;
    m_found[type] = found;
    return found;
}

} // namespace kit

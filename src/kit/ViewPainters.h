#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kit {

class Canvas;
class View;

// What the renderer draws for each kind of view, beyond what every view has (background, border,
// corners, subviews): a label's text, a button's images and title, a switch's track. A painter
// draws in the view's own coordinates, origin at its top left. The kit's kinds come registered;
// other layers add theirs (the map view, the bottom bar) through add<T>().
class ViewPainters {
public:
    using Paint = std::function<void(const View&, Canvas&)>;

    ViewPainters();
    // The runtime's painters.
    static ViewPainters& shared();

    // Draws views of class T and of its subclasses that have no painter of their own; replaces an
    // earlier painter of T. A kind is registered after its base classes: for a view, its own class's
    // painter wins, then the latest registered one that applies.
    template <class T> void add(std::function<void(const T&, Canvas&)> paint) {
        addEntry(
            typeid(T), [](const View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
            [paint = std::move(paint)](const View& view, Canvas& canvas) {
                paint(static_cast<const T&>(view), canvas);
            });
    }

    template <class T> bool has() const { return hasType(typeid(T)); }

    // nullptr when no painter applies: the view draws only what every view has.
    const Paint* find(const View& view) const;

private:
    struct Entry {
        std::type_index type;
        std::function<bool(const View&)> applies;
        Paint paint;
    };

    void addEntry(std::type_index type, std::function<bool(const View&)> applies, Paint paint);
    bool hasType(std::type_index type) const;

    std::vector<Entry> m_entries;
    mutable std::unordered_map<std::type_index, const Paint*> m_found;
};

} // namespace kit

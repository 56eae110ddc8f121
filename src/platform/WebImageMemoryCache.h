#pragma once

#include "kit/Image.h"

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

namespace platform {

// Decoded web images by address and the box they are shown in (the same picture is kept once for each
// size it is shown at), least recently used first out once their pixels pass a byte limit. A box that
// has no image of its own may be served from one of the address's images that holds enough pixels for it.
class WebImageMemoryCache {
public:
    static constexpr std::size_t kDefaultByteLimit = 32 * 1024 * 1024;

    // An image kept for the address, and whether it has every pixel of the picture.
    struct Kept {
        kit::ImagePtr image;
        bool whole = false;
    };

    explicit WebImageMemoryCache(std::size_t byteLimit = kDefaultByteLimit);

    // The image to show in the box as it is, marked as just used: the one kept for the box, or another of
    // the address's that needs no reducing for it. nullptr when there is none.
    kit::ImagePtr find(const std::string& url, const kit::ShownBox& box = {});
    // One of the address's images that holds enough pixels for the box, to be reduced to it (which costs
    // what the image's size costs, so not on the run loop). No image when there is none.
    Kept source(const std::string& url, const kit::ShownBox& box) const;
    // Keeps the image unless it alone is over the limit, dropping the least recently used to fit. `whole`:
    // the image has every pixel of the picture (it was not reduced), so it serves every box.
    void store(const std::string& url, kit::ImagePtr image, const kit::ShownBox& box = {}, bool whole = true);
    // Forgets the address's images of every size.
    void remove(const std::string& url);

    std::size_t byteCount() const { return m_byteCount; }

private:
    struct Entry {
        std::string url;
        std::string key;
        kit::ImagePtr image;
        std::size_t bytes;
        bool whole;
    };
    using Order = std::list<Entry>;

    static std::string keyOf(const std::string& url, const kit::ShownBox& box);
    static bool serves(const Entry& entry, const kit::ShownBox& box);
    // The first of the address's entries that the predicate accepts.
    const Entry* firstOf(const std::string& url, const std::function<bool(const Entry&)>& accepts) const;
    void erase(Order::iterator entry);

    std::size_t m_byteLimit;
    std::size_t m_byteCount = 0;
    Order m_order; // most recently used first
    std::unordered_map<std::string, Order::iterator> m_byKey;
    std::unordered_multimap<std::string, std::string> m_keysByUrl;
};

} // namespace platform

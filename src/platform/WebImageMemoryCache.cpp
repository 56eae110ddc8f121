/*
 * Keeps decoded images in a list ordered most recently used first, with two indexes into it:
 * m_byKey maps each address-and-box key to its list node, and m_keysByUrl holds every key of an
 * address. store() and erase() keep the list, both indexes and m_byteCount in step. find() and
 * source() reach an address's other sizes through firstOf(), so a box with no entry of its own can
 * still be served.
 */
#include "platform/WebImageMemoryCache.h"

#include <vector>

namespace platform {

WebImageMemoryCache::WebImageMemoryCache(std::size_t byteLimit) : m_byteLimit(byteLimit) {
}

// An empty box keys to the bare address. A 200 x 100 cover box for "a" keys to "a\n200x100 cover",
// so the same address shown at another size or mode gets its own entry.
std::string WebImageMemoryCache::keyOf(const std::string& url, const kit::ShownBox& box) {
    if (box.isEmpty())
        return url;
    // After a line break, which an address sent whole cannot hold unescaped.
    return url + "\n" + std::to_string(box.pixels.width) + "x" + std::to_string(box.pixels.height) +
           (box.cover ? " cover" : " fit");
}

kit::ImagePtr WebImageMemoryCache::find(const std::string& url, const kit::ShownBox& box) {
    auto it = m_byKey.find(keyOf(url, box));
    // No entry for this exact box: the first of the address's entries that serves it and needs no
    // reducing for it is used instead.
    if (it == m_byKey.end()) {
        const Entry* asItIs = firstOf(url, [&box](const Entry& entry) {
            return serves(entry, box) && !box.reduces(entry.image->pixelWidth(), entry.image->pixelHeight());
        });
        if (!asItIs)
            return nullptr;
        it = m_byKey.find(asItIs->key);
    }
    // Splicing moves the hit to the front without invalidating the list iterators that m_byKey
    // holds.
    m_order.splice(m_order.begin(), m_order, it->second);
    return it->second->image;
}

bool WebImageMemoryCache::serves(const Entry& entry, const kit::ShownBox& box) {
    // A whole image serves any box, an empty one included. A reduced one serves only a non-empty
    // box that scaleFor gives at most 1 for.
    if (entry.whole)
        return true;
    if (box.isEmpty())
        return false;
    return box.scaleFor(entry.image->pixelWidth(), entry.image->pixelHeight()) <= 1;
}

WebImageMemoryCache::Kept WebImageMemoryCache::source(const std::string& url,
                                                      const kit::ShownBox& box) const {
    const Entry* entry = firstOf(url, [&box](const Entry& entry) { return serves(entry, box); });
    if (!entry)
        return {};
    return {entry->image, entry->whole};
}

const WebImageMemoryCache::Entry*
WebImageMemoryCache::firstOf(const std::string& url, const std::function<bool(const Entry&)>& accepts) const {
    const auto [first, last] = m_keysByUrl.equal_range(url);
    for (auto it = first; it != last; ++it) {
        const Entry& entry = *m_byKey.at(it->second);
        if (accepts(entry))
            return &entry;
    }
    return nullptr;
}

void WebImageMemoryCache::store(const std::string& url, kit::ImagePtr image, const kit::ShownBox& box,
                                bool whole) {
    const std::string key = keyOf(url, box);
    // An entry already under the key goes first, so its bytes are never counted twice. It stays
    // gone even when the new image is then refused.
    if (auto it = m_byKey.find(key); it != m_byKey.end())
        erase(it->second);
    const std::size_t bytes = image->rgba().size();
    if (bytes > m_byteLimit)
        return;
    // The loop ends because bytes is at most the limit, so even an emptied cache fits it. E.g.
    // limit 32 MiB, 30 MiB held and a 4 MiB image: entries leave from the back until 26 MiB or
    // less remain.
    while (m_byteCount + bytes > m_byteLimit)
        erase(std::prev(m_order.end()));
    m_order.push_front({url, key, std::move(image), bytes, whole});
    m_byKey[key] = m_order.begin();
    m_keysByUrl.emplace(url, key);
    m_byteCount += bytes;
}

void WebImageMemoryCache::remove(const std::string& url) {
    const auto [first, last] = m_keysByUrl.equal_range(url);
    // The nodes are gathered first because erase() takes pairs out of m_keysByUrl, which would
    // break the range being walked.
    std::vector<Order::iterator> entries;
    for (auto it = first; it != last; ++it)
        entries.push_back(m_byKey.at(it->second));
    for (const auto entry : entries)
        erase(entry);
}

void WebImageMemoryCache::erase(Order::iterator entry) {
    m_byteCount -= entry->bytes;
    // Only the one pair carrying this entry's key goes, so the address's other sizes keep their
    // index.
    const auto [first, last] = m_keysByUrl.equal_range(entry->url);
    for (auto it = first; it != last; ++it) {
        if (it->second == entry->key) {
            m_keysByUrl.erase(it);
            break;
        }
    }
    m_byKey.erase(entry->key);
    m_order.erase(entry);
}

} // namespace platform

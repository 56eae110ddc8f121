#include "platform/WebImageMemoryCache.h"

namespace platform {

WebImageMemoryCache::WebImageMemoryCache(std::size_t byteLimit) : m_byteLimit(byteLimit) {
}

kit::ImagePtr WebImageMemoryCache::find(const std::string& url) {
    auto it = m_byUrl.find(url);
    if (it == m_byUrl.end())
        return nullptr;
    m_order.splice(m_order.begin(), m_order, it->second);
    return it->second->image;
}

void WebImageMemoryCache::store(const std::string& url, kit::ImagePtr image) {
    remove(url);
    const std::size_t bytes = image->rgba().size();
    if (bytes > m_byteLimit)
        return;
    while (m_byteCount + bytes > m_byteLimit)
        erase(std::prev(m_order.end()));
    m_order.push_front({url, std::move(image), bytes});
    m_byUrl[url] = m_order.begin();
    m_byteCount += bytes;
}

void WebImageMemoryCache::remove(const std::string& url) {
    if (auto it = m_byUrl.find(url); it != m_byUrl.end())
        erase(it->second);
}

void WebImageMemoryCache::erase(Order::iterator entry) {
    m_byteCount -= entry->bytes;
    m_byUrl.erase(entry->url);
    m_order.erase(entry);
}

} // namespace platform

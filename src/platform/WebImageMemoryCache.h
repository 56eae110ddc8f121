#pragma once

#include "kit/Image.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace platform {

// Decoded web images by address, least recently used first out once their pixels pass a byte limit.
class WebImageMemoryCache {
public:
    static constexpr std::size_t kDefaultByteLimit = 32 * 1024 * 1024;

    explicit WebImageMemoryCache(std::size_t byteLimit = kDefaultByteLimit);

    // The image and marks it as just used; nullptr when absent.
    kit::ImagePtr find(const std::string& url);
    // Keeps the image unless it alone is over the limit, dropping the least recently used to fit.
    void store(const std::string& url, kit::ImagePtr image);
    void remove(const std::string& url);

    std::size_t byteCount() const { return m_byteCount; }

private:
    struct Entry {
        std::string url;
        kit::ImagePtr image;
        std::size_t bytes;
    };
    using Order = std::list<Entry>;

    void erase(Order::iterator entry);

    std::size_t m_byteLimit;
    std::size_t m_byteCount = 0;
    Order m_order; // most recently used first
    std::unordered_map<std::string, Order::iterator> m_byUrl;
};

} // namespace platform

#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace support {

// Sets the process's time zone (TZ, e.g. the POSIX zone "CST-8", which needs no zone files) for the
// object's life, then puts the former one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* former = std::getenv("TZ"))
            m_former = former;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_former)
            setenv("TZ", m_former->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_former;
};

} // namespace support

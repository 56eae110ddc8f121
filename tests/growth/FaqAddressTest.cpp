/*
 * Checks that FaqAddress::page joins a server, given with or without an http or https scheme, to
 * the FAQ page while dropping trailing slashes, and that an empty server, a lone slash or another
 * scheme yields an empty address.
 */
#include "growth/FaqAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(FaqAddressTest, TheServerIsTakenWithOrWithoutAScheme) {
    const struct {
        const char* server;
        const char* page;
    } cases[] = {
        {"faq.example.com", "http://faq.example.com/comm_problem.html"},
        {"faq.example.com:8080/", "http://faq.example.com:8080/comm_problem.html"},
        {"http://faq.example.com", "http://faq.example.com/comm_problem.html"},
        {"HTTPS://faq.example.com//", "HTTPS://faq.example.com/comm_problem.html"},
        {"", ""},
        {"/", ""},
        {"ftp://faq.example.com", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaqAddress::page(c.server), c.page) << c.server;
}

} // namespace

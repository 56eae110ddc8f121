#pragma once

#include <string>

// The address of the FAQ page on the FAQ server.
struct FaqAddress {
    static constexpr const char* kPagePath = "/comm_problem.html";

    // The page on `server`, which may be a host ("faq.example.com:8080") or an http or https address;
    // "" when no server is set or it has another scheme.
    static std::string page(const std::string& server);
    // The page on the configured "faqServerUrl".
    static std::string page();
};

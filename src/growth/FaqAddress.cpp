#include "growth/FaqAddress.h"

#include "common/AppSettings.h"
#include "kit/Runtime.h"
#include "kit/WebAddress.h"

std::string FaqAddress::page(const std::string& server) {
    std::string root = server;
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (root.empty())
        return {};
    return (kit::WebAddress::isWeb(root) ? root : "http://" + root) + kPagePath;
}

std::string FaqAddress::page() {
    return page(kit::Runtime::current().singleton<AppSettings>().faqServerUrl);
}

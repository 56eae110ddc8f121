#include "growth/FaqAddress.h"

#include "common/AppSettings.h"
#include "kit/Runtime.h"
#include "kit/WebAddress.h"

std::string FaqAddress::page(const std::string& server) {
    std::string root = server;
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    if (kit::WebAddress::isWeb(root))
        return root + kPagePath;
    // A host alone; an address of another scheme is no web page.
    if (root.empty() || root.find("://") != std::string::npos)
        return {};
    return "http://" + root + kPagePath;
}

std::string FaqAddress::page() {
    return page(kit::Runtime::current().singleton<AppSettings>().faqServerUrl);
}

/*
 * Tests the bridge between a web view and a native handler. Messages from the page go to the
 * handler, and what is sent back to the page is evaluated in the view as a call to
 * pageBridge.receive with the value written as JSON.
 */
#include "platform/WebViewJavascriptBridge.h"

#include <gtest/gtest.h>

namespace {

TEST(WebViewJavascriptBridgeTest, PageMessageReachesTheHandlerAndItsAnswerReachesThePage) {
    kit::WebView webView;
    std::vector<kit::Json> received;
    platform::WebViewJavascriptBridge bridge(webView, [&](const kit::Json& message, const auto& respond) {
        received.push_back(message);
        // The answer is written as compact JSON inside the script evaluated in the view.
        respond({{"ok", true}});
    });
    bridge.receiveFromPage("hello");
    EXPECT_EQ(received, (std::vector<kit::Json>{"hello"}));
    EXPECT_EQ(webView.evaluatedScripts(), (std::vector<std::string>{R"(pageBridge.receive({"ok":true});)"}));
}

TEST(WebViewJavascriptBridgeTest, TextForThePageStaysOneStringLiteral) {
    kit::WebView webView;
    platform::WebViewJavascriptBridge bridge(webView, nullptr);
    // The quotes and newline are escaped, so the text cannot end the string literal.
    bridge.send("a\"); alert(1); (\"\n");
    EXPECT_EQ(webView.evaluatedScripts().back(), R"(pageBridge.receive("a\"); alert(1); (\"\n");)");
    bridge.receiveFromPage("no handler: nothing happens");
    // With no handler, a message from the page adds no script.
    EXPECT_EQ(webView.evaluatedScripts().size(), 1u);
}

} // namespace

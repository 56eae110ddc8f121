/*
 * Checks the QR card that the profile pops up: its code image must read back as the current
 * watch's id, its caption must carry the watch's phone number, and its cancel button must only
 * tell the delegate. showCard stores the watch as current before SetInfo reads it, then presents
 * the card. zbarimg runs an external reader over a rendered snapshot, so the code is also checked
 * outside the app's own reader.
 */
#include "account/QR_ImageVC.h"

#include "common/FuncPublic.h"
#include "kit/Button.h"
#include "kit/Renderer.h"
#include "kit/ViewPainters.h"
#include "platform/PopupPresenter.h"
#include "platform/QrCodeReader.h"
#include "support/ScreenServerTest.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Counts PressCacel calls so a test can tell how often cancel reached the delegate.
class CancelCounter : public MinDCPageDelegate {
public:
    void PressCacel() override { ++presses; }
    int presses = 0;
};

class QR_ImageVCTest : public support::ScreenServerTest {
protected:
    std::shared_ptr<QR_ImageVC> showCard(const kit::Json& currentWatch) {
        // Stored first, because SetInfo reads the current watch from this entry.
        FuncPublic::SaveDictionary(currentWatch, "userWatchs0");
        auto card = std::make_shared<QR_ImageVC>();
        card->setDelegate(counter);
        card->SetInfo();
        platform::PopupPresenter::shared().present(*homeScreen, card, 4);
        return card;
    }

    // What zbarimg reads in a PNG: its raw output.
    static std::string zbarimg(const std::filesystem::path& png) {
        const std::string command = "zbarimg --raw -q '" + png.string() + "' 2>/dev/null";
        std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
        std::string output;
        std::array<char, 256> buffer{};
        // A null pipe, when the command could not start, leaves the output empty, so the
        // comparison fails without a crash.
        while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
            output += buffer.data();
        return output;
    }

    std::shared_ptr<CancelCounter> counter = std::make_shared<CancelCounter>();
};

TEST_F(QR_ImageVCTest, CardShowsTheWatchIdAsAReadableCode) {
    // The ampersand and equals sign check that the id is encoded verbatim.
    const auto card = showCard({{"watchid", "W-1234&id=5"}, {"watchphonenumber", "13912345678"}});
    ASSERT_TRUE(card->codeView()->image());
    EXPECT_EQ(platform::QrCodeReader::read(*card->codeView()->image()),
              std::vector<std::string>{"W-1234&id=5"});
    EXPECT_EQ(card->caption()->text(), "扫描二维码来绑定宝贝手表\n手表内手表号码:13912345678");

    const auto snapshot = home.path() / "card.png";
    kit::Renderer(2, kit::ViewPainters::shared()).writePng(*window, snapshot);
    // Raw mode prints the decoded text followed by a newline.
    EXPECT_EQ(zbarimg(snapshot), "W-1234&id=5\n") << "a real reader reads the snapshot";
}

TEST_F(QR_ImageVCTest, CardWithoutIdOrNumber) {
    const auto card = showCard({{"badynick", "宝贝"}});
    // Without a watchid no code image is drawn, while the caption still shows with an empty
    // number.
    EXPECT_FALSE(card->codeView()->image());
    EXPECT_EQ(card->caption()->text(), "扫描二维码来绑定宝贝手表\n手表内手表号码:");
}

TEST_F(QR_ImageVCTest, CancelTellsTheDelegateOnceAndDoesNotKeepIt) {
    const auto card = showCard({{"watchid", "1"}});
    std::shared_ptr<kit::Button> cancel;
    for (const auto& subview : card->view()->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(subview);
            button && button->title() == "取 消")
            cancel = button;
    ASSERT_TRUE(cancel);
    cancel->tap();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_TRUE(platform::PopupPresenter::shared().presented(*nav->view()))
        << "the card waits for its delegate";
    // The delegate expiring once the test drops its reference means the card held no owning
    // reference to it; the second tap must then reach no delegate.
    const std::weak_ptr<CancelCounter> watcher = counter;
    counter.reset();
    EXPECT_TRUE(watcher.expired());
    cancel->tap();
}

} // namespace

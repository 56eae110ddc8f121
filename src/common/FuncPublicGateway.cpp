/*
 * Wraps the shared activity spinner and shows an alert only when the network alert throttle lets
 * its message and title pass. It also computes the lowercase hexadecimal MD5 of a string.
 */
#include "common/ActivitySpinner.h"
#include "common/FuncPublic.h"
#include "common/NetworkAlertThrottle.h"
#include "platform/AlertView.h"

#include <openssl/evp.h>
#include <stdexcept>

// FuncPublic's gateway support: the shared spinner, the throttled network alerts and the request digest.

void FuncPublic::StartActivityAnimation(kit::ViewController& screen) {
    ActivitySpinner::shared().start(screen);
}

void FuncPublic::StopActivityAnimation() {
    ActivitySpinner::shared().stop();
}

void FuncPublic::ShowAlert(const std::string& message, const std::string& title,
                           std::weak_ptr<platform::AlertViewDelegate> delegate) {
    // When the throttle turns a message and title down, nothing is shown; the alert holds the
    // delegate only weakly.
    if (NetworkAlertThrottle::shared().admits(message, title))
        std::make_shared<platform::AlertView>(title, message, std::move(delegate), "确定")->show();
}

std::string FuncPublic::md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("FuncPublic::md5: the digest could not be computed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // MD5 gives 16 bytes, so 32 characters; the byte 0xA7 becomes "a" from its high four bits and
    // "7" from its low four.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

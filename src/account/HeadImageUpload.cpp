/*
 * Keeps the latest picked head image. show displays the picture and counts it, and context tags
 * its upload with that count. follow handles an upload that ends with no reply, and putStoredBack
 * handles a refusing reply; either one restores the stored picture. Both paths first check that
 * the header still shows that same picture.
 */
#include "account/HeadImageUpload.h"

#include "account/AccountTable.h"
#include "platform/ImageViewWebImage.h"

namespace {

constexpr const char* kUploadKey = "headImageUpload";

} // namespace

void HeadImageUpload::show(const std::shared_ptr<kit::ImageView>& header, kit::ImagePtr picked,
                           StoredPath storedPath) {
    // The stored picture, still on its way, would replace the picked one when it arrives.
    platform::ImageViewWebImage::cancelCurrentImageLoad(*header);
    header->setImage(picked);
    m_header = header;
    m_picked = std::move(picked);
    m_storedPath = std::move(storedPath);
    ++m_shown;
}

kit::Json HeadImageUpload::context() const {
    // Sends the count as it is now. Example: pick A (count 1), then B (count 2). A's refusal comes
    // back with 1, which is not 2, so it changes nothing.
    return {{kUploadKey, m_shown}};
}

void HeadImageUpload::follow(const PendingRequest& upload) const {
    // Captures the header, picture and reader as they are now, so a later show cannot move this
    // upload's ending onto a newer picture.
    upload.whenUnanswered([header = m_header, picked = m_picked, storedPath = m_storedPath] {
        putStoredBack(header, picked, storedPath);
    });
}

void HeadImageUpload::putStoredBack(const kit::Json& obj) const {
    const auto upload = obj.find(kUploadKey);
    if (upload != obj.end() && *upload == m_shown)
        putStoredBack(m_header, m_picked, m_storedPath);
}

void HeadImageUpload::putStoredBack(const std::weak_ptr<kit::ImageView>& header, const kit::ImagePtr& picked,
                                    const StoredPath& storedPath) {
    // A header whose screen is already gone is left alone.
    const auto view = header.lock();
    if (view && picked && view->image() == picked)
        AccountTable::showHeadImage(view, storedPath());
}

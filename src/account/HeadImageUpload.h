#pragma once

#include "common/PendingRequest.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Json.h"

#include <functional>
#include <memory>
#include <string>

// A head image picked and on its way to the server. The row shows it at once; unless the server accepts
// it, the stored picture comes back, however the upload ended: a refusal, an answer that is no reply, an
// HTTP error, a broken connection or the time-out. Nothing stored changes until the screen's reply
// method stores what was accepted.
class HeadImageUpload {
public:
    // Reads the server-relative path of the picture stored now ("" for none).
    using StoredPath = std::function<std::string()>;

    // Shows `picked` in `header` in place of the stored picture, which `storedPath` finds when it comes
    // back: an upload accepted meanwhile has made its picture the stored one.
    void show(const std::shared_ptr<kit::ImageView>& header, kit::ImagePtr picked, StoredPath storedPath);
    // The context dictionary to send the upload of the picture shown with: handed back to putStoredBack,
    // it tells which picture a reply answers.
    kit::Json context() const;
    // The upload sent for the picture shown: an ending without a reply brings the stored picture back.
    void follow(const PendingRequest& upload) const;
    // For a reply, in `obj` (its upload's context dictionary), that does not accept its picture. The reply
    // to a picture picked over since changes nothing: the newer picture waits for its own upload.
    void putStoredBack(const kit::Json& obj) const;

private:
    // Only while the header still shows `picked`: a picture picked since is left to its own upload.
    static void putStoredBack(const std::weak_ptr<kit::ImageView>& header, const kit::ImagePtr& picked,
                              const StoredPath& storedPath);

    std::weak_ptr<kit::ImageView> m_header;
    kit::ImagePtr m_picked;
    StoredPath m_storedPath;
    // Counts the pictures shown, naming each one's upload.
    unsigned m_shown = 0;
};

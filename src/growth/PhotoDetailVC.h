#pragma once

#include "kit/Image.h"
#include "kit/Json.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/Timer.h"
#include "kit/ViewController.h"
#include "platform/AlertView.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kit {
class Control;
class ImageView;
class Label;
class ScrollView;
} // namespace kit

// A full-screen pager over the photos of one album group, with a counter, a back button and a button that
// deletes the whole group (the one whose "photoid" the album stored when it opened the pager).
class PhotoDetailVC : public kit::ViewController,
                      public platform::AlertViewDelegate,
                      private kit::ScrollViewDelegate {
public:
    static constexpr const char* kPhotoIdKey = "photoid";
    // Longer than any id the server gives a photo group: a longer one is no id, stored as none.
    static constexpr std::size_t kMaxPhotoIdBytes = 256;
    static constexpr int kPhotoTagBase = 10000;
    static constexpr int kDeleteAlertTag = 10000;
    static constexpr double kBackDelay = 0.7;

    ~PhotoDetailVC() override;

    void loadView() override;
    void viewDidLoad() override;

    // Builds the pager over the group's "photourls".
    void InitImageAblum(const std::string& photourls);
    // Fits every photo that has its picture (after each download).
    void ReloadimageView();
    void setImage(const kit::ImagePtr& image, kit::ImageView& imageView);
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void PressDeleted(kit::Control& sender);
    void alertView(platform::AlertView& alertView, int buttonIndex) override;
    void ReturnInfo(const kit::Json& obj);
    void PressBack(kit::Control& sender);

    const std::string& photos() const { return m_photos; }
    void setPhotos(std::string photos) { m_photos = std::move(photos); }
    const std::shared_ptr<kit::ScrollView>& strip() const { return myScrollView; }
    const std::shared_ptr<kit::Label>& counter() const { return pages; }
    int photoCount() const { return m_photoCount; }

private:
    std::string m_photos;
    std::shared_ptr<kit::ScrollView> myScrollView;
    std::shared_ptr<kit::Label> pages;
    int currentIndex = 0;
    int m_photoCount = 0;
    kit::Timer m_back;
};

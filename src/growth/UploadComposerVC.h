/*
 * Declares the composer shared by the upload screens, each one configured only by a Kind of four
 * texts and a spinner flag. The picker, action sheet, alert and text view report back through the
 * delegate overrides declared here. The limits, tag and button indexes below are the values the
 * implementation checks against. The private members hold the views built in viewDidLoad and the
 * photos collected so far, and the upload object holds the in-flight state.
 */
#pragma once

#include "common/PickerInfoDelegae.h"
#include "growth/PhotoUpload.h"
#include "kit/TextViewDelegate.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class Label;
class ScrollView;
class TextView;
class View;
} // namespace kit

// A composer that publishes a text of at most 140 characters with up to six photos to the upload server
// as one multipart POST: the text, "userid", then image1…imageN. The screens differ by their texts, their
// action and the name of the text's part.
class UploadComposerVC : public kit::ViewController,
                         public PickerInfoDelegae,
                         public platform::ActionSheetDelegate,
                         public platform::AlertViewDelegate,
                         private kit::TextViewDelegate {
public:
    // This is counted in UTF-16 units, both by the change check and by the counter.
    static constexpr std::size_t kMaxLength = 140;
    // Six also fills the thumbnail grid exactly: two rows of three.
    static constexpr int kMaxPhotos = 6;
    // This tag lets alertView tell the success alert apart from any other.
    static constexpr int kSuccessAlertTag = 10000;
    static constexpr const char* kTooManyPhotos = "一次最多只能上传6张照片哦...";
    static constexpr const char* kEmptyText = "内容不能为空哦...";
    // These are the add-photo sheet's button indexes, in the order its titles are listed.
    enum SheetButton { kCamera = 0, kPhotoLibrary = 1 };

    // Each text must stay valid for the composer's whole life; the subclasses pass string
    // literals.
    struct Kind {
        const char* title;
        const char* prompt;
        // action is the server action posted to, and textParameter is the part name the text is
        // sent under.
        const char* action;
        const char* textParameter;
        // Whether the spinner shows while the photos are sent.
        bool showsSpinner;
    };

    explicit UploadComposerVC(Kind kind);
    ~UploadComposerVC() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PressMore(kit::Control& sender);
    void PressPublic(kit::Control& sender);
    void PressBack(kit::Control& sender);
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void alertView(platform::AlertView& alertView, int buttonIndex) override;
    void GetImage(const kit::ImagePtr& image) override;
    // Nothing needs doing when the picker closes without an image.
    void DismissPicker() override {}

    // These dereference views that are built in viewDidLoad, so they may only be used after it.
    kit::TextView& textView() const { return *textV; }
    const kit::Label& counter() const { return *DescriptionLabel; }
    int photoCount() const { return number; }
    bool isSending() const { return m_upload.isSending(); }

private:
    bool textViewShouldChangeText(kit::TextView& textView, kit::TextRange range,
                                  const std::string& replacement) override;
    void textViewDidChange(kit::TextView& textView) override;
    void textViewDidBeginEditing(kit::TextView& textView) override;
    void textViewDidEndEditing(kit::TextView& textView) override;

    void showLength();
    kit::Json parameters() const;
    void uploadEnded(const kit::Json* reply);

    const Kind m_kind;
    std::shared_ptr<kit::ScrollView> scl;
    std::shared_ptr<kit::TextView> textV;
    std::shared_ptr<kit::Label> DescriptionLabel;
    std::shared_ptr<kit::View> PhotoView;
    // This counts accepted photos and always equals photodata's size, because GetImage changes
    // both together.
    int number = 0;
    // These are the JPEG bytes of each photo in the order picked, sent as image1…imageN.
    std::vector<std::vector<std::uint8_t>> photodata;
    // This holds the in-flight state that PressPublic checks to refuse a second send.
    PhotoUpload m_upload;
};

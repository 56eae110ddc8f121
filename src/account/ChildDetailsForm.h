#pragma once

#include "account/BackdropForm.h"
#include "common/PickerInfoDelegae.h"
#include "kit/ImageView.h"
#include "kit/Json.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "platform/ActionSheet.h"

#include <memory>
#include <string>

// "填写资料": the child's head image, nickname and birthday and the user's relationship to the child, sent
// together to the server for the current watch. Once accepted they are written into that watch's stored
// records, and the form returns home 0.7 seconds later. The two forms built on it differ in the key
// under which the birthday is stored and in how they return home.
class ChildDetailsForm : public BackdropForm,
                         public PickerInfoDelegae,
                         public platform::ActionSheetDelegate,
                         private kit::TextFieldDelegate {
public:
    // The invisible buttons over the head image, the birthday and the relationship.
    static constexpr int kHeadImageButtonTag = 2191;
    static constexpr int kBirthdayButtonTag = 2192;
    static constexpr int kRelationshipButtonTag = 2193;

    ChildDetailsForm() : BackdropForm(kit::DatePickerMode::Date) {}
    ~ChildDetailsForm() override;

    void viewDidLoad() override;

    const std::shared_ptr<kit::ImageView>& headImage() const { return header; }
    const std::shared_ptr<kit::TextField>& nicknameField() const { return account; }
    const std::shared_ptr<kit::TextField>& birthdayField() const { return confirm; }
    const std::shared_ptr<kit::TextField>& relationshipField() const { return pass; }

    void PressUpLoad();
    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void GetImage(const kit::ImagePtr& image) override;
    void DismissPicker() override {}
    void PressChooseborth(kit::Control& sender);
    void PresChoosen(kit::Control& sender);
    void PressDone() override;
    // Ends the nickname's editing and hides both pickers and the toolbar.
    void HideAll();
    void PresLogin(kit::Control& sender);
    void ReturnInfoTwo(const kit::Json& obj);

protected:
    // The entry of the stored watch records that holds the birthday.
    virtual const char* storedBirthdayKey() const = 0;
    // Back to the home screen once the details are stored.
    virtual void returnHome() = 0;

private:
    bool textFieldShouldReturn(kit::TextField& field) override;
    std::shared_ptr<ChildDetailsForm> self();

    std::shared_ptr<kit::ImageView> header;
    std::shared_ptr<kit::TextField> account;
    std::shared_ptr<kit::TextField> confirm;
    std::shared_ptr<kit::TextField> pass;
    // The picker that Done answers: 1 the date picker, 2 the relationship wheel.
    int kind = 0;
};

#pragma once

#include "kit/ObserverToken.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/ViewController.h"

#include <memory>

// Lets a tap anywhere on a screen close the keyboard: while the keyboard is up, a tap recognizer sits on
// the screen's view. The screen keeps the returned object; dropping it stops the behaviour.
class DismissKeyboard {
public:
    [[nodiscard]] static std::unique_ptr<DismissKeyboard>
    setupForDismissKeyboard(const std::shared_ptr<kit::ViewController>& screen);
    // Ends editing in the screen's view, which closes the keyboard.
    static void tapAnywhereToDismissKeyboard(kit::ViewController& screen);

    const std::shared_ptr<kit::TapGestureRecognizer>& recognizer() const { return m_recognizer; }

    ~DismissKeyboard();
    DismissKeyboard(const DismissKeyboard&) = delete;
    DismissKeyboard& operator=(const DismissKeyboard&) = delete;

private:
    DismissKeyboard() = default;

    std::shared_ptr<kit::TapGestureRecognizer> m_recognizer;
    kit::ObserverToken m_willShow;
    kit::ObserverToken m_willHide;
};

/*
 * Checks the card's 160-point square frame and 6-point corners, that a second InitAnimation
 * replaces the first one's content, and that LabelChange puts the state label's text back.
 */
#include "settings/jiantingVC.h"

#include "kit/Label.h"
#include "support/ManualRuntime.h"

#include <gtest/gtest.h>

namespace {

class jiantingVCTest : public support::ManualRuntimeTest {};

TEST_F(jiantingVCTest, TheCardIsBuiltAnewEachTimeAndKeepsItsText) {
    auto card = std::make_shared<jiantingVC>();
    EXPECT_EQ(card->view()->frame().size(), (kit::Size{160, 160}));
    EXPECT_EQ(card->view()->cornerRadius(), 6);
    card->InitAnimation();
    card->InitAnimation();
    ASSERT_EQ(card->view()->subviews().size(), 1u) << "the earlier content goes";
    EXPECT_EQ(card->state()->text(), "正在亲听中...");
    EXPECT_EQ(card->state()->frame(), (kit::Rect{0, 115, 160, 26}));
    // Set first, so that the check below proves LabelChange resets the text.
    card->state()->setText("x");
    card->LabelChange();
    EXPECT_EQ(card->state()->text(), "正在亲听中...");
}

} // namespace

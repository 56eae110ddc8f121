#pragma once

#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/Label.h"
#include "kit/View.h"
#include "kit/ViewController.h"

#include <functional>
#include <memory>

// One post of the interaction feed: author, text, thumbnails, and a bar with the comment count and the
// praise toggle. The whole post and its comment icon open the detail; the praise button toggles praise.
class FeedPostView : public kit::View {
public:
    static constexpr int kContentTag = 20000000;
    static constexpr int kPraiseButtonTag = 50000;
    static constexpr int kPraiseCountTag = 70000;
    static constexpr int kThumbnailTagStep = 30000;
    // The grid's background shows between posts.
    static constexpr double kGap = 2;

    struct Actions {
        kit::Control::Action openDetail;
        kit::Control::Action praise;
    };

    // The post at `index`, placed at y `top` of the grid, as tall as its content.
    FeedPostView(kit::ViewController& screen, const kit::Json& post, int index, double top,
                 const Actions& actions);

    // Shows the post's praise count and whether the user praised it.
    void showPraise(const kit::Json& post);
    // The bar's position: below the text and the pictures.
    double barTop() const { return m_barTop; }

    std::string kindName() const override { return "FeedPostView"; }

private:
    std::shared_ptr<kit::Label> m_praiseCount;
    std::shared_ptr<kit::Button> m_praiseButton;
    double m_barTop = 0;
};

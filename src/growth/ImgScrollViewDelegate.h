#pragma once

class ImgScrollView;

// What a viewer page tells the screen that hosts it: the person tapped the picture.
class ImgScrollViewDelegate {
public:
    virtual ~ImgScrollViewDelegate() = default;
    virtual void tapImageViewTappedWithObject(ImgScrollView& page) = 0;
};

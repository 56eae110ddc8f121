#pragma once

#include "platform/MapAnnotationView.h"

namespace kit {
class ImageView;
}

// The watch's pin on the position screen: the child's head image in a circle.
class CusAnnotationView : public platform::MapAnnotationView {
public:
    static constexpr double kHeadSize = 40;

    CusAnnotationView(std::shared_ptr<platform::PointAnnotation> annotation, std::string reuseIdentifier);

    // Loads the current watch's head image ("badyicon"), with "relationship_type_0" until it arrives.
    void loadHeadImage();

    const std::shared_ptr<kit::ImageView>& headImageView() const { return m_headImageView; }
    std::string kindName() const override { return "CusAnnotationView"; }

private:
    std::shared_ptr<kit::ImageView> m_headImageView;
};

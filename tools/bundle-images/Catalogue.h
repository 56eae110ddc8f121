#pragma once

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

// One picture of the bundle: its file name, the size in points it is designed at, and how to draw it
// in those points. Every file holds twice as many pixels as points. Files named "name@2x.png" load
// at scale 2; those named "name.png" load at scale 1 and are the ones the screens draw at half their
// size (navigation-bar buttons, centred-image buttons, the bottom bar's tabs).
struct BundleImage {
    std::string file;
    double width;
    double height;
    std::function<void(cairo_t*, double width, double height)> draw;
};

void addBarAndButtonImages(std::vector<BundleImage>& images);
void addListIcons(std::vector<BundleImage>& images);
void addPictures(std::vector<BundleImage>& images);
void addFaces(std::vector<BundleImage>& images);

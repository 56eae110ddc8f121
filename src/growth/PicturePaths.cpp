/*
 * Cuts the list at each ";" and stops after kMostPictures paths. For example, "a;;b" gives "a" and
 * an empty path, and a text with no ";" gives nothing.
 */
#include "growth/PicturePaths.h"

std::vector<std::string> PicturePaths::split(const std::string& list) {
    std::vector<std::string> paths;
    for (std::size_t start = 0, end = 0;
         paths.size() < kMostPictures && (end = list.find(';', start)) != std::string::npos; start = end + 1)
        paths.push_back(list.substr(start, end - start));
    return paths;
}

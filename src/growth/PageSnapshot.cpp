/*
 * Writes a view as a PNG at scale 1 after creating the folder the path needs. Any exception from
 * either step is logged and turned into false.
 */
#include "growth/PageSnapshot.h"

#include "kit/Log.h"
#include "kit/Renderer.h"

bool PageSnapshot::save(kit::View& view, const std::filesystem::path& path) {
    try {
        std::filesystem::create_directories(path.parent_path());
        kit::Renderer(1).writePng(view, path);
        return true;
    } catch (const std::exception& error) {
        kit::log(std::string("the page snapshot was not saved: ") + error.what());
        return false;
    }
}

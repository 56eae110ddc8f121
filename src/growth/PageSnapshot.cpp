#include "growth/PageSnapshot.h"

#include "kit/AtomicFile.h"
#include "kit/Log.h"
#include "kit/Renderer.h"
#include "kit/ViewPainters.h"

#include <string_view>

bool PageSnapshot::save(kit::View& view, const std::filesystem::path& path) {
    try {
        const auto bytes = kit::Renderer(1, kit::ViewPainters::shared()).render(view)->encodePng();
        std::filesystem::create_directories(path.parent_path());
        kit::writeFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        return true;
    } catch (const std::exception& error) {
        kit::log(std::string("the page snapshot was not saved: ") + error.what());
        return false;
    }
}

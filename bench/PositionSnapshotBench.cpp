// What map tiles add to a snapshot of a position screen: the same screen (a single position on the map,
// its pin and address bar, under the navigation bar) drawn with no tiles and with installed tiles under
// the whole map, side by side.
#include "common/AppSettings.h"
#include "common/CustomWindow.h"
#include "common/NavgationController.h"
#include "kit/Application.h"
#include "kit/Image.h"
#include "kit/Renderer.h"
#include "kit/Runtime.h"
#include "kit/ViewPainters.h"
#include "location/ShowPosiVC.h"
#include "platform/Gazetteer.h"
#include "platform/MapProjection.h"
#include "platform/UiPiecePainters.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The one place that both the tile positions and the gazetteer entry derive from. The screen is
// handed the same latitude and longitude.
const platform::LocationCoordinate kPlace{22.5431, 114.0579};

// Distinct tiles of varied colour, as a real map is not one colour.
void installTiles(const fs::path& home) {
    // Tiles are 256 pixels square, so dividing the world point by 256 gives the tile column and
    // row: x = 600 lies in column 2. The 15 here is the same 15 the folder path uses, so the
    // installed tiles are the ones around the place.
    const kit::Point world = platform::MapProjection::worldPoint(kPlace, 15);
    const int column = static_cast<int>(world.x / 256);
    const int row = static_cast<int>(world.y / 256);
    // A 5 × 5 block, two columns and two rows on either side of the place's tile: 25 files in all.
    for (int x = column - 2; x <= column + 2; ++x)
        for (int y = row - 2; y <= row + 2; ++y) {
            // Every fourth byte (alpha) is 255, so each tile is opaque. The other bytes vary with
            // byte index, column and row, so neighbouring tiles differ.
            std::vector<std::uint8_t> rgba(256 * 256 * 4);
            for (std::size_t i = 0; i < rgba.size(); ++i)
                rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 7 + x * 13 + y * 17) % 256);
            const auto png = kit::Image(256, 256, std::move(rgba)).encodePng();
            const auto folder = home / "Library/appdata/offlinemap/440300/tiles/15" / std::to_string(x);
            fs::create_directories(folder);
            std::ofstream(folder / (std::to_string(y) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
}

class PositionScreen {
public:
    // m_home is declared before m_runtime, so the home exists when the runtime is given its path.
    // Reordering the members would hand the runtime a path that has not been made yet.
    explicit PositionScreen(bool withTiles) : m_runtime({m_home.path(), true}) {
        m_runtime.install(std::make_shared<AppSettings>());
        platform::addUiPiecePainters(kit::ViewPainters::shared());
        // Tiles are written before the screen below is made and laid out, so the screen can find
        // them on disk.
        if (withTiles)
            installTiles(m_home.path());
        platform::Gazetteer::shared().add(kPlace, "广东省深圳市福田区深南大道6008号");
        auto screen = std::make_shared<ShowPosiVC>();
        screen->setHandOver({{"info",
                              {{"latitude", kPlace.latitude},
                               {"longitude", kPlace.longitude},
                               {"createdatetime", "2026-12-12 08:30"}}}});
        m_navigation = std::make_shared<NavgationController>(std::make_shared<kit::ViewController>(), 1);
        m_window = std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
        m_window->setRootViewController(m_navigation);
        m_window->makeKeyAndVisible();
        m_navigation->pushViewController(screen, false);
        // The push is not animated. runPending runs the queued work, then layoutIfNeeded lays the
        // views out before the first timed snapshot.
        m_runtime.loop().runPending();
        m_window->layoutIfNeeded();
    }

    kit::View& window() { return *m_window; }
    const fs::path& home() const { return m_home.path(); }

private:
    support::TemporaryHome m_home;
    kit::Runtime m_runtime;
    std::shared_ptr<NavgationController> m_navigation;
    std::shared_ptr<CustomWindow> m_window;
};

void BM_PositionSnapshot(benchmark::State& state) {
    // Argument 0 draws with no tiles and 1 with them.
    PositionScreen screen(state.range(0) != 0);
    // Every iteration writes over the same file in the temporary home, so the time includes
    // drawing and writing.
    const kit::Renderer renderer(2, kit::ViewPainters::shared());
    const auto file = screen.home() / "snapshot.png";
    for (auto _ : state)
        renderer.writePng(screen.window(), file);
}
BENCHMARK(BM_PositionSnapshot)->ArgName("tiles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

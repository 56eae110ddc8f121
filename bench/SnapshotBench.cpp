// What the shell's `snapshot` costs for a full screen: drawing the window, encoding the PNG, and the
// whole command (both, and the atomic write of the file); and the command through the shell beside its
// floor, the same picture written as a bare PNG at zlib level 1.
#include "app/CommandLine.h"
#include "app/Shell.h"
#include "app/WatchApp.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/PngCodec.h"
#include "kit/Renderer.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/TableViewDataSource.h"
#include "kit/Window.h"
#include "support/TemporaryHome.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using kit::Color;
using kit::Rect;

const Color kBrand = Color::rgb(11, 200, 240);

constexpr std::array<const char*, 8> kRowTitles{"我的信息", "提醒设置", "免打扰时段", "闹钟",
                                                "电话本",   "定位模式", "系统设置",   "关于我们"};
constexpr std::array<const char*, 8> kRowIcons{"icon_people", "icon_clock",    "icon_disturb", "icon_clock",
                                               "icon_phone",  "icon_location", "icon_system",  "icon_watch"};

class SettingsRows : public kit::TableViewDataSource {
public:
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(kRowTitles.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& path) override {
        const auto row = static_cast<std::size_t>(path.row);
        auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Value1, "row");
        cell->setBackgroundColor(Color::white());
        cell->textLabel().setText(kRowTitles[row]);
        cell->detailTextLabel()->setText("已开启");
        cell->imageView().setImage(kit::Image::named(kRowIcons[row]));
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
};

template <class T, class... Args> std::shared_ptr<T> add(kit::View& parent, Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    parent.addSubview(view);
    return view;
}

void addPicture(kit::View& parent, Rect frame, const char* name) {
    add<kit::ImageView>(parent, frame)->setImage(kit::Image::named(name));
}

// A 320 × 568 settings-like screen: picture background, image bar with a title, a head image, a table
// of rows with icons and texts, and a bottom bar with three tabs.
class FullScreen {
public:
    FullScreen() : m_runtime({m_home.path(), true}) {
        m_window = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
        addPicture(*m_window, Rect{0, 0, 320, 568}, "background");
        addPicture(*m_window, Rect{0, 0, 320, 64}, "RootNavBG");
        auto title = add<kit::Label>(*m_window, Rect{60, 27, 200, 30}, "设置");
        title->setTextColor(Color::white());
        title->setTextAlignment(kit::TextAlignment::Center);
        title->setFont(kit::Font::named("Arial-BoldMT", 18));
        addPicture(*m_window, Rect{20, 80, 36, 44}, "per_boy");
        auto name = add<kit::Label>(*m_window, Rect{70, 84, 230, 36}, "宝贝 · 今天走了 1234步");
        name->setTextColor(kBrand);
        auto table = add<kit::TableView>(*m_window, Rect{0, 134, 320, 384});
        table->setRowHeight(48);
        table->setDataSource(&m_rows);
        table->reloadData();
        addPicture(*m_window, Rect{0, 518, 320, 50}, "chat_bottom_bg");
        for (int tab = 0; tab < 3; ++tab) {
            auto button = add<kit::Button>(*m_window, Rect{tab * 106.0 + 35, 522, 36, 42});
            button->setImage(kit::Image::named(std::array{"icon_chat", "icon_position", "icon_set"}[tab]));
        }
    }

    kit::View& window() { return *m_window; }
    const std::filesystem::path& home() const { return m_home.path(); }

private:
    support::TemporaryHome m_home;
    kit::Runtime m_runtime;
    SettingsRows m_rows;
    std::shared_ptr<kit::View> m_window;
};

void BM_RenderFullScreen(benchmark::State& state) {
    FullScreen screen;
    const kit::Renderer renderer(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(screen.window()));
}
BENCHMARK(BM_RenderFullScreen)->Unit(benchmark::kMillisecond);

void BM_EncodeFullScreenPng(benchmark::State& state) {
    FullScreen screen;
    const auto image = kit::Renderer(2).render(screen.window());
    for (auto _ : state) {
        const auto png = image->encodePng();
        state.counters["bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(BM_EncodeFullScreenPng)->Unit(benchmark::kMillisecond);

void BM_SnapshotFullScreen(benchmark::State& state) {
    FullScreen screen;
    const kit::Renderer renderer(2);
    const auto file = screen.home() / "snapshot.png";
    for (auto _ : state)
        renderer.writePng(screen.window(), file);
}
BENCHMARK(BM_SnapshotFullScreen)->Unit(benchmark::kMillisecond);

// The application on its first screen, driven through the shell as a person types `snapshot FILE`.
class ShellScreen {
public:
    ShellScreen()
        : m_app(CommandLine::parse({"--home", m_home.path().string(), "--virtual-clock"}, "/unused")),
          m_file(m_home.path() / "snapshot.png") {
        // Launches onto the first screen; the commands then go to m_shell.
        std::istringstream nothing;
        std::ostringstream out;
        m_app.run(nothing, out);
    }

    // What the shell printed: "wrote FILE (...)" when the snapshot was taken.
    std::string snapshot() {
        std::istringstream command("snapshot " + m_file.string() + "\n");
        std::ostringstream out;
        m_shell.run(command, out);
        return out.str();
    }
    kit::ImagePtr picture() const { return kit::Image::fromFile(m_file); }
    const std::filesystem::path& file() const { return m_file; }

private:
    support::TemporaryHome m_home;
    WatchApp m_app;
    Shell m_shell;
    std::filesystem::path m_file;
};

// Takes the first snapshot; when the shell wrote none, skips the benchmark with what the shell printed.
bool firstSnapshotWritten(ShellScreen& screen, benchmark::State& state) {
    const std::string first = screen.snapshot();
    const bool written = first.starts_with("wrote");
    if (!written)
        state.SkipWithError(first.c_str());
    return written;
}

void BM_ShellSnapshot(benchmark::State& state) {
    ShellScreen screen;
    if (!firstSnapshotWritten(screen, state))
        return;
    for (auto _ : state)
        screen.snapshot();
}
BENCHMARK(BM_ShellSnapshot)->Unit(benchmark::kMillisecond);

// The floor: the shell's picture, already drawn, encoded unfiltered at zlib level 1 and written.
void BM_BarePngWriteFloor(benchmark::State& state) {
    ShellScreen screen;
    if (!firstSnapshotWritten(screen, state))
        return;
    const auto picture = screen.picture();
    const auto& rgba = picture->rgba();
    const auto rowBytes = static_cast<std::size_t>(picture->pixelWidth()) * 4;
    std::vector<std::uint8_t> png;
    const auto file = screen.file().parent_path() / "floor.png";
    for (auto _ : state) {
        kit::PngCodec::encodeRows(
            picture->pixelWidth(), picture->pixelHeight(),
            [&](int y, std::uint8_t* row) {
                std::memcpy(row, &rgba[rowBytes * static_cast<std::size_t>(y)], rowBytes);
            },
            png);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}
BENCHMARK(BM_BarePngWriteFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

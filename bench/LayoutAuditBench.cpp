// What the shell's `audit` costs on a full screen where pictures lie over texts, each judged by the ink it
// draws there: a title bar with a clear back button over its title, and the worst case, a page of texts
// under a full-screen picture (a frame, clear in its middle) drawn over all of them.
#include "app/LayoutAudit.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::Rect;

constexpr int kTextRows = 24;

// A full-screen picture at twice the point size, clear but for a 10-point opaque frame.
kit::ImagePtr frame() {
    constexpr int width = 640;
    constexpr int height = 1136;
    constexpr int edge = 20;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < edge || y < edge || x >= width - edge || y >= height - edge)
                rgba[static_cast<std::size_t>(y * width + x) * 4 + 3] = 255;
    return std::make_shared<kit::Image>(width, height, std::move(rgba), 2);
}

class AuditedScreen {
public:
    explicit AuditedScreen(bool framedPage) : m_runtime({m_home.path(), true}) {
        auto title = std::make_shared<kit::Label>(Rect{44, 28, 232, 32}, "扫描盒内卡片上的手表二维码");
        title->setFont(kit::Font::boldSystemFont(17));
        m_window->addSubview(title);
        auto back = std::make_shared<kit::Button>(Rect{20, 28, 60, 24});
        back->setImage(kit::Image::filled(kit::Color::clear(), {60, 24}, 2));
        m_window->addSubview(back);
        if (!framedPage)
            return;
        for (int row = 0; row < kTextRows; ++row) {
            auto text = std::make_shared<kit::Label>(Rect{5, 70.0 + row * 20, 310, 20},
                                                     "宝宝今天在公园里玩得很开心，一直玩到傍晚" +
                                                         std::to_string(row));
            text->setFont(kit::Font::systemFont(15));
            m_window->addSubview(text);
        }
        m_window->addSubview(std::make_shared<kit::ImageView>(frame()));
    }

    std::size_t audit() { return LayoutAudit::problems({m_window}).size(); }

private:
    support::TemporaryHome m_home;
    kit::Runtime m_runtime;
    std::shared_ptr<kit::View> m_window = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
};

void BM_AuditTitleUnderAClearButton(benchmark::State& state) {
    AuditedScreen screen(false);
    for (auto _ : state)
        state.counters["problems"] = static_cast<double>(screen.audit());
}
BENCHMARK(BM_AuditTitleUnderAClearButton)->Unit(benchmark::kMillisecond);

void BM_AuditPageUnderAFullScreenPicture(benchmark::State& state) {
    AuditedScreen screen(true);
    for (auto _ : state)
        state.counters["problems"] = static_cast<double>(screen.audit());
}
BENCHMARK(BM_AuditPageUnderAFullScreenPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

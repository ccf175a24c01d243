// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the map page under the mouse in the real main window with the shareware game
// connected (offscreen): the pointer moving to another cell, and painting strokes, each with the
// repaints it causes; beside them the same pointer moves over a bare window.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "ui/MapPage.h"
#include "ui/QuorvikApplication.h"
#include "ui/TForm1.h"

namespace {

constexpr QSize kWindowSize(1400, 950);

// QUORVIK_TEST_DATA (else the build's default) + "wl1".
std::filesystem::path ShareWareDir() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    return std::filesystem::path(env && *env ? env : QUORVIK_TEST_DATA_DEFAULT) / "wl1";
}

// The main window connected to a scratch copy of the shareware game, on the map page.
class ConnectedWindow {
public:
    ConnectedWindow() {
        const std::filesystem::path folder = game_.path().toStdString();
        bool copied = game_.isValid();
        std::error_code error;  // a plain copy: the shared folder may be locked by another program's test
        for (const char* name : {"MAPHEAD.WL1", "GAMEMAPS.WL1", "VSWAP.WL1", "VGAHEAD.WL1", "VGAGRAPH.WL1",
                                 "VGADICT.WL1", "AUDIOHED.WL1", "AUDIOT.WL1"})
            copied = copied && std::filesystem::copy_file(ShareWareDir() / name, folder / name, error);
        if (!copied) {
            failure_ = "shareware data not found in " + ShareWareDir().string();
            return;
        }
        window_ = std::make_unique<TForm1>();
        window_->resize(kWindowSize);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()) || !window_->ConnectAtStart(folder.string(), false, 0, "")) {
            failure_ = "the shareware game did not connect";
            return;
        }
        window_->ViewControl->setCurrentWidget(window_->ViewEdit);
        QCoreApplication::processEvents();
    }
    ~ConnectedWindow() {
        if (window_)
            G->SetMapsChanged(false);  // painted, but nothing to ask about
    }
    bool Ok() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    TForm1& Window() { return *window_; }
    TMapView* View() { return MapPage->DDrawPaint; }

    // Zoom 1..4, the grid, the minimap dock when the window has one; the map rendered.
    bool Set(int zoom, bool grid, bool minimap) {
        window_->Action(QStringLiteral("Zoom%1").arg(zoom))->trigger();
        auto* gridToggle = window_->findChild<QAction*>(QStringLiteral("ShowGrid"));
        if (!gridToggle)
            return false;
        gridToggle->setChecked(grid);
        auto* minimapToggle = window_->findChild<QAction*>(QStringLiteral("ShowMinimap"));
        auto* dock = window_->findChild<QDockWidget*>(QStringLiteral("MinimapDock"));
        if (!minimapToggle || !dock)
            return false;
        minimapToggle->setChecked(minimap);
        if (dock->isVisible() != minimap)
            return false;
        G->RedrawMap = true;
        window_->RenderMap();
        QCoreApplication::processEvents();
        return true;
    }

    // The middle of every cell in view, row by row, back and forth as a sweeping hand goes.
    std::vector<QPoint> CellsInView() {
        TMapScroll* scroll = MapPage->PanelDD;
        const int side = 7 * View()->Zoom();
        const QRect port(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value(),
                         scroll->viewport()->width(), scroll->viewport()->height());
        std::vector<QPoint> cells;
        for (int y = 0; y < 64; ++y)
            for (int i = 0; i < 64; ++i) {
                const int x = y % 2 ? 63 - i : i;
                const QPoint middle(side * x + side / 2, side * y + side / 2);
                if (port.contains(middle))
                    cells.push_back(middle);
            }
        return cells;
    }

private:
    platform::ScopedMessageRecorder messages_;
    QTemporaryDir game_;
    std::unique_ptr<TForm1> window_;
    std::string failure_;
};

// The pointer moved, without a button, to the next cell of a sweep; the repaints it causes run
// before the next move. Arguments: zoom, grid on, minimap dock open.
void BM_HoverNextCell(benchmark::State& state) {
    ConnectedWindow w;
    if (!w.Ok())
        return state.SkipWithError(w.Failure().c_str());
    if (!w.Set(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0))
        return state.SkipWithError("no grid toggle or minimap dock in this window");
    const std::vector<QPoint> cells = w.CellsInView();
    if (cells.size() < 2)
        return state.SkipWithError("no map cells in view");
    std::size_t next = 0;
    for (auto _ : state) {
        QTest::mouseMove(w.View(), cells[next]);  // sends the move and runs the events it posts
        QCoreApplication::processEvents();
        next = (next + 1) % cells.size();
    }
}
BENCHMARK(BM_HoverNextCell)
    ->ArgNames({"zoom", "grid", "minimap"})
    ->Args({1, 0, 0})
    ->Args({3, 0, 0})
    ->Args({3, 1, 0})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMillisecond);

// A stroke of the paint tool across eight cells of a row (press, seven moves, release), then
// the map view's render as its refresh makes it. Arguments as for hovering.
void BM_PaintStroke(benchmark::State& state) {
    ConnectedWindow w;
    if (!w.Ok())
        return state.SkipWithError(w.Failure().c_str());
    if (!w.Set(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0))
        return state.SkipWithError("no grid toggle or minimap dock in this window");
    const std::vector<QPoint> cells = w.CellsInView();
    if (cells.size() < 8)
        return state.SkipWithError("no row of map cells in view");
    TMapView* view = w.View();
    std::size_t start = 0;
    for (auto _ : state) {
        QTest::mousePress(view, Qt::LeftButton, {}, cells[start]);
        for (std::size_t k = 1; k < 8; ++k)
            QTest::mouseMove(view, cells[(start + k) % cells.size()]);
        QTest::mouseRelease(view, Qt::LeftButton, {}, cells[(start + 7) % cells.size()]);
        w.Window().RenderMap();
        QCoreApplication::processEvents();
        start = (start + 8) % cells.size();
    }
    state.counters["moves"] = benchmark::Counter(static_cast<double>(state.iterations()) * 8,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintStroke)
    ->ArgNames({"zoom", "grid", "minimap"})
    ->Args({1, 0, 0})
    ->Args({3, 0, 0})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The floor: the same pointer moves over a bare main window of the same size whose central
// widget follows the mouse and repaints nothing.
void BM_HoverBareWindow(benchmark::State& state) {
    QMainWindow window;
    auto* area = new QWidget(&window);
    area->setMouseTracking(true);
    window.setCentralWidget(area);
    window.resize(kWindowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return state.SkipWithError("the window was not shown");
    int step = 0;
    for (auto _ : state) {
        QTest::mouseMove(area, QPoint(10 + step % 400, 10 + step / 400 % 400));
        QCoreApplication::processEvents();
        step += 7;
    }
}
BENCHMARK(BM_HoverBareWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Zoom and window geometry go to a scratch folder, never to the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    {
        QuorvikApplication app(argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    settings.remove();
    EndProcess(0);
}

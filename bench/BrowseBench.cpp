// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the editor's windows as a user drives them: one step through the Images, Walls or
// Sprites of the Graphics page by the arrow key, with the repaint it causes, in CPU time of the
// whole process. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "lifecycle/Globals.h"
#include "ui/GraphicsPage.h"
#include "ui/QuorvikApplication.h"
#include "ui/TForm1.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShareWareFiles[] = {"MAPHEAD.WL1",  "GAMEMAPS.WL1", "VSWAP.WL1",    "VGAHEAD.WL1",
                                           "VGAGRAPH.WL1", "VGADICT.WL1",  "AUDIOHED.WL1", "AUDIOT.WL1"};

// QUORVIK_TEST_DATA (else the build's default) + "wl1".
fs::path ShareWareDir() {
    const QByteArray data = qgetenv("QUORVIK_TEST_DATA");
    return fs::path(data.isEmpty() ? QUORVIK_TEST_DATA_DEFAULT : data.constData()) / "wl1";
}

// The editor's main window connected to a scratch copy of the shareware folder.
class ConnectedWindow {
public:
    ConnectedWindow() {
        const fs::path folder = game_.path().toStdString();
        bool copied = game_.isValid();
        std::error_code error;  // a plain copy: the shared files may be locked by a test that reads them
        for (const char* name : kShareWareFiles)
            copied = copied && fs::copy_file(ShareWareDir() / name, folder / name, error) &&
                     (fs::permissions(folder / name, fs::perms::owner_write, fs::perm_options::add, error), !error);
        if (!copied) {
            failure_ = "shareware data not found in " + ShareWareDir().string();
            return;
        }
        window_ = std::make_unique<TForm1>();
        window_->resize(1200, 900);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()) || !window_->ConnectAtStart(folder.string(), false, 0, "") ||
            G->ConnectState != 1)
            failure_ = "the editor did not connect to the shareware folder";
    }
    ~ConnectedWindow() {
        if (window_)
            window_->ShutDown();
    }
    bool Ok() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    TForm1& Window() { return *window_; }

private:
    QTemporaryDir game_;
    std::unique_ptr<TForm1> window_;
    std::string failure_;
};

// Shows the Graphics page on its tab `tab` (0 Images, 1 Walls, 2 Sprites) and times one press of
// the arrow key on its scroll bar and the repaint after it, forward to the last item and back.
void StepThroughGraphics(benchmark::State& state) {
    ConnectedWindow editor;
    if (!editor.Ok())
        return state.SkipWithError(editor.Failure().c_str());
    TForm1& window = editor.Window();
    window.MainPage->setCurrentWidget(window.MainPage->findChild<QWidget*>(QStringLiteral("Graphics")));
    auto* page = window.MainPage->findChild<GraphicsPage*>();
    page->GraphicsPageControl->setCurrentIndex(static_cast<int>(state.range(0)));
    QScrollBar* bar = page->ScrollBar1;
    bar->setFocus();
    QApplication::processEvents();
    if (bar->maximum() < 2)
        return state.SkipWithError("nothing to step through");
    Qt::Key key = Qt::Key_Right;
    for (auto _ : state) {
        if (bar->value() == bar->maximum())
            key = Qt::Key_Left;
        else if (bar->value() == 0)
            key = Qt::Key_Right;
        const int before = bar->value();
        QTest::keyClick(bar, key);
        QApplication::processEvents();  // the repaint
        if (bar->value() == before) {
            state.SkipWithError("the arrow key did not step");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StepThroughGraphics)
    ->Name("BM_StepThroughGraphics")
    ->ArgName("tab")
    ->DenseRange(0, 2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;  // the editor's settings stay out of the user's
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    int rc = 0;
    {
        QuorvikApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            rc = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    EndProcess(rc);
}

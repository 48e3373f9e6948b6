// The RF toolbox's cost of one keystroke on Qt: the key into the field, the group's recomputation
// and every result written, and the window repainted, in the process's CPU time. Two cases: the
// level group (one value into twelve units) and the jitter group with a table of 1,000 lines
// (and of 100,000, a long export pasted in), typed into at the table's end. Each keystroke
// alternates between a digit and Backspace, so that every one changes the text. Run on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise. Build in Release.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <cstdio>
#include <string>

#include "dialogs/RfToolboxDlg.h"
#include "framework/cwinapp.h"
#include "framework/qt/qtwindowsystem.h"
#include "res/pelnaro_res.h"

namespace {

class BenchApp final : public CWinApp {
public:
    BenchApp() : CWinApp("Pelnaro") {}
};

// The open toolbox, once for the whole run.
struct Toolbox {
    QtWindowSystem ws;
    BenchApp app;
    CRfToolboxDlg dlg;

    Toolbox() {
        AfxSetResourceTable(&PelnaroResources());
        dlg.Open(nullptr);
    }
    QWidget* Control(int id) { return reinterpret_cast<QWidget*>(ws.GetDlgItem(dlg.m_hWnd, id)); }
};

Toolbox& TheToolbox() {
    static Toolbox toolbox;
    return toolbox;
}

// One keystroke into the widget, then everything it made due: the recomputation runs inside the
// key's handling, the repaint when the event loop comes round.
void Keystroke(QWidget* widget, bool digit) {
    if (digit) {
        QTest::keyClick(widget, Qt::Key_5);
    } else {
        QTest::keyClick(widget, Qt::Key_Backspace);
    }
    QApplication::processEvents();
}

void BM_LevelKeystroke(benchmark::State& state) {
    Toolbox& t = TheToolbox();
    QWidget* value = t.Control(IDC_LEVEL_VALUE);
    t.ws.SetFocus(QtWindowSystem::Handle(value));
    t.ws.SetWindowText(QtWindowSystem::Handle(value), "-10");
    QTest::keyClick(value, Qt::Key_End);
    QApplication::processEvents();
    bool digit = true;
    for (auto _ : state) {
        Keystroke(value, digit);
        digit = !digit;
    }
    benchmark::DoNotOptimize(
        t.ws.GetWindowText(QtWindowSystem::Handle(t.Control(IDC_LEVEL_RESULT + 6)), 64));
}
BENCHMARK(BM_LevelKeystroke)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_JitterKeystroke(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    Toolbox& t = TheToolbox();
    t.ws.SetWindowText(QtWindowSystem::Handle(t.Control(IDC_JIT_CARRIER)), "2.4G");
    std::string table;
    for (int i = 0; i < lines; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "%d,%.2f\n", 1000 + 100 * i, -80.0 - 0.05 * i);
        table += line;
    }
    table.pop_back();  // the last line without its end, where the caret goes
    auto* edit = static_cast<QPlainTextEdit*>(t.Control(IDC_JIT_TABLE));
    t.ws.SetFocus(QtWindowSystem::Handle(edit));
    t.ws.SetWindowText(QtWindowSystem::Handle(edit), table);
    edit->moveCursor(QTextCursor::End);
    // The first keystroke computes the whole table; the timed ones each compute it again.
    Keystroke(edit, true);
    Keystroke(edit, false);
    bool digit = true;
    for (auto _ : state) {
        Keystroke(edit, digit);
        digit = !digit;
    }
    // A keystroke that changed nothing, or a table the group refused, would time nothing.
    const std::string jitter =
        t.ws.GetWindowText(QtWindowSystem::Handle(t.Control(IDC_JIT_JITTER)), 64);
    if (jitter.empty() || edit->document()->blockCount() != lines) {
        state.SkipWithError("the table was not computed");
    }
}
BENCHMARK(BM_JitterKeystroke)
    ->Arg(1000)
    ->Arg(100000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The toolbox goes before the application object and its window system.
    TheToolbox().dlg.DestroyWindow();
    return 0;
}

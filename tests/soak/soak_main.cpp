// A long session at the main window on the real Qt widgets, headless: a seeded random user types
// texts (numbers, half-typed numbers, nothing, Chinese, very long texts, control characters),
// clicks the buttons, tabs around, answers the message boxes, opens the about box, ends the window
// now and then (a new one opens), and lets the clock tick. After every step:
//   - nothing crashed and nothing hangs (a watchdog thread ends the run when no step is made);
//   - no exchange of the window ran inside another;
//   - at most one message box is open, and it holds one of the program's refusals;
//   - with no box, about box or menu open, the window takes input again;
//   - input sent to the window while a box is open runs nothing;
//   - every field the user has not edited since the last write-all shows the text of its member,
//     and the clock label shows the clock text.
//
//   pelnaro_soak [--steps N] [--seed S] [--trace]
//
// A broken rule prints the seed, the step and the last actions, and aborts; --trace prints every
// action as it happens.

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/messages.h"
#include "dialogs/PelnaroDlg.h"
#include "framework/afxwin.h"
#include "framework/qt/qtwindowsystem.h"
#include "numtext/numtext.h"
#include "res/pelnaro_res.h"
#include "res/resource.h"
#include "tests/support/manual_clock.h"

namespace {

// The application object the framework needs while the dialog runs. Its system menu entry carries
// IDM_ABOUTBOX, the same command ActOnWindow later sends as WM_SYSCOMMAND, so both must keep the
// same number.
class SoakApp final : public CWinApp {
public:
    SoakApp() : CWinApp("Pelnaro") {
        m_pszHelpFilePath = PELNARO_HELP_FILE;
        m_systemMenuItems = {{static_cast<UINT>(IDM_ABOUTBOX), static_cast<UINT>(IDS_ABOUTBOX)}};
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SoakApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// The main window with a watch on its exchanges: how deep they nest, and when a write-all has
// brought every field back to the text of its member.
class WatchedDlg final : public CPelnaroDlg {
public:
    // How many exchanges are on the stack now. It is back at 0 between exchanges, even after one
    // that left by an exception.
    int depth = 0;
    // Counts exchanges in both directions, refused ones included, because it rises before the base
    // class runs. TryTheWindowUnderAModal compares it before and after its input.
    long exchanges = 0;
    // Never reset while the window lives, so a nesting that has already unwound is still seen by
    // the next Check.
    long nested = 0;
    // Runs after a write to the controls has gone through to the end. Session uses it to put every
    // field back under check.
    std::function<void()> onWriteAll;

    void DoDataExchange(CDataExchange* pDX) override {
        if (depth > 0) {
            ++nested;
        }
        ++exchanges;
        // Lowers the depth in a destructor because a refused field throws out of the base call.
        // With a plain decrement after that call, one refusal would leave the depth at 1 and every
        // later exchange would count as nested.
        struct Depth {
            int& d;
            explicit Depth(int& depthRef) : d(depthRef) { ++d; }
            ~Depth() { --d; }
            Depth(const Depth&) = delete;
            Depth& operator=(const Depth&) = delete;
        } guard(depth);
        CPelnaroDlg::DoDataExchange(pDX);  // a refused field leaves by an exception
        // Only the direction from members to controls counts, and only once the base call has
        // returned: an exchange cut short may have left some fields unwritten.
        if (!pDX->m_bSaveAndValidate && onWriteAll) {
            onWriteAll();
        }
    }
};

// Ties an edit control to the float it displays, so that one loop in Check can compare every pair.
struct Field {
    int id;
    float WatchedDlg::*member;
};
// The position in this table is also the index into m_touched, and the order in which FieldTexts
// lists its texts.
constexpr std::array<Field, 10> kFields = {{
    {IDC_EDIT_DB1, &WatchedDlg::m_db1},
    {IDC_EDIT_DB2, &WatchedDlg::m_db2},
    {IDC_EDIT_VOLT2, &WatchedDlg::m_volt2},
    {IDC_EDIT_VOLT3, &WatchedDlg::m_volt3},
    {IDC_EDIT_MW1, &WatchedDlg::m_mw1},
    {IDC_EDIT_MW3, &WatchedDlg::m_mw3},
    {IDC_EDIT_PEAK, &WatchedDlg::m_peak},
    {IDC_EDIT_SPAN, &WatchedDlg::m_span},
    {IDC_EDIT_OFFSET, &WatchedDlg::m_offset},
    {IDC_EDIT_PN, &WatchedDlg::m_phaseNoise},
}};

// The buttons a random click chooses among, each with a chance of 1 in 11. IDOK is left out
// because it ends the window; ActOnWindow gives it a rarer branch of its own.
constexpr std::array<int, 11> kCommandButtons = {
    IDC_CALC_DB1, IDC_CALC_MW1, IDC_CALC_DB2, IDC_CALC_VOLT2, IDC_CALC_VOLT3, IDC_CALC_MW3,
    IDC_CLEAR1,   IDC_CLEAR2,   IDC_CLEAR3,   IDC_CALC_PN,    IDC_CLEAR_PN};

// Ends the process when the session makes no step for a long time: a hang, not slowness.
class Watchdog {
public:
    // The thread starts in the body, when every member is already initialised, so Watch can use
    // the mutex and the flag at once. The counter is held by reference and must outlive this
    // object.
    explicit Watchdog(const std::atomic<long>& progress) : m_progress(progress) {
        m_thread = std::thread([this] { Watch(); });
    }
    // The flag is set under the mutex, so the thread cannot miss it between testing it and going
    // to sleep. The join has to finish before the members the thread uses are destroyed.
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    // The time between two looks at the counter, not the exact limit. A step made just after one
    // look is noticed at the next, so a stall ends the run between 120 and about 240 seconds after
    // the last step. The message in Watch spells out the same 120.
    static constexpr auto kStall = std::chrono::seconds(120);

    void Watch() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // No step count is -1, so the first look can never abort. With the counter stuck at 0, the
        // look at 120 s stores 0 and the one at 240 s ends the run.
        long last = -1;
        // Returns false on a timeout and true once m_done is set, so the body runs once per period
        // and the destructor need not wait for the period to end.
        while (!m_wake.wait_for(lock, kStall, [this] { return m_done; })) {
            const long now = m_progress.load();
            if (now == last) {
                std::fprintf(stderr, "soak: hung: no step for 120 s after step %ld\n", now);
                // The stuck thread cannot be asked to unwind, so the process is ended from here.
                std::abort();
            }
            last = now;
        }
    }

    // Written by the thread that runs the session and read by the watching one, hence atomic.
    const std::atomic<long>& m_progress;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// Totals for the closing line. The step count does more: it decides when the session winds down,
// numbers the log entries and feeds the watchdog.
struct Figures {
    long steps = 0;
    long windows = 0;
    long boxes = 0;
    long aboutBoxes = 0;
    long ticks = 0;
    long commands = 0;
    long typed = 0;
    long blockedInputs = 0;
    long exchanges = 0;
};

// Plays the random user from inside the program's own event loops. Run opens a window and blocks
// in DoModal; zero-delay timers call Step in whichever loop is running, so a step can act on a box
// that an earlier, still unfinished step has opened.
class Session {
public:
    Session(QtWindowSystem& ws, long steps, unsigned seed, bool trace)
        : m_ws(ws), m_total(steps), m_seed(seed), m_trace(trace), m_rng(seed) {}

    Figures Run() {
        const Watchdog watchdog(m_progress);
        CountBoxes counter(m_figures.boxes);
        // Installed on the application object, the filter sees events for the widgets of the whole
        // program, so boxes need not be registered one by one.
        qApp->installEventFilter(&counter);
        while (!m_finished) {
            m_dlg = std::make_unique<WatchedDlg>();
            // After a full write each field shows its member again, so the marks of user edits no
            // longer excuse a difference.
            m_dlg->onWriteAll = [this] { m_touched.fill(false); };
            m_touched.fill(false);
            m_ready = false;
            m_app.m_pMainWnd = m_dlg.get();
            // Numbers the window. A timer left over from an ended window, say number 1, can fire
            // in the loop of number 2; Step sees that the numbers differ and drops it.
            const long generation = ++m_generation;
            // Queued before DoModal because that call does not return until the window has ended.
            // The first step then runs inside its loop.
            QTimer::singleShot(0, [this, generation] { Step(generation); });
            ++m_figures.windows;
            m_dlg->DoModal();
            // Read before the dialog is destroyed, since the count belongs to the dialog.
            m_figures.exchanges += m_dlg->exchanges;
            // Cleared before the dialog is deleted, so the application does not keep a pointer to
            // a dead window.
            m_app.m_pMainWnd = nullptr;
            m_dlg.reset();
        }
        // The filter is a local object and is taken off before it goes out of scope.
        qApp->removeEventFilter(&counter);
        return m_figures;
    }

private:
    // Counts every message box as it is shown.
    class CountBoxes final : public QObject {
    public:
        explicit CountBoxes(long& count) : m_count(count) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            // A box is counted when it appears, not when a step acts on it, so boxes answered by
            // any route are included.
            if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
                ++m_count;
            }
            // False lets the event go on to its receiver; true would swallow it.
            return false;
        }

    private:
        long& m_count;
    };

    // --- The step loop ------------------------------------------------------------------------

    // Each step queues the next one before it acts, so the session goes on inside any modal loop
    // the action opens, and answers the box from there.
    void Step(long generation) {
        if (generation != m_generation || !Alive()) {
            return;  // the window this step was meant for has ended
        }
        // Runs once per window. No further step has been queued yet, so the wait, which itself
        // processes events, cannot start a second step.
        if (!m_ready) {
            if (!QTest::qWaitForWindowActive(Window())) {
                Broken("the window never became active");
            }
            m_ready = true;
            WatchEdits();
        }
        // QTest's clicks and keys let events through while they act, and this step may be one of
        // them: it waits for the action under way to finish, unless every action under way is
        // blocked in a modal loop of its own (a box, the about box, a menu) that this step is
        // meant to act in.
        if (m_acting > ModalLoops()) {
            // With a click under way and no modal loop, 1 > 0 and the step waits. Once that click
            // has opened a box, 1 > 1 is false and the step may act. While it acts in the box the
            // count is 2 > 1, so the next one waits again. Waiting does not count as a step, so
            // endless waiting still trips the watchdog.
            QTimer::singleShot(0, [this, generation] { Step(generation); });
            return;
        }
        // Covers what happened since the last step ended, for example events delivered between the
        // two timers.
        Check("before the step");
        QTimer::singleShot(0, [this, generation] { Step(generation); });
        ++m_acting;
        // With a total of 2000, steps 1 to 2000 act and every later pass winds down without being
        // counted. A total of 0 winds down at once.
        if (m_figures.steps >= m_total) {
            Wind();
        } else {
            ++m_figures.steps;
            // Stored before the action, so a hang report names the step that hung. Winding down
            // stores nothing, so a hang there is caught as well.
            m_progress.store(m_figures.steps);
            Act();
        }
        --m_acting;
        // The action may have ended the window, and Check reads controls through its handle.
        if (generation == m_generation && Alive()) {
            Check("after the step");
        }
    }

    // An edit by the user, however it came (typing, keys to the focus, the input method).
    void WatchEdits() {
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            auto* edit = qobject_cast<QLineEdit*>(Control(kFields[i].id));
            if (edit == nullptr) {
                Broken("field " + std::to_string(kFields[i].id) + " is not a line edit");
            }
            // textEdited comes from the user's edits and not from setText, so the program's own
            // writes leave the mark alone. Passing the edit as context ends the connection
            // together with the widget.
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             [this, i] { m_touched[i] = true; });
        }
    }

    void Act() {
        // The order decides who gets the input: an open menu first, then a message box, then the
        // about box. The main window is acted on only when none of them is up.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ActOnMenu(menu);
        } else if (QMessageBox* box = OpenBox()) {
            ActOnBox(box);
        } else if (QWidget* about = OpenAboutBox()) {
            ActOnAboutBox(about);
        } else {
            ActOnWindow();
        }
    }

    // The session is over: close whatever is open, then the window.
    void Wind() {
        // Set first, so that Run opens no new window once this one ends.
        m_finished = true;
        // Closes one thing per call. Step has already queued its successor, so a box over the
        // window is answered in one pass and the window itself is closed in a later one.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            Log("wind: close the menu");
            QTest::keyClick(menu, Qt::Key_Escape);
        } else if (QMessageBox* box = OpenBox()) {
            Log("wind: answer the box");
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        } else if (QWidget* about = OpenAboutBox()) {
            Log("wind: close the about box");
            QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
        } else {
            Log("wind: Escape");
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Escape);
        }
    }

    // The window's context menu, whose one entry opens the about box once the menu has closed.
    void ActOnMenu(QMenu* menu) {
        // Of ten draws, one ticks the clock, two press Escape, one clicks the main window and six
        // (4 to 9) choose the entry.
        switch (Uniform(0, 9)) {
            case 0:
                Tick();
                break;
            case 1:
            case 2:
                Log("menu: Escape");
                QTest::keyClick(menu, Qt::Key_Escape);
                break;
            case 3:
                Log("menu: click beside it");
                QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(1, 1));
                break;
            default:
                Log("menu: choose its entry");
                ++m_figures.aboutBoxes;
                // Down highlights the entry first; Return then activates what is highlighted.
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
                break;
        }
    }

    void ActOnBox(QMessageBox* box) {
        // Checked first, because an answer takes the box away.
        CheckBox(box);
        const int pick = Uniform(0, 99);
        // The bounds are cumulative: 55 in 100 answer, 20 tick, 5 press F1 and 20 try the window
        // behind. Without an answer the box stays open for a later step.
        if (pick < 55) {
            AnswerBox(box);
        } else if (pick < 75) {
            Tick();
        } else if (pick < 80) {
            Log("box: F1");
            QTest::keyClick(box->windowHandle(), Qt::Key_F1);
        } else {
            TryTheWindowUnderAModal();
        }
    }

    // Every refusal is one of the program's own messages, in the box the program always shows.
    void CheckBox(QMessageBox* box) {
        // The text is turned into UTF-8, the form in which the program's messages are compared
        // here.
        const std::string text = box->text().toStdString();
        if (text != numtext::kReadFailureText && text != kInputErrorText &&
            text != kSpanErrorText) {
            Broken("a message box says " + Printable(text));
        }
        if (box->windowTitle() != QStringLiteral("Pelnaro") ||
            box->icon() != QMessageBox::Warning) {
            Broken("the box for " + text + " has another caption or icon");
        }
    }

    void AnswerBox(QMessageBox* box) {
        QWindow* window = box->windowHandle();
        switch (Uniform(0, 4)) {
            case 0:
                Log("box: Enter");
                // Keys go to the QWindow rather than to a widget, so they pass through Qt's normal
                // window input path, with its focus and modal rules.
                QTest::keyClick(window, Qt::Key_Return);
                break;
            case 1:
                Log("box: Escape");
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case 2:
                Log("box: Space");
                QTest::keyClick(window, Qt::Key_Space);
                break;
            case 3: {
                Log("box: click 确定");
                const QList<QAbstractButton*> buttons = box->buttons();
                // The size is tested first, so buttons[0] is not read from an empty list.
                if (buttons.size() != 1 || buttons[0]->text() != QString::fromUtf8("确定")) {
                    Broken("the box does not have exactly one button 确定");
                }
                // The button's centre is in its own coordinates; mapTo turns it into the box's,
                // which are what a click on the box's window expects.
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                  buttons[0]->mapTo(box, buttons[0]->rect().center()));
                break;
            }
            default:
                Log("box: close");
                window->close();
                break;
        }
    }

    // A click or a key that reaches the window behind a box or the about box must run nothing.
    void TryTheWindowUnderAModal() {
        ++m_figures.blockedInputs;
        // Two records are needed: the count shows a command that exchanged data, the texts show a
        // character that landed in a field without an exchange. Other steps hold back until this
        // action is over, so a change can only come from this input.
        const long before = m_dlg->exchanges;
        const std::vector<std::string> texts = FieldTexts();
        switch (Uniform(0, 3)) {
            case 0: {
                const int id = Pick(kCommandButtons);
                Log("under a modal window: click " + std::to_string(id));
                ClickOn(id);
                break;
            }
            case 1:
                Log("under a modal window: Enter, 7 and Escape to the window");
                // The 7 would show up in a field's text, and Escape would end the window, which is
                // tested below.
                QTest::keyClick(Window()->windowHandle(), Qt::Key_Return);
                QTest::keyClick(Window()->windowHandle(), Qt::Key_7);
                QTest::keyClick(Window()->windowHandle(), Qt::Key_Escape);
                break;
            case 2:
                Log("under a modal window: right-click");
                // Two pixels above the bottom edge, in the middle: a window 400 by 300 is clicked
                // at 200, 298.
                QTest::mouseClick(Window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                                  QPoint(Window()->width() / 2, Window()->height() - 2));
                break;
            default:
                // A window manager may ask any window to close, a blocked one too.
                Log("under a modal window: the window's close box");
                Window()->windowHandle()->close();
                break;
        }
        // Tested before the fields are read again, because reading them needs a living window.
        if (!Alive() || !Window()->isVisible()) {
            Broken("the window ended under a modal window");
        }
        if (m_dlg->exchanges != before || FieldTexts() != texts) {
            Broken("input reached the window behind a modal window");
        }
    }

    void ActOnAboutBox(QWidget* about) {
        const int pick = Uniform(0, 99);
        // Of 100 draws, 40 tick the clock behind the box, 10 try the window under it and 50 close
        // it in one of four ways.
        if (pick < 40) {
            Tick();
            return;
        }
        if (pick < 50) {
            TryTheWindowUnderAModal();
            return;
        }
        QWindow* window = about->windowHandle();
        switch (Uniform(0, 3)) {
            case 0:
                Log("about: Enter");
                QTest::keyClick(window, Qt::Key_Return);
                break;
            case 1:
                Log("about: Escape");
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case 2: {
                Log("about: click 确定");
                // A window handle here is the widget pointer in another type, so the cast gives
                // back the button itself.
                auto* ok = reinterpret_cast<QWidget*>(
                    m_ws.GetDlgItem(QtWindowSystem::Handle(about), IDOK));
                if (ok == nullptr) {
                    Broken("the about box has no 确定 button");
                }
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, ok->geometry().center());
                break;
            }
            default:
                Log("about: close");
                window->close();
                break;
        }
    }

    void ActOnWindow() {
        // A draw out of a thousand, compared with cumulative bounds, so changing one share moves
        // all the later ones. The exit button, Escape and the close box together get 7 in 1000, so
        // that a window lives long enough to gather state. The last 15 numbers go to typing again.
        const int pick = Uniform(0, 999);
        if (pick < 380) {
            TypeIntoField();
        } else if (pick < 640) {
            const int id = Pick(kCommandButtons);
            Log("click " + std::to_string(id));
            // Counts only clicks on a window that takes input; those tried under a modal window go
            // to blockedInputs.
            ++m_figures.commands;
            ClickOn(id);
        } else if (pick < 740) {
            Log("Tab");
            // One time in three the focus moves backwards.
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Tab,
                            Uniform(0, 2) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (pick < 760) {
            // Both ends of the range can be drawn, so the upper one is width minus 1: a width of
            // 400 gives 0 to 399.
            const QPoint at(Uniform(0, Window()->width() - 1), Uniform(0, Window()->height() - 1));
            const bool right = Uniform(0, 1) == 0;
            Log(std::string(right ? "right-" : "") + "click at " + std::to_string(at.x()) + "," +
                std::to_string(at.y()));
            QTest::mouseClick(Window()->windowHandle(), right ? Qt::RightButton : Qt::LeftButton,
                              Qt::NoModifier, at);
        } else if (pick < 790) {
            std::string keys = "keys to the focus:";
            for (int n = Uniform(1, 4); n > 0; --n) {
                static constexpr Qt::Key kKeys[] = {
                    Qt::Key_1,         Qt::Key_Minus,  Qt::Key_Period, Qt::Key_E,  Qt::Key_Space,
                    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,   Qt::Key_End};
                // No field is chosen first: the keys go wherever the focus happens to be, which
                // may be a button.
                const Qt::Key key = kKeys[Index(std::size(kKeys))];
                keys += ' ';
                keys += QKeySequence(key).toString().toStdString();
                QTest::keyClick(Window()->windowHandle(), key);
            }
            Log(keys);
        } else if (pick < 940) {
            Tick();
        } else if (pick < 955) {
            Log("F1");
            QTest::keyClick(Window()->windowHandle(), Qt::Key_F1);
        } else if (pick < 970) {
            Log("about box");
            ++m_figures.aboutBoxes;
            // The call stays in the about box's own loop until that box closes. The next step,
            // queued before this one acted, closes it from inside.
            m_dlg->SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(IDM_ABOUTBOX), 0);
        } else if (pick < 978) {
            Log("Enter");
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Return);
        } else if (pick < 982) {
            Log("click 退出");
            ClickOn(IDOK);
        } else if (pick < 984) {
            Log("Escape");
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Escape);
        } else if (pick < 985) {
            Log("close box");
            Window()->windowHandle()->close();
        } else {
            TypeIntoField();
        }
    }

    void Tick() {
        Log("tick");
        ++m_figures.ticks;
        // Simulated time moves only here, so the session does not wait for real seconds. A move of
        // 0 is possible, which ticks twice at the same time.
        m_clock.now += Uniform(0, 90000);
        // Fires the window's timer at once. A false result means the window has no such timer,
        // though it should run for as long as the window does.
        if (!m_ws.FireTimerNow(m_dlg->m_hWnd, CPelnaroDlg::ID_CLOCK_TIMER)) {
            Broken("the clock timer is not running");
        }
    }

    // --- Typing ---------------------------------------------------------------------------------

    void TypeIntoField() {
        const std::size_t f = Index(kFields.size());
        const std::string text = MakeText();
        Log("type into " + std::to_string(kFields[f].id) + ": " + Printable(text));
        ++m_figures.typed;
        // From here Check leaves this field alone, until a write-all puts the member's text back.
        m_touched[f] = true;
        ClickOn(kFields[f].id);
        // Selects the old text, so the first input replaces it instead of adding to it.
        QTest::keyClick(Window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        if (text.empty()) {
            // An empty text brings no input that could replace the selection, so the selection is
            // deleted.
            QTest::keyClick(Window()->windowHandle(), Qt::Key_Delete);
            return;
        }
        // Short runs of plain characters as keys; everything else, and long texts, as the input
        // method or a paste would hand them over.
        const QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // Measured in UTF-16 units, not bytes. A text of 31 digits goes in as one event, while 11
        // Chinese characters, 33 bytes, still take the path below.
        if (all.size() > 24) {
            Commit(all);
            return;
        }
        QString run;
        bool keys = true;
        // Hands over the run gathered so far, in the way its kind calls for. An empty run does
        // nothing, which covers a text that starts with a character that is not a key.
        const auto flush = [&] {
            if (run.isEmpty()) {
                return;
            }
            if (keys) {
                // Looked up again for each run, because earlier input may have moved the focus.
                if (QWidget* focus = QApplication::focusWidget()) {
                    QTest::keyClicks(focus, run);
                }
            } else {
                Commit(run);
            }
            run.clear();
        };
        for (const QChar c : all) {
            // Space and control characters are not sent as keys. "1 000" becomes the key 1, a
            // committed space and the keys 000. Both halves of a surrogate pair lie above the
            // range, so an emoji stays in one run.
            const bool key = c.unicode() > 0x20 && c.unicode() < 0x7F;
            if (key != keys) {
                flush();
                keys = key;
            }
            run += c;
        }
        // The loop hands over a run only when the kind changes, so the last one is still waiting
        // here.
        flush();
    }

    static void Commit(const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // The event is sent, not posted, so it may live on the stack. With no object in focus the
        // text is dropped.
        if (QObject* focus = QGuiApplication::focusObject()) {
            QCoreApplication::sendEvent(focus, &commit);
        }
    }

    std::string MakeText() {
        static const char* const kHalfTyped[] = {"-",  "+",  ".",  "1e", "1e+", "-.",  "1.5e-",
                                                 "0x", "1d", "-0", ".0", "+0",  "1,5", "1 000"};
        static const char* const kOther[] = {"中文",        "请键入一个数。", "一二三", "１２３",
                                             "12中",        "中12",           "😀",      "1😀",
                                             "1.#INF",      "-1.#IND",        "inf",    "nan",
                                             "\t5\t",       "\x01",           "1\x7F",  "\x1B[A",
                                             "5\r",         "\r\n",           "1\b2",   "é",
                                             "1.5\xC2\xA0", "\xE2\x80\x8E-1"};
        // Four draws in ten give a number, two give control characters mixed with digits, and the
        // other four kinds get one each.
        switch (Uniform(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return Number();
            case 4:
                return kHalfTyped[Index(std::size(kHalfTyped))];
            case 5:
                // Half of these are empty, the rest are one to three spaces.
                return Uniform(0, 1) == 0 ? std::string() : std::string(1 + Index(3), ' ');
            case 6:
                return kOther[Index(std::size(kOther))];
            case 7:
                return LongText();
            default:
                return ControlText();
        }
    }

    // A number as a bench user might type it: any magnitude, several spellings.
    std::string Number() {
        // Drawing the exponent spreads the values evenly over the powers of ten; 3.5 gives about
        // 3162. The range runs past that of a float at both ends, and the dialog's members are
        // floats.
        std::uniform_real_distribution<double> exponent(-50.0, 50.0);
        double v = std::pow(10.0, exponent(m_rng));
        if (Uniform(0, 5) == 0) {
            // One in six is a whole number from 0 to 100 instead, so that plain values and zero
            // turn up too.
            v = Uniform(0, 100);
        }
        if (Uniform(0, 3) == 0) {
            // A zero becomes negative zero here, which %g prints as "-0".
            v = -v;
        }
        // The longest result is a value near 1e50 with three decimals: sign, 51 digits, point, 3
        // digits and the terminator make 57 bytes.
        char buf[64];
        switch (Uniform(0, 5)) {
            case 0:
                std::snprintf(buf, sizeof buf, "%g", v);
                break;
            case 1:
                std::snprintf(buf, sizeof buf, "%.3f", v);
                break;
            case 2:
                std::snprintf(buf, sizeof buf, "%.9e", v);
                break;
            case 3: {
                std::snprintf(buf, sizeof buf, "%.4e", v);
                // Puts d or D in place of the e: 1.2345e+03 becomes 1.2345d+03 or 1.2345D+03.
                for (char* p = buf; *p != '\0'; ++p) {
                    if (*p == 'e') {
                        *p = Uniform(0, 1) == 0 ? 'd' : 'D';
                    }
                }
                break;
            }
            case 4:
                // The same number with white space around it, a space in front and a tab behind.
                std::snprintf(buf, sizeof buf, " %g\t", v);
                break;
            default:
                // The sign is dropped and the value reduced below a million, so this spelling
                // stays short: 1234567 becomes 234567.
                std::snprintf(buf, sizeof buf, "%.0f", std::fmod(std::fabs(v), 1e6));
                break;
        }
        return buf;
    }

    std::string LongText() {
        // Lengths on and beside powers of two, where fixed buffers tend to end, and two far beyond
        // them.
        static constexpr std::size_t kLengths[] = {31, 32, 255, 256, 257, 1000, 5000};
        const std::size_t n = kLengths[Index(std::size(kLengths))];
        std::string text;
        switch (Uniform(0, 3)) {
            case 0:
                for (std::size_t i = 0; i < n; ++i) {
                    text += static_cast<char>('0' + Uniform(0, 9));
                }
                break;
            case 1:
                // The 1 counts towards the length: 31 gives a 1 and 30 zeros.
                text = "1" + std::string(n - 1, '0');
                break;
            case 2:
                // Here the spaces alone number n, so 256 makes a text of 259 bytes.
                text = "1.5" + std::string(n, ' ');
                break;
            default:
                // The size counts bytes, and this character takes three in UTF-8. A length of 31
                // is passed by the 11th character, at 33 bytes.
                while (text.size() < n) {
                    text += "中";
                }
                break;
        }
        return text;
    }

    std::string ControlText() {
        std::string text;
        for (int n = Uniform(1, 6); n > 0; --n) {
            const int pick = Uniform(0, 2);
            // Control characters start at 0, so the text can hold a null character; it survives
            // because TypeIntoField converts by length. Both branches are cast to char, so a
            // character is appended and not its number.
            text += pick == 0 ? static_cast<char>(Uniform(0, 31))
                              : static_cast<char>('0' + Uniform(0, 9));
        }
        return text;
    }

    // --- The invariants -------------------------------------------------------------------------

    void Check(const char* when) {
        if (m_dlg->nested != 0) {
            Broken(std::string("an exchange ran inside another, ") + when);
        }
        // Counts every visible box instead of asking OpenBox, which stops at the first and could
        // not tell one from two.
        int boxes = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) {
                ++boxes;
            }
        }
        if (boxes > 1) {
            Broken(std::to_string(boxes) + " message boxes open, " + when);
        }
        // With no box, about box or menu open, nothing may hold the window.
        if (ModalLoops() == 0 && !m_ws.IsWindowEnabled(m_dlg->m_hWnd)) {
            Broken(std::string("no box is open but the window takes no input, ") + when);
        }
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            // A field with user input in it may differ from its member until the next exchange, so
            // it is not compared.
            if (m_touched[i]) {
                continue;
            }
            const std::string shown = Text(kFields[i].id);
            // The float is formatted again and the texts are compared, so the comparison needs no
            // rounding tolerance.
            const numtext::NumberText expected = numtext::FormatNumber((*m_dlg).*kFields[i].member);
            if (shown != expected.view()) {
                Broken("field " + std::to_string(kFields[i].id) + " shows " + Printable(shown) +
                       " but holds " + std::string(expected.view()) + ", " + when);
            }
        }
        if (Text(IDC_TIME) != m_dlg->m_strTime.View()) {
            Broken("the clock shows " + Text(IDC_TIME) + " but holds " +
                   std::string(m_dlg->m_strTime.View()) + ", " + when);
        }
    }

    // Never returns, so callers may go on to use a pointer straight after testing it for null.
    [[noreturn]] void Broken(const std::string& what) {
        std::fprintf(stderr, "soak: broken at step %ld (seed %u): %s\nlast actions:\n",
                     m_figures.steps, m_seed, what.c_str());
        for (const std::string& action : m_log) {
            std::fprintf(stderr, "  %s\n", action.c_str());
        }
        // abort need not flush the streams.
        std::fflush(stderr);
        std::abort();
    }

    void Log(std::string action) {
        // Keeps the last twelve actions: enough to see what led to a failure, and no growth in a
        // long session.
        if (m_log.size() == 12) {
            m_log.pop_front();
        }
        // The count has already risen when an action logs, so the first action carries the number
        // 1.
        m_log.push_back(std::to_string(m_figures.steps) + ": " + std::move(action));
        if (m_trace) {
            std::fprintf(stderr, "%s\n", m_log.back().c_str());
        }
    }

    // --- The window -----------------------------------------------------------------------------

    bool Alive() const { return m_dlg != nullptr && m_dlg->m_hWnd != nullptr; }
    // Valid only while Alive() holds, since the handle is the widget's own address.
    QWidget* Window() const { return reinterpret_cast<QWidget*>(m_dlg->m_hWnd); }
    QWidget* Control(int id) const {
        return reinterpret_cast<QWidget*>(m_ws.GetDlgItem(m_dlg->m_hWnd, id));
    }
    std::string Text(int id) const {
        // The limit of 1048576 lies far above the longest text typed in, 5003 bytes, so a
        // comparison is not spoilt by a cut.
        return m_ws.GetWindowText(m_ws.GetDlgItem(m_dlg->m_hWnd, id), std::size_t{1} << 20);
    }
    std::vector<std::string> FieldTexts() const {
        std::vector<std::string> texts;
        for (const Field& f : kFields) {
            texts.push_back(Text(f.id));
        }
        return texts;
    }
    // Aims at the window and not at the control, so a modal window on top can block the click as
    // it would a real one. The centre is relative to the control's parent, which has to be the
    // window itself.
    void ClickOn(int id) {
        QWidget* control = Control(id);
        if (control == nullptr) {
            Broken("control " + std::to_string(id) + " is missing");
        }
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          control->geometry().center());
    }

    // The event loops running now besides the main window's own: boxes, the about box, menus.
    static int ModalLoops() { return QThread::currentThread()->loopLevel() - 1; }

    static QMessageBox* OpenBox() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Visibility is tested because a closed box can stay in the list until it is deleted.
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
    QWidget* OpenAboutBox() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Known by elimination: a visible top-level widget that is neither the main window nor
            // a message box, and that has an IDOK control.
            if (w != Window() && w->isVisible() && qobject_cast<QMessageBox*>(w) == nullptr &&
                m_ws.GetDlgItem(QtWindowSystem::Handle(w), IDOK) != nullptr) {
                return w;
            }
        }
        return nullptr;
    }

    // --- Chance ---------------------------------------------------------------------------------

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::size_t Index(std::size_t n) {
        // Gives 0 to n - 1. The count must be at least 1, because 0 - 1 would wrap round to the
        // largest value.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng);
    }
    template <std::size_t N>
    int Pick(const std::array<int, N>& ids) {
        return ids[Index(N)];
    }

    static std::string Printable(std::string_view text) {
        std::string out;
        // Shows at most the first 40 bytes; the full size is added below when the text is longer.
        for (const char c : text.substr(0, 40)) {
            // Without the unsigned type the bytes of UTF-8 characters could be negative, fall
            // below 0x20 and be escaped. As it is they pass unchanged, and only control characters
            // become text such as \x01.
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\x%02X", u);
                out += esc;
            } else {
                out += c;
            }
        }
        if (text.size() > 40) {
            out += "...(" + std::to_string(text.size()) + " bytes)";
        }
        return out;
    }

    QtWindowSystem& m_ws;
    const long m_total;
    const unsigned m_seed;
    const bool m_trace;
    // Every choice draws from this one generator in turn, so one more draw anywhere changes the
    // rest of a seed's session. The distributions may differ between standard libraries, so a seed
    // is tied to the build it ran with.
    std::mt19937 m_rng;
    ManualClock m_clock;  // the user moves it on at each tick
    SoakApp m_app;
    // Null between two windows; Alive() tests it before the handle.
    std::unique_ptr<WatchedDlg> m_dlg;
    long m_generation = 0;
    bool m_ready = false;
    int m_acting = 0;  // actions under way: more than one while a modal loop is open
    bool m_finished = false;
    std::array<bool, kFields.size()> m_touched{};
    std::deque<std::string> m_log;
    std::atomic<long> m_progress{0};
    Figures m_figures;
};

// The offscreen platform says so each time a window asks to be raised; thousands of times in a
// long session. Everything else Qt says still shows.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Both the level and the opening words must match, so other warnings are not lost.
    if (type == QtWarningMsg &&
        message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    // An installed handler replaces Qt's own output, so the remaining messages have to be printed
    // here.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
    long steps = 2000;
    unsigned seed = 1;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // An option that lacks its value fails this test and ends in the usage text with exit code
        // 2.
        if (option == "--steps" && i + 1 < argc) {
            // Text that is not a number gives 0 steps, and the session winds down at once.
            steps = std::atol(argv[++i]);
        } else if (option == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (option == "--trace") {
            trace = true;
        } else {
            std::fprintf(stderr, "usage: %s [--steps N] [--seed S] [--trace]\n", argv[0]);
            return 2;
        }
    }

    // A platform chosen by the caller is kept, so the session can also be watched on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Set before the application object exists, because Qt reads it on starting. A fixed value
    // keeps the layout from depending on the machine's screen.
    qputenv("QT_FONT_DPI", "96");
    QLocale::setDefault(QLocale::c());
    // Qt keeps referring to both for as long as the application lives. It is given only the
    // program name, so it never sees the options of this program.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    qInstallMessageHandler(QuietOffscreen);
    QApplication application(qtArgc, qtArgv);

    // Installed before the session builds its first dialog.
    AfxSetResourceTable(&PelnaroResources());
    QtWindowSystem ws;

    const auto start = std::chrono::steady_clock::now();
    // Holds a reference to ws and is declared after it, so it is destroyed first.
    Session session(ws, steps, seed, trace);
    const Figures f = session.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "soak: seed %u: %ld steps in %.1f s: %ld windows, %ld message boxes, %ld about boxes, "
        "%ld ticks, %ld button clicks, %ld texts typed, %ld inputs under a modal window, %ld "
        "exchanges\n",
        seed, f.steps, seconds, f.windows, f.boxes, f.aboutBoxes, f.ticks, f.commands, f.typed,
        f.blockedInputs, f.exchanges);
    // Reached only when no rule was broken, since Broken and the watchdog both abort.
    return 0;
}

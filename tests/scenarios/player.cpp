/*
 * Scripted user steps are played from inside the program's own blocking calls. Run installs the
 * player as the framework's window system, so a modal loop or message box the program starts first
 * registers a callback with the host and then blocks in the real window system. The callback calls
 * PlayUntil, which takes steps until that loop has ended or that box is answered. A step may open
 * another window, so PlayUntil nests, and the nested calls share one position, m_next. Checks
 * compare the live windows with the step, or with the lists of ended loops, boxes and help
 * requests recorded on the way.
 */
#include "tests/scenarios/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "dialogs/PelnaroDlg.h"
#include "framework/dialogtemplate.h"
#include "tests/scenarios/symbols.h"

namespace {

constexpr std::size_t kWholeText = 1 << 20;

// Gives 0 for a handle that has no permanent CDialog, because dynamic_cast turns both a null
// pointer and another window class into null.
int TemplateOf(HWND dialog) {
    const auto* window = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(dialog));
    return window != nullptr ? static_cast<int>(window->m_lpszTemplateName) : 0;
}

// The name the table gives a number, for failure messages.
std::string NameOf(std::int64_t number, bool dialog) {
    // The first matching entry wins. A dialog and a control may share a number, so the IDD_ prefix
    // must agree with what the caller asks for; a number without a fitting name comes back as
    // decimal digits.
    for (const ScenarioSymbol& symbol : ScenarioSymbols()) {
        if (!symbol.isText && symbol.number == number && !symbol.name.starts_with('@') &&
            symbol.name.starts_with("IDD_") == dialog) {
            return std::string(symbol.name);
        }
    }
    return std::to_string(number);
}

std::string ClockText(std::time_t now, Clock& clock) {
    const std::optional<std::tm> parts = clock.ToLocal(now);
    char text[32] = {};
    // The parts are not padded with zeros: five minutes and seven seconds past nine gives "9:5:7".
    std::snprintf(text, sizeof text, "%d:%d:%d", parts->tm_hour, parts->tm_min, parts->tm_sec);
    return text;
}

}  // namespace

const ScenarioList& MainWindowScenarios() {
    // The static is filled at the first call, so test naming through ScenarioName can ask for the
    // list before any test runs, and references into it stay good afterwards.
    static const ScenarioList list = LoadScenarios(PELNARO_SCENARIOS);
    return list;
}

void ScenarioHost::Menu(HWND dialog, UINT command) {
    if (CWnd* window = CWnd::FromHandlePermanent(dialog)) {
        window->SendMessage(WM_SYSCOMMAND, command, 0);
    }
}

// Only references are stored, so the window system, the host and the scenario must outlive the
// player. Nothing is installed until Run.
ScenarioPlayer::ScenarioPlayer(WindowSystem& real, ScenarioHost& host, const Scenario& scenario)
    : m_real(real), m_host(host), m_scenario(scenario) {}

ScenarioPlayer::~ScenarioPlayer() {
    // Covers a Run left early by an exception: without this the framework would keep a pointer to
    // a destroyed player.
    AfxSetWindowSystem(&m_real);
}

void ScenarioPlayer::Run(const std::function<void()>& program) {
    // Must come before the program starts, since only dialogs created through the player get into
    // m_dialogs, where Active and Resolve look.
    AfxSetWindowSystem(this);
    program();
    // After the main window: only what can be checked without a window.
    PlayUntil([] { return false; });
    AfxSetWindowSystem(&m_real);
    // Requests before m_helpChecked were consumed in order by expect-help steps. With three
    // requests and two such steps, only m_help[2] is reported.
    for (std::size_t i = m_helpChecked; i < m_help.size(); ++i) {
        ADD_FAILURE() << "the help engine was asked for 0x" << std::hex << m_help[i].data
                      << " and no expect-help step expected it";
    }
}

void ScenarioPlayer::Abort() {
    // Only a flag: the step in progress still finishes. PlayUntil then takes no further step, and
    // the callbacks of RunModalLoop and MessageBox close what is open without adding a failure for
    // it.
    m_aborted = true;
}

void ScenarioPlayer::PlayUntil(const std::function<bool()>& done) {
    while (!m_aborted && !done() && m_next < m_scenario.steps.size()) {
        // The position moves on before the step is played, because Play may open a window whose
        // callback re-enters PlayUntil. If step 0 opens a dialog that steps 1 and 2 check and
        // close, the inner call plays 1 and 2 and the outer one goes on with 3. Advancing
        // afterwards would make the inner call repeat step 0.
        const ScenarioStep& step = m_scenario.steps[m_next++];
        SCOPED_TRACE(::testing::Message()
                     << "main_window.scn:" << step.line << ": " << step.source);
        // Settling comes first because Play asks for the active window again, and the focus may
        // have moved by then.
        m_host.Settle(Active());
        Play(step);
    }
}

HWND ScenarioPlayer::Active() {
    if (const HWND focus = m_real.GetFocus()) {
        const HWND dialog = m_real.GetTopLevel(focus);
        // A focused window counts only if it was created through the player and is visible. While
        // a loop runs it must be enabled too, so a dialog disabled behind a modal one is passed
        // over and the newest loop's dialog is taken instead.
        if (std::find(m_dialogs.begin(), m_dialogs.end(), dialog) != m_dialogs.end() &&
            m_real.IsWindowVisible(dialog) && (m_loops.empty() || m_real.IsWindowEnabled(dialog))) {
            return dialog;
        }
    }
    return m_loops.empty() ? nullptr : m_loops.back();
}

HWND ScenarioPlayer::Resolve(std::int64_t id) {
    // The active window goes first, so a control number used in two open dialogs means the one
    // being worked in. The search below still lets a step read a field of a window behind it.
    if (const HWND active = Active()) {
        if (const HWND control = m_real.GetDlgItem(active, static_cast<int>(id))) {
            return control;
        }
    }
    for (auto it = m_dialogs.rbegin(); it != m_dialogs.rend(); ++it) {
        if (const HWND control = m_real.GetDlgItem(*it, static_cast<int>(id))) {
            return control;
        }
    }
    return nullptr;
}

HWND ScenarioPlayer::OpenDialog(std::int64_t templateId) const {
    // Open here means created and not yet destroyed, so a hidden dialog is found as well. The
    // caller has to ask for visibility separately.
    for (const HWND dialog : m_dialogs) {
        if (TemplateOf(dialog) == templateId) {
            return dialog;
        }
    }
    return nullptr;
}

std::string ScenarioPlayer::Describe(HWND wnd) {
    if (wnd == nullptr) {
        return "nothing";
    }
    const HWND dialog = m_real.GetTopLevel(wnd);
    const DIALOGTEMPLATE* tmpl = AfxFindDialogTemplate(static_cast<UINT>(TemplateOf(dialog)));
    // The window itself, or one without a known template, can only be named as a whole; TemplateOf
    // gives 0 for a window it does not know.
    if (dialog == wnd || tmpl == nullptr) {
        return "the window " + NameOf(TemplateOf(dialog), true);
    }
    for (std::size_t i = 0; i < tmpl->items.size(); ++i) {
        // Items are matched by position, as the template's order is the index GetDlgItemAt takes.
        // The item's id then supplies the name.
        if (m_real.GetDlgItemAt(dialog, i) == wnd) {
            return NameOf(tmpl->items[i].id, false) + " of " + NameOf(TemplateOf(dialog), true);
        }
    }
    return "a control of " + NameOf(TemplateOf(dialog), true);
}

bool ScenarioPlayer::HasEnded(HWND dialog) const {
    // True from the call of EndModalLoop until RunModalLoop returns or the window is destroyed.
    return std::find(m_endedLoops.begin(), m_endedLoops.end(), dialog) != m_endedLoops.end();
}

ScenarioPlayer::Box* ScenarioPlayer::OpenBox() {
    // An answered box stays in m_openBoxes until its real MessageBox call returns, so answered
    // ones are skipped. The pointer returned goes into m_boxes and may dangle once another box is
    // recorded.
    for (auto it = m_openBoxes.rbegin(); it != m_openBoxes.rend(); ++it) {
        if (!m_boxes[*it].answered) {
            return &m_boxes[*it];
        }
    }
    return nullptr;
}

void ScenarioPlayer::Play(const ScenarioStep& step) {
    const HWND active = Active();
    // The kinds excluded here work from records or from the list of open dialogs, so they can
    // still be played after the main window has ended.
    const bool needsWindow =
        step.kind != StepKind::ExpectBox && step.kind != StepKind::ExpectHelp &&
        step.kind != StepKind::ExpectEnd && step.kind != StepKind::ExpectOpen &&
        step.kind != StepKind::ExpectClosed;
    if (needsWindow && active == nullptr) {
        ADD_FAILURE() << "no window is open";
        return;
    }
    HWND control = nullptr;
    const bool onControl =
        step.kind == StepKind::Type || step.kind == StepKind::Click ||
        step.kind == StepKind::ExpectText || step.kind == StepKind::ExpectFocus ||
        step.kind == StepKind::ExpectSelection || step.kind == StepKind::ExpectCaret ||
        step.kind == StepKind::ExpectDefault || step.kind == StepKind::Pick ||
        step.kind == StepKind::Copy;
    if (onControl) {
        control = Resolve(step.number);
        if (control == nullptr) {
            ADD_FAILURE() << "no open window has the control " << NameOf(step.number, false);
            return;
        }
    }
    switch (step.kind) {
        case StepKind::Type:
            m_host.Type(control, step.text);
            break;
        case StepKind::Click:
            m_host.Click(control);
            break;
        case StepKind::Pick:
            m_host.Pick(control, step.index);
            break;
        case StepKind::Copy:
            EXPECT_EQ(m_host.Copy(control), step.text);
            break;
        case StepKind::ExpectOpen: {
            const HWND dialog = OpenDialog(step.number);
            EXPECT_TRUE(dialog != nullptr && m_real.IsWindowVisible(dialog))
                << NameOf(step.number, true) << " is not open";
            break;
        }
        case StepKind::ExpectClosed:
            // Stricter than the reverse of expect-open: a dialog that is merely hidden fails both
            // steps.
            EXPECT_EQ(OpenDialog(step.number), nullptr) << NameOf(step.number, true) << " is open";
            break;
        case StepKind::Key:
            m_host.Key(active, step.key);
            break;
        case StepKind::KeyInBox:
            // A key does not mark the box as answered. An expect-box step still has to follow, or
            // the box is reported as unexpected when the steps run out.
            if (OpenBox() == nullptr) {
                ADD_FAILURE() << "no message box is open";
                break;
            }
            m_host.KeyInBox(step.key);
            break;
        case StepKind::Close:
            m_host.Close(active);
            break;
        case StepKind::Tick:
            // The clock moves before the timer fires, so the handler and a later expect-clock meet
            // at the same second. Three ticks make expect-clock look for a time three seconds
            // later.
            m_clock.now += 1;
            m_host.Tick(m_main, CPelnaroDlg::ID_CLOCK_TIMER);
            break;
        case StepKind::Menu:
            // Only the main window has the program's entries in its menu.
            m_host.Menu(m_main != nullptr ? m_main : active, static_cast<UINT>(step.number));
            break;
        case StepKind::ExpectText:
            EXPECT_EQ(m_real.GetWindowText(control, kWholeText), step.text);
            break;
        case StepKind::ExpectFocus: {
            const HWND focus = m_real.GetFocus();
            EXPECT_EQ(focus, control) << "the focus is on " << Describe(focus);
            break;
        }
        case StepKind::ExpectSelection:
            EXPECT_EQ(m_host.Edit(control).selected, step.text);
            break;
        case StepKind::ExpectCaret: {
            const ScenarioHost::EditState edit = m_host.Edit(control);
            // A caret position only counts with nothing selected. In a text of five characters,
            // 'end' then requires 5 and 'start' requires 0.
            EXPECT_EQ(edit.selected, "");
            EXPECT_EQ(edit.caret, step.atEnd ? edit.length : 0u);
            break;
        }
        case StepKind::ExpectDefault: {
            const HWND dialog = m_real.GetTopLevel(control);
            const DIALOGTEMPLATE* tmpl =
                AfxFindDialogTemplate(static_cast<UINT>(TemplateOf(dialog)));
            // A failed assertion leaves Play only; PlayUntil goes on with the next step.
            ASSERT_NE(tmpl, nullptr);
            std::vector<std::string> drawn;
            for (std::size_t i = 0; i < tmpl->items.size(); ++i) {
                const HWND button = m_real.GetDlgItemAt(dialog, i);
                if (AfxControlStyle(tmpl->items[i]).IsPushButton() && button != nullptr &&
                    m_host.DrawnAsDefault(button)) {
                    drawn.push_back(NameOf(tmpl->items[i].id, false));
                }
            }
            // Comparing the whole list catches a second button drawn as default as well as none at
            // all.
            EXPECT_EQ(drawn, std::vector<std::string>{NameOf(step.number, false)});
            break;
        }
        case StepKind::ExpectBox: {
            Box* box = OpenBox();
            if (box == nullptr) {
                ADD_FAILURE() << "no message box is open";
                break;
            }
            const CWinApp* app = AfxGetApp();
            EXPECT_EQ(box->text, step.text);
            EXPECT_EQ(box->caption, app != nullptr ? app->m_pszAppName : std::string());
            EXPECT_EQ(box->type & MB_ICONMASK, MB_ICONEXCLAMATION);
            EXPECT_EQ(box->owner, active) << "the box's owner is " << Describe(box->owner);
            EXPECT_TRUE(box->ownerDisabled) << "its owner took input while it was open";
            // Marked before the host closes the box, because closing it may let the program open
            // another one, which can move the elements of m_boxes and leave `box` dangling. It
            // also lets PlayUntil stop after this step.
            box->answered = true;
            m_host.AnswerBox();
            break;
        }
        case StepKind::ExpectHelp: {
            if (m_helpChecked == m_help.size()) {
                ADD_FAILURE() << "the help engine was not asked";
                break;
            }
            // The request is consumed even if a check below fails, so Run does not report it a
            // second time.
            const Help& help = m_help[m_helpChecked++];
            const CWinApp* app = AfxGetApp();
            EXPECT_EQ(help.data, static_cast<DWORD_PTR>(step.number))
                << std::hex << "asked for 0x" << help.data << ", not 0x" << step.number;
            EXPECT_EQ(help.command, HELP_CONTEXT);
            EXPECT_EQ(help.file, app != nullptr ? app->m_pszHelpFilePath : std::string());
            EXPECT_EQ(help.window, m_main);
            break;
        }
        case StepKind::ExpectClock:
            EXPECT_EQ(m_real.GetWindowText(m_real.GetDlgItem(m_main, IDC_TIME), kWholeText),
                      ClockText(m_clock.now, m_clock));
            break;
        case StepKind::ExpectDialog:
            // Names are compared instead of numbers so that a failure shows which dialogs were
            // meant.
            EXPECT_EQ(NameOf(TemplateOf(active), true), NameOf(step.number, true));
            break;
        case StepKind::ExpectEnd:
            if (m_endedChecked == m_ended.size()) {
                ADD_FAILURE() << "no window has ended";
                break;
            }
            // Only the latest ending is compared, and all earlier ones are then counted as
            // checked. If two dialogs have ended since the last expect-end, one step covers both,
            // and a second fails until another loop ends.
            EXPECT_EQ(m_ended.back().code, step.number)
                << NameOf(m_ended.back().templateId, true) << " ended with " << m_ended.back().code;
            m_endedChecked = m_ended.size();
            break;
    }
}

// --- Watched ------------------------------------------------------------------------------------

int ScenarioPlayer::RunModalLoop(HWND wnd) {
    // The first modal loop belongs to the main window. Its handle is kept for the whole scenario,
    // as ticks, menu commands, the clock and help checks refer to it.
    if (m_main == nullptr) {
        m_main = wnd;
    }
    m_loops.push_back(wnd);
    const std::size_t depth = m_loops.size();
    // Registered before the real loop starts, because that call blocks until the loop is over.
    m_host.WhenLoopRuns(wnd, [this, wnd, depth] {
        // The callback plays only if its loop is the innermost one. The depth also tells two loops
        // of the same window apart: one registered at depth 2 does nothing when the stack holds 1
        // or 3.
        if (m_loops.size() != depth || m_loops.back() != wnd) {
            return;  // that loop is over already
        }
        PlayUntil([this, wnd] { return HasEnded(wnd); });
        if (!HasEnded(wnd)) {
            if (!m_aborted) {
                ADD_FAILURE() << "the steps have run out with " << Describe(wnd) << " open";
            }
            // Goes straight to the real window system, so this forced ending is not recorded in
            // m_ended as if the program had ended the dialog.
            m_real.EndModalLoop(wnd, IDCANCEL);
        }
    });
    const int code = m_real.RunModalLoop(wnd);
    m_loops.pop_back();
    // Without this, running a loop on the same handle again would look ended before its first
    // step.
    std::erase(m_endedLoops, wnd);
    return code;
}

void ScenarioPlayer::EndModalLoop(HWND wnd, int result) {
    // Recorded before the call is handed on, so PlayUntil sees the ending as soon as the current
    // step returns. The template number is stored because the dialog may be gone when expect-end
    // names it.
    m_endedLoops.push_back(wnd);
    m_ended.push_back({wnd, TemplateOf(wnd), result});
    m_real.EndModalLoop(wnd, result);
}

int ScenarioPlayer::MessageBox(HWND owner, std::string_view text, std::string_view caption,
                               UINT type) {
    // Read before the real box opens, so the owner must already be disabled by then. A box without
    // an owner gives false and fails that check of expect-box.
    const bool ownerDisabled = owner != nullptr && !m_real.IsWindowEnabled(owner);
    m_boxes.push_back({owner, std::string(text), std::string(caption), type, ownerDisabled});
    // The callback keeps an index, not a reference, since a nested box can make m_boxes grow and
    // move its elements.
    const std::size_t index = m_boxes.size() - 1;
    m_openBoxes.push_back(index);
    m_host.WhenBoxShows([this, index] {
        PlayUntil([this, index] { return m_boxes[index].answered; });
        if (!m_boxes[index].answered) {
            if (!m_aborted) {
                ADD_FAILURE() << "a message box nobody expected: " << m_boxes[index].text;
            }
            m_boxes[index].answered = true;
            m_host.AnswerBox();
        }
    });
    const int result = m_real.MessageBox(owner, text, caption, type);
    m_openBoxes.pop_back();
    return result;
}

bool ScenarioPlayer::WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) {
    // Only recorded, not handed on: no help viewer opens, and the caller is told it worked.
    m_help.push_back({wnd, std::string(helpFile), command, data});
    return true;
}

void ScenarioPlayer::DestroyWindow(HWND wnd) {
    std::erase(m_endedLoops, wnd);
    // A dialog goes with the dialogs it owns.
    if (std::find(m_dialogs.begin(), m_dialogs.end(), wnd) != m_dialogs.end()) {
        std::vector<HWND> gone{wnd};
        // The list grows while it is walked, hence the index. If A owns B and B owns C, destroying
        // A turns {A} into {A, B} and then {A, B, C}. A dialog listed as its own owner is skipped,
        // as it would be added without end.
        for (std::size_t i = 0; i < gone.size(); ++i) {
            for (const HWND d : m_dialogs) {
                if (d != gone[i] && m_owners[d] == gone[i]) {
                    gone.push_back(d);
                }
            }
        }
        std::erase_if(m_dialogs, [&gone](HWND d) {
            return std::find(gone.begin(), gone.end(), d) != gone.end();
        });
    }
    m_real.DestroyWindow(wnd);
}

// --- Handed on ----------------------------------------------------------------------------------

HWND ScenarioPlayer::CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) {
    // Appending after a successful creation keeps m_dialogs in order of age, which Resolve needs
    // to search the newest first. A failed creation leaves no entry.
    const HWND dialog = m_real.CreateDialogWindow(tmpl, owner, sink);
    if (dialog != nullptr) {
        m_dialogs.push_back(dialog);
        m_owners[dialog] = owner;
    }
    return dialog;
}
// From here on the calls pass through with arguments and results unchanged, and the player keeps
// nothing from them.
void ScenarioPlayer::ShowWindow(HWND wnd, bool show) {
    m_real.ShowWindow(wnd, show);
}
void ScenarioPlayer::EnableWindow(HWND wnd, bool enable) {
    m_real.EnableWindow(wnd, enable);
}
bool ScenarioPlayer::IsWindowEnabled(HWND wnd) {
    return m_real.IsWindowEnabled(wnd);
}
bool ScenarioPlayer::IsWindowVisible(HWND wnd) {
    return m_real.IsWindowVisible(wnd);
}
bool ScenarioPlayer::IsIconic(HWND wnd) {
    return m_real.IsIconic(wnd);
}
HWND ScenarioPlayer::GetDlgItem(HWND dialog, int id) {
    return m_real.GetDlgItem(dialog, id);
}
HWND ScenarioPlayer::GetDlgItemAt(HWND dialog, std::size_t index) {
    return m_real.GetDlgItemAt(dialog, index);
}
HWND ScenarioPlayer::GetTopLevel(HWND wnd) {
    return m_real.GetTopLevel(wnd);
}
void ScenarioPlayer::SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) {
    m_real.SetSystemMenuItems(wnd, items);
}
RECT ScenarioPlayer::GetWindowRect(HWND wnd) {
    return m_real.GetWindowRect(wnd);
}
RECT ScenarioPlayer::GetClientRect(HWND wnd) {
    return m_real.GetClientRect(wnd);
}
RECT ScenarioPlayer::GetWorkArea(HWND wnd) {
    return m_real.GetWorkArea(wnd);
}
void ScenarioPlayer::MoveWindow(HWND wnd, int x, int y) {
    m_real.MoveWindow(wnd, x, y);
}
RECT ScenarioPlayer::GetChildRect(HWND control) {
    return m_real.GetChildRect(control);
}
void ScenarioPlayer::SetChildRect(HWND control, const RECT& rect) {
    m_real.SetChildRect(control, rect);
}
SIZE ScenarioPlayer::GetTextShortfall(HWND control, bool breakAtWidth) {
    return m_real.GetTextShortfall(control, breakAtWidth);
}
bool ScenarioPlayer::SetClientScroll(HWND dialog, SIZE most) {
    return m_real.SetClientScroll(dialog, most);
}
void ScenarioPlayer::ScrollIntoView(HWND dialog, const RECT& rect) {
    m_real.ScrollIntoView(dialog, rect);
}
std::string ScenarioPlayer::GetWindowText(HWND wnd, std::size_t maxBytes) {
    return m_real.GetWindowText(wnd, maxBytes);
}
void ScenarioPlayer::SetAccessibleName(HWND control, std::string_view name) {
    m_real.SetAccessibleName(control, name);
}
void ScenarioPlayer::MarkLiveRegion(HWND control) {
    m_real.MarkLiveRegion(control);
}
void ScenarioPlayer::SetWindowText(HWND wnd, std::string_view text) {
    m_real.SetWindowText(wnd, text);
}
void ScenarioPlayer::SetFocus(HWND wnd) {
    m_real.SetFocus(wnd);
}
HWND ScenarioPlayer::GetFocus() {
    return m_real.GetFocus();
}
void ScenarioPlayer::SelectAllText(HWND edit) {
    m_real.SelectAllText(edit);
}
void ScenarioPlayer::SetDefaultButton(HWND button, bool isDefault) {
    m_real.SetDefaultButton(button, isDefault);
}
int ScenarioPlayer::AddComboItem(HWND combo, std::string_view text) {
    return m_real.AddComboItem(combo, text);
}
int ScenarioPlayer::GetComboSelection(HWND combo) {
    return m_real.GetComboSelection(combo);
}
void ScenarioPlayer::SetComboSelection(HWND combo, int index) {
    m_real.SetComboSelection(combo, index);
}
bool ScenarioPlayer::SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) {
    // The real timer is started as well, but within this class m_clock.now moves only with a tick
    // step.
    return m_real.SetTimer(wnd, id, elapseMs);
}
HICON ScenarioPlayer::LoadIcon(const ICONRESOURCE& icon) {
    return m_real.LoadIcon(icon);
}
int ScenarioPlayer::GetSystemMetrics(int index) {
    return m_real.GetSystemMetrics(index);
}
HDC ScenarioPlayer::BeginPaint(HWND wnd) {
    return m_real.BeginPaint(wnd);
}
void ScenarioPlayer::EndPaint(HWND wnd, HDC dc) {
    m_real.EndPaint(wnd, dc);
}
void ScenarioPlayer::DrawIcon(HDC dc, int x, int y, HICON icon) {
    m_real.DrawIcon(dc, x, y, icon);
}

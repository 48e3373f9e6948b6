#pragma once
// The window system on Qt 6 Widgets: mechanism only, as windowsystem.h states it. A dialog is a
// top-level widget built from its template with one widget per control (dialogwindow.h); an HWND
// is that widget's address. Modal loops are nested QEventLoops, so painting and timers go on under
// a message box; message boxes are QMessageBoxes with one button, modal over their owner by the
// framework's disabling of it, so that a modeless dialog beside the owner takes input meanwhile.
// One application-wide filter reports keys (WM_KEYDOWN) and focus changes (WM_SETFOCUS) to the
// dialogs and drops the input of a disabled one; what a key does is the framework's business.
//
// Needs a QApplication for its whole life. Constructing it makes it the framework's window system.

#include <QtGlobal>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/windowsystem.h"

class QKeyEvent;
class QPixmap;
class QTranslator;
class QWidget;
class DialogWindow;

class QtWindowSystem final : public WindowSystem {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    static HWND Handle(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
    // The MOD_* bits a key event was pressed with, as the framework takes them.
    static UINT Modifiers(const QKeyEvent& key);

    // --- Seams for tests -----------------------------------------------------------------------
    struct MessageBoxCall {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };
    // When set, a message box is not shown: the hook answers it and its result is the box's.
    std::function<int(const MessageBoxCall&)> messageBoxHook;
    // When set, help requests go here instead of to the help viewer.
    std::function<bool(HWND wnd, const std::string& helpFile, UINT command, DWORD_PTR data)>
        helpHook;
    // Delivers a firing of the window's timer now instead of when it falls due. False when the
    // window has no such timer.
    bool FireTimerNow(HWND wnd, UINT_PTR id);
    // The period of the window's timer in milliseconds, or -1 when it has none running.
    int TimerPeriod(HWND wnd, UINT_PTR id);
    // The image of a loaded icon at the standard size, decoded when first asked for; null when
    // its bytes hold no image.
    const QPixmap* Pixmap(HICON icon);

    // --- WindowSystem --------------------------------------------------------------------------
    HWND CreateDialogWindow(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) override;
    void DestroyWindow(HWND wnd) override;
    void ShowWindow(HWND wnd, bool show) override;
    void EnableWindow(HWND wnd, bool enable) override;
    bool IsWindowEnabled(HWND wnd) override;
    bool IsWindowVisible(HWND wnd) override;
    bool IsIconic(HWND wnd) override;
    HWND GetDlgItem(HWND dialog, int id) override;
    HWND GetDlgItemAt(HWND dialog, std::size_t index) override;
    HWND GetTopLevel(HWND wnd) override;
    void SetSystemMenuItems(HWND wnd, std::span<const SYSTEMMENUITEM> items) override;
    RECT GetWindowRect(HWND wnd) override;
    RECT GetClientRect(HWND wnd) override;
    RECT GetWorkArea(HWND wnd) override;
    void MoveWindow(HWND wnd, int x, int y) override;
    RECT GetChildRect(HWND control) override;
    void SetChildRect(HWND control, const RECT& rect) override;
    SIZE GetTextShortfall(HWND control, bool breakAtWidth) override;
    bool SetClientScroll(HWND dialog, SIZE most) override;
    void ScrollIntoView(HWND dialog, const RECT& rect) override;
    std::string GetWindowText(HWND wnd, std::size_t maxBytes) override;
    void SetWindowText(HWND wnd, std::string_view text) override;
    void SetAccessibleName(HWND control, std::string_view name) override;
    void MarkLiveRegion(HWND control) override;
    void SetFocus(HWND wnd) override;
    HWND GetFocus() override;
    void SelectAllText(HWND edit) override;
    int AddComboItem(HWND combo, std::string_view text) override;
    int GetComboSelection(HWND combo) override;
    void SetComboSelection(HWND combo, int index) override;
    void SetDefaultButton(HWND button, bool isDefault) override;
    int RunModalLoop(HWND wnd) override;
    void EndModalLoop(HWND wnd, int result) override;
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
    bool SetTimer(HWND wnd, UINT_PTR id, UINT elapseMs) override;
    HICON LoadIcon(const ICONRESOURCE& icon) override;
    int GetSystemMetrics(int index) override;
    HDC BeginPaint(HWND wnd) override;
    void EndPaint(HWND wnd, HDC dc) override;
    void DrawIcon(HDC dc, int x, int y, HICON icon) override;
    bool WinHelp(HWND wnd, std::string_view helpFile, UINT command, DWORD_PTR data) override;

private:
    class InputFilter;
    friend class InputFilter;

    struct LoadedIcon {
        std::span<const unsigned char> file;
        std::unique_ptr<QPixmap> pixmap;  // once decoded; null when the bytes hold no image
        bool decoded;
    };
    struct OpenBox {
        QWidget* box;
        HWND owner;
    };

    // The dialog or control behind a handle, or null for a handle that names nothing alive.
    static QWidget* Window(HWND wnd);
    static DialogWindow* Dialog(HWND wnd);
    // The dialog that the widget (a control, a part of one, or the dialog itself) belongs to.
    static DialogWindow* DialogOf(QWidget* widget);
    const QPixmap* IconById(UINT id);
    // The window a user has to answer while the others take no input: the newest message box,
    // else the newest dialog that takes input; null when there is none.
    QWidget* WindowToAnswer() const;
    std::unique_ptr<QPixmap> Decode(std::span<const unsigned char> file);

    std::unique_ptr<InputFilter> m_filter;
    std::unique_ptr<QTranslator> m_qtTexts;
    std::vector<std::unique_ptr<LoadedIcon>> m_icons;  // shared handles, freed with the system
    std::vector<OpenBox> m_boxes;                      // message boxes open now, innermost last
};

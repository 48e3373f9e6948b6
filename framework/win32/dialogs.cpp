#include "framework/win32/dialogs.h"

#include <memory>

#include "framework/win32/accessiblenames.h"
#include "framework/win32/icons.h"
#include "framework/win32/scrolling.h"
#include "framework/win32/templateimage.h"

namespace win32 {
namespace {

std::vector<std::unique_ptr<Dialog>>& Dialogs() {
    static std::vector<std::unique_ptr<Dialog>> dialogs;
    return dialogs;
}

// Every message after creation: those the framework's window answers go to it; the rest get the
// dialog manager's own handling (FALSE).
INT_PTR Answer(Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_TIMER:
        case WM_CLOSE:
            dialog.Send(message, wParam, lParam);
            return TRUE;
        case WM_HELP:
            // The platform's own request for help (F1 with or without Shift, from the dialog or a
            // box it owns): the framework has already been asked, with the key (modal.cpp).
            SetWindowLongPtrW(dialog.hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_SYSCOMMAND:
            // The close command and the program's own entries (below the platform's range) go to
            // the window; moving, sizing and the keyboard menu stay the platform's.
            if ((wParam & 0xFFF0u) == SC_CLOSE || (wParam & 0xFFF0u) < SC_SIZE) {
                dialog.Send(message, wParam, lParam);
                SetWindowLongPtrW(dialog.hwnd, DWLP_MSGRESULT, 0);
                return TRUE;
            }
            return FALSE;
        case WM_PAINT: {
            // The window paints itself only when it asks for a paint context (minimized);
            // otherwise the dialog manager paints it as usual.
            dialog.painting = false;
            dialog.Send(message, wParam, lParam);
            const bool painted = dialog.painting;
            if (painted) {
                EndPaint(dialog.hwnd, &dialog.paint);
                dialog.painting = false;
            }
            return painted ? TRUE : FALSE;
        }
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(dialog.Send(message, wParam, lParam));
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
            return AnswerScroll(dialog, message, wParam) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The framework sends its own WM_INITDIALOG once the window is complete; the platform's
        // only ties the window to its record. FALSE: the framework places the focus itself.
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        dialog->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (dialog == nullptr || dialog->sink == nullptr) {
        return FALSE;  // the messages of creation, before the window is tied to its record
    }
    return Answer(*dialog, message, wParam, lParam);
}

}  // namespace

HWND CreateDialogFromTemplate(const DIALOGTEMPLATE& tmpl, HWND owner, MessageSink* sink) {
    auto dialog = std::make_unique<Dialog>();
    dialog->owner = owner;
    const DialogTemplateImage image(tmpl);
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), image.Data(), owner,
                                           DialogProc, reinterpret_cast<LPARAM>(dialog.get()));
    if (hwnd == nullptr) {
        return nullptr;
    }
    // The dialog manager makes the controls in template order, each below the one before: every
    // item must have its control, or there is no window.
    HWND child = GetWindow(hwnd, GW_CHILD);
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        const ControlStyle style = AfxControlStyle(item);
        if (child == nullptr || style.kind == ControlKind::Unknown ||
            (item.id != IDC_STATIC && GetDlgCtrlID(child) != item.id)) {
            DestroyWindow(hwnd);
            return nullptr;
        }
        dialog->controls.push_back({child, style});
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // Each control's accessible name, no limit on a field's text, and an icon static's icon.
    for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
        const DIALOGITEMTEMPLATE& item = tmpl.items[i];
        const Control& control = dialog->controls[i];
        NameForScreenReaders(control.hwnd, AccessibleName(item), item.text);
        if (control.style.kind == ControlKind::Edit ||
            control.style.kind == ControlKind::MultiLineEdit) {
            // A pasted text is kept whole, however long: the reader looks at its start only.
            SendMessageW(control.hwnd, EM_SETLIMITTEXT, 0, 0);
        } else if (control.style.kind == ControlKind::DropDownCombo) {
            SendMessageW(control.hwnd, CB_LIMITTEXT, 0, 0);
        }
        if (const ICONRESOURCE* icon = AfxFindIconOfStatic(item)) {
            if (ScopedIcon made = IconFromFile(icon->icoFile)) {
                SendMessageW(control.hwnd, STM_SETICON, reinterpret_cast<WPARAM>(made.get()), 0);
                dialog->icons.push_back(std::move(made));
            }
        }
    }
    dialog->sink = sink;
    Dialogs().push_back(std::move(dialog));
    return hwnd;
}

void DestroyDialog(HWND hwnd) {
    if (hwnd == nullptr || !IsWindow(hwnd)) {
        return;
    }
    DestroyWindow(hwnd);
    std::erase_if(Dialogs(),
                  [hwnd](const auto& d) { return d->hwnd == hwnd || !IsWindow(d->hwnd); });
}

Dialog* FindDialog(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    for (const auto& d : Dialogs()) {
        if (d->hwnd == hwnd) {
            return d.get();
        }
    }
    return nullptr;
}

Dialog* DialogHolding(HWND hwnd) {
    return hwnd != nullptr ? FindDialog(GetAncestor(hwnd, GA_ROOT)) : nullptr;
}

const Control* ControlHolding(HWND hwnd) {
    Dialog* dialog = DialogHolding(hwnd);
    if (dialog == nullptr || hwnd == dialog->hwnd) {
        return nullptr;
    }
    while (hwnd != nullptr && GetAncestor(hwnd, GA_PARENT) != dialog->hwnd) {
        hwnd = GetAncestor(hwnd, GA_PARENT);
    }
    for (const Control& control : dialog->controls) {
        if (control.hwnd == hwnd) {
            return &control;
        }
    }
    return nullptr;
}

void ReportFocus() {
    const Control* control = ControlHolding(GetFocus());
    if (control == nullptr) {
        return;
    }
    Dialog* dialog = DialogHolding(control->hwnd);
    if (dialog == nullptr || dialog->sink == nullptr || dialog->reportedFocus == control->hwnd) {
        return;
    }
    dialog->reportedFocus = control->hwnd;
    dialog->Send(WM_SETFOCUS, reinterpret_cast<WPARAM>(control->hwnd), 0);
}

}  // namespace win32

#include "framework/win32/dialogs.h"

#include <memory>

#include "framework/win32/accessiblenames.h"
#include "framework/win32/icons.h"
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
            dialog.Send(WM_HELP, 0, 0);
            SetWindowLongPtrW(dialog.hwnd, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_SYSCOMMAND:
            // The close command and the program's own entries (below the platform's range) go to
            // the window; moving, sizing and the keyboard menu stay the platform's.
            if ((wParam & 0xFFF0u) == SC_CLOSE || (wParam & 0xFFF0u) < 0xF000u) {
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
    // Every control must be there, as the template asks, or there is no window.
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        if (item.id != IDC_STATIC && GetDlgItem(hwnd, item.id) == nullptr) {
            DestroyWindow(hwnd);
            return nullptr;
        }
    }
    // In template order: each control's accessible name, no limit on a field's text, and an icon
    // static's icon.
    HWND child = GetWindow(hwnd, GW_CHILD);
    for (const DIALOGITEMTEMPLATE& item : tmpl.items) {
        if (child == nullptr) {
            break;
        }
        NameForScreenReaders(child, AccessibleName(item), item.text);
        if (item.cls == "Edit") {
            // A pasted text is kept whole, however long: the reader looks at its start only.
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
        }
        if (const ICONRESOURCE* icon = AfxFindIconOfStatic(item)) {
            if (ScopedIcon made = IconFromFile(icon->icoFile)) {
                SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(made.get()), 0);
                dialog->icons.push_back(std::move(made));
            }
        }
        child = GetWindow(child, GW_HWNDNEXT);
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

Dialog& NewestOwnedDialog(Dialog& dialog) {
    Dialog* current = &dialog;
    for (bool found = true; found;) {
        found = false;
        for (auto it = Dialogs().rbegin(); it != Dialogs().rend(); ++it) {
            if ((*it)->owner == current->hwnd) {
                current = it->get();
                found = true;
                break;
            }
        }
    }
    return *current;
}

}  // namespace win32

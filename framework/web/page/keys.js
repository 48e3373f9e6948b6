// Keys and clicks on the program's windows: a key goes to an open menu or box first; in a window,
// Tab moves through its tab stops, Enter presses a button, Escape cancels and F1 asks for help.

const isPlainKey = (e) => !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;

class Keys {
    #page;

    constructor(page) {
        this.#page = page;
    }

    listen() {
        document.addEventListener('keydown', (e) => this.#keyDown(e), true);
        document.addEventListener('mousedown', (e) => this.#mouseDown(e), true);
        document.addEventListener('contextmenu', (e) => this.#contextMenu(e), false);
    }

    #keyDown(e) {
        // A key that ends an input method's composition (Enter choosing the characters) belongs
        // to the input method: it must not also press the window's default button.
        if (e.isComposing || e.keyCode === 229) {
            return;
        }
        const page = this.#page;
        if (page.menu.contains(e.target)) {
            page.menu.key(e);
            return;
        }
        if (page.boxes.key(e)) {
            return;
        }
        const dlg = page.windows.dialogOf(e.target);
        if (dlg === null || dlg.inputDisabled) {
            return;
        }
        const chord = e.ctrlKey || e.altKey || e.metaKey;
        if (e.key === 'F1') {
            e.preventDefault();
            if (isPlainKey(e)) {
                page.queue.post(page.events.help, dlg.handle, 0);
            }
        } else if (chord) {
            // Enter, Escape and Tab with Ctrl, Alt or Meta are not the window's.
        } else if (e.key === 'Enter') {
            e.preventDefault();
            this.#pressEnter(dlg, e.target);
        } else if (e.key === 'Escape') {
            e.preventDefault();
            page.queue.post(page.events.command, dlg.handle, page.ids.cancel,
                            dlg.control(page.ids.cancel)?.handle ?? 0);
        } else if (e.key === 'Tab') {
            e.preventDefault();
            Keys.#moveFocus(dlg, e.target, e.shiftKey);
        }
    }

    // A push button with the focus is the default one while it has it; otherwise the template's.
    #pressEnter(dlg, target) {
        const queue = this.#page.queue;
        const command = this.#page.events.command;
        const focused = dlg.controls.find((c) => c.pushButton && c.el === target);
        if (focused !== undefined) {
            queue.post(command, dlg.handle, focused.id, focused.handle);
            return;
        }
        const def = dlg.control(dlg.defaultId);
        if (def === null || !def.el.disabled) {
            queue.post(command, dlg.handle, dlg.defaultId, def?.handle ?? 0);
        }
    }

    static #moveFocus(dlg, from, backwards) {
        const stops = dlg.controls.filter((c) => c.tabStop && !c.el.disabled && !c.el.hidden);
        if (stops.length === 0) {
            return;
        }
        const at = stops.findLastIndex((c) => c.el === from || c.el.contains(from));
        const step = backwards ? stops.length - 1 : 1;
        const next = stops[at < 0 ? (backwards ? stops.length - 1 : 0) : (at + step) % stops.length];
        next.el.focus();
        if (next.editable) {
            next.el.select();
        }
    }

    #mouseDown(e) {
        const page = this.#page;
        if (!page.menu.contains(e.target)) {
            page.menu.close();
        }
        // A click on a window's background leaves the focus where it was, as in a dialog.
        if (page.windows.dialogOf(e.target) !== null &&
            e.target.closest('input, button, .pw-help') === null) {
            e.preventDefault();
        }
    }

    #contextMenu(e) {
        const dlg = this.#page.windows.dialogOf(e.target);
        if (dlg === null || e.target.closest('input') !== null) {
            return;
        }
        e.preventDefault();
        if (!dlg.inputDisabled && dlg.hasSystemMenu && dlg.menuItems.length > 0) {
            this.#page.menu.open(dlg, e.clientX, e.clientY);
        }
    }
}

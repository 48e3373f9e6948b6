// Keys and clicks on the program's windows. A key goes to an open menu first. The keys a dialog
// manager cares about are reported to the program, which decides what they do (framework/
// dialogmanager.h): a key it takes goes no further, one it leaves is the control's own (or the
// message box's, for a key in a box). Which keys those are, and their numbers, the program tells.

class Keys {
    #page;
    #serial = 0;
    #answers = new Map();  // serial -> true (taken) or false, for a key being reported

    constructor(page) {
        this.#page = page;
    }

    listen() {
        document.addEventListener('keydown', (e) => this.#keyDown(e), true);
        document.addEventListener('mousedown', (e) => this.#mouseDown(e), true);
        document.addEventListener('contextmenu', (e) => this.#contextMenu(e), false);
    }

    // The program's modifier bits for the keys held with the key.
    held(e) {
        const m = this.#page.modifiers;
        return (e.shiftKey ? m.shift : 0) | (e.ctrlKey ? m.ctrl : 0) | (e.altKey ? m.alt : 0) |
            (e.metaKey ? m.meta : 0);
    }

    // Whether the key takes the help back along the links followed, by the program's rule.
    isHelpBack(e) {
        const key = this.#page.helpKeys[e.key];
        const held = this.held(e);
        return key !== undefined &&
            this.#page.helpBack.some((k) => k.key === key && k.modifiers === held);
    }

    // The program's answer for a reported key.
    answered(serial, taken) {
        if (this.#answers.has(serial)) {
            this.#answers.set(serial, taken);
        }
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
        // Alt+Space is the window's menu on the desktop: it opens the menu, under the caption,
        // and never presses the focused button as Space alone would.
        if (e.key === ' ' && e.altKey) {
            e.preventDefault();
            const dlg = page.windows.dialogOf(e.target);
            if (dlg !== null) {
                const client = dlg.client.getBoundingClientRect();
                this.#openWindowMenu(dlg, client.left, client.top);
            }
            return;
        }
        const box = page.boxes.boxOf(e.target);
        if (box !== null) {
            if (!this.#report(box.owner, e, page.modifiers.inBox)) {
                page.boxes.key(e, box);
            }
            return;
        }
        const dlg = page.windows.dialogOf(e.target);
        if (dlg !== null && !dlg.inputDisabled && page.windows.controlKey(e)) {
            return;
        }
        if (dlg !== null) {
            this.#report(dlg.handle, e, 0);
        }
    }

    // Reports the key to the dialog's sink; true, with the key stopped, when the program took it.
    // The program runs while the key is reported and has answered when this returns, unless the
    // key opened a message box (Enter that ran a command): the key has done its work then.
    #report(dialog, e, flags) {
        const page = this.#page;
        const vk = Object.hasOwn(page.keyCodes, e.key) ? page.keyCodes[e.key] : 0;
        if (vk === 0 || page.windows.dialog(dialog) === null) {
            return false;
        }
        const held = this.held(e);
        const serial = ++this.#serial;
        this.#answers.set(serial, true);
        page.queue.post(page.events.key, dialog, vk, held | flags, serial);
        const taken = this.#answers.get(serial);
        this.#answers.delete(serial);
        if (taken) {
            e.preventDefault();
            e.stopPropagation();
        }
        return taken;
    }

    #mouseDown(e) {
        const page = this.#page;
        if (!page.menu.contains(e.target)) {
            page.menu.close();
        }
        // A click on a window's background leaves the focus where it was, as in a dialog; so
        // does a click on the desktop between the windows or on a window that takes no input
        // now (the page sees such a click as one on the desktop).
        const dlg = page.windows.dialogOf(e.target);
        if (e.target === page.desktop ||
            (dlg !== null && e.target.closest('input, textarea, button, select') === null)) {
            e.preventDefault();
        }
    }

    #contextMenu(e) {
        const dlg = this.#page.windows.dialogOf(e.target);
        if (dlg === null || e.target.closest('input, textarea, select') !== null) {
            return;
        }
        e.preventDefault();
        this.#openWindowMenu(dlg, e.clientX, e.clientY);
    }

    // The window's menu, where the program gave it entries and the window takes input.
    #openWindowMenu(dlg, x, y) {
        if (!dlg.inputDisabled && dlg.hasSystemMenu && dlg.menuItems.length > 0) {
            this.#page.menu.open(dlg, x, y);
        }
    }
}

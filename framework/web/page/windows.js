// The program's windows and controls as elements of the page. The program decides what each
// control is and where it goes (kinds, flags and pixel rectangles worked out from the font that
// the page measures for it), which control has the focus and which button is the default one;
// the page makes the elements, reports what the user does to them, and measures their texts.
// Windows and controls share one space of small positive numbers, their handles.

class PageDialog {
    controls = [];
    inputDisabled = false;
    pendingFocus = 0;  // the control that gets the focus when the window is shown
    lastFocus = 0;     // the control that had the focus last, to give it back
    menuItems = [];    // the program's entries for the window's context menu
    wholeFont = '';    // the CSS font of a text that stands at a whole pixel (Faces)

    constructor(handle, el, client, titleEl, owner, font, hasSystemMenu) {
        Object.assign(this, {handle, el, client, titleEl, owner, font, hasSystemMenu});
    }

    get text() {
        return this.el.getAttribute('aria-label') ?? '';
    }

    set text(text) {
        this.el.setAttribute('aria-label', text);
        if (this.titleEl !== null) {
            this.titleEl.textContent = text;
        }
    }
}

class PageControl {
    parts = [];  // the elements beside `el` that make up the control (a combo box's button, list)

    constructor(handle, dialog, id, kind, el) {
        Object.assign(this, {handle, dialog, id, kind, el});
    }

    get text() {
        switch (this.kind) {
            case 'edit':
            case 'date':
            case 'combo':
                return this.el.value;
            case 'list':
                return this.el.selectedOptions[0]?.textContent ?? '';
            case 'group':
                return this.el.firstChild.textContent;
            case 'icon':
                return '';
            default:
                return this.el.textContent;
        }
    }

    set text(text) {
        switch (this.kind) {
            case 'edit':
            case 'combo':
                // The caret at the start, nothing selected, as a desktop edit control has it.
                this.el.value = text;
                this.el.setSelectionRange(0, 0);
                break;
            case 'list':  // a drop-down list shows its selected item only
                break;
            case 'group':
                this.el.firstChild.textContent = text;
                break;
            case 'date':  // a date picker keeps its date: its text is not set from outside
            case 'icon':
                break;
            default:
                this.el.textContent = text;
                break;
        }
    }

    // The pixels the control lacks, right and down, to show its whole text as it lays it out,
    // broken into lines at its width where `breakAtWidth` says so; measured on the control itself,
    // so in the face and the size it draws with. The window must be laid out (Windows.#laidOut).
    textShortfall(breakAtWidth) {
        const el = this.el;
        const have = {width: el.offsetWidth, height: el.offsetHeight};
        let need = have;
        if (this.text === '') {
            return {width: 0, height: 0};
        }
        switch (this.kind) {
            case 'button':
            case 'static':
                need = PageControl.#needed(el, breakAtWidth);
                if (this.kind === 'static') {
                    // A label stands at the top of its box: a glyph that reaches below the face's
                    // line ("|" in Noto Sans CJK) needs that much more room under the text.
                    need.height += PageControl.#inkBelow(el, this.text);
                }
                break;
            case 'group': {
                // The title runs from its indent to the same indent from the right edge.
                const legend = el.firstChild;
                const indent = legend.offsetLeft;
                need = {width: legend.getBoundingClientRect().width + 2 * indent,
                        height: have.height};
                break;
            }
            default:
                break;  // an edit, a combo box or a date picker scrolls its text; an icon has none
        }
        const lack = (n, h) => Math.max(0, Math.ceil(n - h - 0.01));
        return {width: lack(need.width, have.width), height: lack(need.height, have.height)};
    }

    // How far the text's ink reaches below the face's line.
    static #inkBelow(el, text) {
        const context = document.createElement('canvas').getContext('2d');
        context.font = getComputedStyle(el).font;
        const m = context.measureText(text);
        return Math.max(0, m.actualBoundingBoxDescent - m.fontBoundingBoxDescent);
    }

    // The size the element needs for its text: on the lines it has, or broken at its width.
    static #needed(el, breakAtWidth) {
        const saved = {width: el.style.width, height: el.style.height};
        el.style.height = 'auto';
        el.style.width = 'max-content';
        const line = el.getBoundingClientRect();
        let need = {width: line.width, height: line.height};
        el.style.width = saved.width;
        if (breakAtWidth) {
            const broken = el.getBoundingClientRect();
            el.style.width = 'min-content';
            need = {width: el.getBoundingClientRect().width, height: broken.height};
        }
        Object.assign(el.style, saved);
        return need;
    }
}

// A drop-down combo box: a one-line field (role combobox) with a button beside it that drops its
// list (role listbox) below it. The keyboard has it as the desktop does: Alt+Down, Alt+Up or F4
// drop and close the list, Up and Down go from item to item, Enter takes the item and Escape
// closes the list without taking one. Typing into the field unselects the list's item. The list
// drops at the first item that begins with the field's text, which the field then shows; at none
// where none does, and then Enter leaves the typed text as it is. The program hears of each
// item taken, and of the list closing.
class ComboList {
    items = [];
    selection = -1;
    active = -1;  // the item marked while the list is dropped

    constructor(control, list, button, notify, closed) {
        Object.assign(this, {control, list, button, notify, closed});
    }

    get open() {
        return !this.list.hidden;
    }

    add(text) {
        const option = document.createElement('div');
        option.setAttribute('role', 'option');
        option.id = `${this.list.id}-${this.items.length}`;
        option.setAttribute('aria-selected', 'false');
        option.textContent = text;
        const index = this.items.length;
        option.addEventListener('mousedown', (e) => e.preventDefault());  // the field keeps focus
        option.addEventListener('click', () => {
            this.pick(index);
            this.drop(false);
        });
        this.list.append(option);
        this.items.push(text);
        return index;
    }

    // The item selected, its text in the field; no notification (the program's own choice).
    select(index) {
        this.selection = index >= 0 && index < this.items.length ? index : -1;
        [...this.list.children].forEach((option, i) => {
            option.setAttribute('aria-selected', String(i === this.selection));
        });
        if (this.selection >= 0) {
            this.control.text = this.items[this.selection];
        }
    }

    // The user chose the item: the program hears of it when it is another one.
    pick(index) {
        if (index < 0 || index >= this.items.length || index === this.selection) {
            return;
        }
        this.select(index);
        this.control.el.select();
        this.notify();
    }

    typed() {
        this.select(-1);
    }

    drop(open) {
        const field = this.control.el;
        if (open === this.open || (open && (field.disabled || this.items.length === 0))) {
            return;
        }
        let match = -1;
        if (open) {
            const typed = field.value.toLowerCase();
            const begins = (item) => item.toLowerCase().startsWith(typed);
            match = typed === '' ? -1 : this.items.findIndex(begins);
            this.select(match);
            field.select();
        }
        this.list.hidden = !open;
        field.setAttribute('aria-expanded', String(open));
        this.mark(match);
        if (!open) {
            this.closed();
        }
    }

    mark(index) {
        this.active = index;
        [...this.list.children].forEach((option, i) => {
            option.classList.toggle('pw-active', i === index);
        });
        const option = this.list.children[index];
        if (option !== undefined) {
            this.control.el.setAttribute('aria-activedescendant', option.id);
            option.scrollIntoView({block: 'nearest'});
        } else {
            this.control.el.removeAttribute('aria-activedescendant');
        }
    }

    // A key in the field; true when the combo box took it.
    key(e) {
        const step = e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0;
        const clamp = (i) => Math.max(0, Math.min(this.items.length - 1, i));
        if ((step !== 0 && e.altKey) || e.key === 'F4') {
            this.drop(!this.open);
        } else if (this.open && step !== 0) {
            this.mark(clamp(this.active + step));
        } else if (this.open && e.key === 'Enter') {
            this.pick(this.active);
            this.drop(false);
        } else if (this.open && e.key === 'Escape') {
            this.drop(false);
        } else if (step !== 0 && this.items.length > 0) {
            this.pick(clamp(this.selection < 0 ? 0 : this.selection + step));
        } else {
            if (e.key === 'Tab') {
                this.drop(false);
            }
            return false;
        }
        e.preventDefault();
        e.stopPropagation();
        return true;
    }
}

class Windows {
    #page;
    #records = [null];  // handle -> PageDialog or PageControl; null once destroyed
    #top = 0;           // the z-index of the window (or box) shown last

    constructor(page) {
        this.#page = page;
    }

    get(handle) {
        return handle > 0 && handle < this.#records.length ? this.#records[handle] : null;
    }

    dialog(handle) {
        const rec = this.get(handle);
        return rec instanceof PageDialog ? rec : null;
    }

    // The program's window that holds the element, or null.
    dialogOf(element) {
        const win = element?.closest?.('.pw-window') ?? null;
        return win !== null ? this.dialog(Number(win.dataset.handle)) : null;
    }

    // The program's control that is the element or holds it, or null.
    controlOf(element) {
        const el = element?.closest?.('[data-control]') ?? null;
        const rec = el !== null ? this.get(Number(el.dataset.handle)) : null;
        return rec instanceof PageControl ? rec : null;
    }

    // Whether the faces draw two Chinese characters (U+4E2D U+6587, "Chinese") otherwise than two
    // characters no face has: where none of them has Chinese characters, both come out as the
    // same empty boxes. Its faces must be ready (Faces.whenReady).
    drawsChinese(faces, pointSize) {
        const draw = (text) => {
            const canvas = document.createElement('canvas');
            canvas.width = 64;
            canvas.height = 32;
            const context = canvas.getContext('2d');
            context.font = this.#page.faces.font(faces, pointSize);
            context.textBaseline = 'top';
            context.fillText(text, 0, 0);
            return context.getImageData(0, 0, canvas.width, canvas.height).data.join();
        };
        return draw('\u4e2d\u6587') !== draw('\u{10fffd}\u{10fffd}');
    }

    // The width of a line of text in a font, and the font's character height, in whole CSS
    // pixels: the program's measure of a font. Its faces must be ready (Faces.whenReady).
    measure(faces, pointSize, text) {
        const context = document.createElement('canvas').getContext('2d');
        context.font = this.#page.faces.font(faces, pointSize);
        const m = context.measureText(text);
        return {
            width: Math.round(m.width),
            height: Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent),
        };
    }

    createDialog({templateId, caption, faces, pointSize, width, height, hasCaption, hasSystemMenu,
                  owner}) {
        const handle = this.#records.length;
        const font = this.#page.faces.font(faces, pointSize);
        const wholeFont = this.#page.faces.font(faces, pointSize, true);
        const win = document.createElement('div');
        win.className = 'pw-window';
        win.setAttribute('role', 'dialog');
        win.setAttribute('aria-label', caption);
        win.dataset.handle = String(handle);
        win.dataset.template = String(templateId);
        win.hidden = true;
        win.tabIndex = -1;  // the window itself takes the focus when none of its controls has it
        win.style.font = font;
        this.raise(win);
        let titleEl = null;
        if (hasCaption) {
            const bar = document.createElement('div');
            bar.className = 'pw-caption';
            titleEl = document.createElement('span');
            titleEl.className = 'pw-title';
            titleEl.textContent = caption;
            bar.append(titleEl);
            if (hasSystemMenu) {
                bar.append(this.#closeBox(handle));
            }
            win.append(bar);
            Windows.movable(win, bar);
        }
        const client = document.createElement('div');
        client.className = 'pw-client';
        client.style.width = `${width}px`;
        client.style.height = `${height}px`;
        win.append(client);
        const dlg = new PageDialog(handle, win, client, titleEl, owner, font, hasSystemMenu);
        dlg.wholeFont = wholeFont;
        win.addEventListener('pointerdown', () => this.bringToFront(win), true);
        this.#records.push(dlg);
        this.#page.desktop.append(win);
        return handle;
    }

    #closeBox(handle) {
        const close = document.createElement('button');
        close.type = 'button';
        close.className = 'pw-close';
        close.tabIndex = -1;
        close.setAttribute('aria-label', this.#page.words.close);
        close.textContent = '×';
        close.addEventListener('click', () => {
            if (this.dialog(handle)?.inputDisabled === false) {
                this.#page.queue.post(this.#page.events.close, handle);
            }
        });
        return close;
    }

    // A window, or a message box, above every other: the one shown last lies on top, so that a
    // dialog shown after its owner stays above it.
    raise(el) {
        el.style.zIndex = String(++this.#top);
    }

    // A window the user clicks (or the help) comes to the front, with the windows it owns still
    // above it, as owned windows stay above their owner on the desktop. Open message boxes stay
    // above them all: each waits for its answer.
    bringToFront(el) {
        if (Number(el.style.zIndex) === this.#top) {
            return;
        }
        const above = (dlg) => {
            this.raise(dlg.el);
            for (const other of this.#records) {
                if (other instanceof PageDialog && other.owner === dlg.handle && !other.el.hidden) {
                    above(other);
                }
            }
        };
        const dlg = this.dialogOf(el);
        if (dlg !== null) {
            above(dlg);
        } else {
            this.raise(el);
        }
        for (const box of this.#page.desktop.querySelectorAll('dialog.pw-box[open]')) {
            this.raise(box);
        }
    }

    // Lets the user move a window (or the help) by its caption, as a desktop lets a window be
    // dragged by its title bar: partly out of the page's view, so that a window can be put aside
    // from one it covers, but never so far that less of its caption than this stays in sight to
    // bring it back by.
    static #captionKept = 80;

    static movable(el, bar) {
        let from = null;
        bar.addEventListener('pointerdown', (e) => {
            if (e.button !== 0 || e.target.closest('button') !== null) {
                return;
            }
            const box = el.getBoundingClientRect();
            from = {x: e.clientX - box.left, y: e.clientY - box.top};
            bar.setPointerCapture(e.pointerId);
            e.preventDefault();
        });
        bar.addEventListener('pointermove', (e) => {
            if (from === null) {
                return;
            }
            const box = el.getBoundingClientRect();
            const view = document.documentElement;
            // A window is placed in the desktop element, which may be scrolled; the help in the
            // view itself. Its caption stays below the desktop's top, wherever that is scrolled.
            const parent = el.offsetParent;
            const origin = parent?.getBoundingClientRect() ?? {left: 0, top: 0};
            const scrolled = {left: parent?.scrollLeft ?? 0, top: parent?.scrollTop ?? 0};
            const kept = Math.min(box.width, Windows.#captionKept);
            const left = Math.max(kept - box.width,
                                  Math.min(e.clientX - from.x, view.clientWidth - kept));
            const lowest = view.clientHeight - bar.offsetHeight;
            const top = Math.max(origin.top - scrolled.top, Math.min(e.clientY - from.y, lowest));
            el.style.left = `${Math.round(left - origin.left + scrolled.left)}px`;
            el.style.top = `${Math.round(top - origin.top + scrolled.top)}px`;
        });
        const stop = () => {
            from = null;
        };
        bar.addEventListener('pointerup', stop);
        bar.addEventListener('pointercancel', stop);
    }

    addControl(dialog, c) {
        const dlg = this.dialog(dialog);
        const el = dlg !== null ? Windows.#element(c) : null;
        if (el === null) {
            return 0;
        }
        const handle = this.#records.length;
        const page = this.#page;
        // What the user did to the control (a click, a change), for the program to hear; never
        // what the program set itself (setting a value raises no input event).
        const changed = (code) => {
            if (!dlg.inputDisabled && this.get(handle) === control) {
                page.queue.post(page.events.change, dialog, c.id, handle, code);
            }
        };
        el.dataset.control = String(c.id);
        el.dataset.handle = String(handle);
        if (c.name && el instanceof HTMLImageElement) {
            el.alt = c.name;  // a picture's name is its text
        } else if (c.name) {
            el.setAttribute('aria-label', c.name);
            if (c.kind === 'static') {
                // A text with a name of its own (the clock, a status line) is read as a note:
                // its name, then what it says now.
                el.setAttribute('role', 'note');
            }
        }
        if (c.disabled && 'disabled' in el) {
            el.disabled = true;
        }
        if (!c.tabStop && 'tabIndex' in el) {
            el.tabIndex = -1;
        }
        el.hidden = !c.visible;
        el.style.zIndex = String(c.zIndex);
        // A field's text, a list's, a label's and a group's title stand at a whole pixel, unless
        // centred (Faces).
        const leftOrRight = ['edit', 'combo', 'list', 'static', 'group'].includes(c.kind);
        if (leftOrRight && c.align !== 'center') {
            el.style.font = dlg.wholeFont;
        }
        const control = new PageControl(handle, dialog, c.id, c.kind, el);
        if (c.kind === 'edit') {
            el.addEventListener('input', () => changed(page.changes.edit));
        } else if (c.kind === 'list') {
            // Once per choice, by the mouse or the keys (an input event may not come for each).
            el.addEventListener('change', () => changed(page.changes.pick));
        } else if (c.kind === 'combo') {
            control.combo = this.#comboParts(control, c, () => changed(page.changes.pick),
                                             () => changed(page.changes.closeUp));
            el.addEventListener('input', () => {
                control.combo.typed();
                changed(page.changes.comboEdit);
            });
        }
        this.#place(control, c);
        if (c.kind === 'button') {
            el.addEventListener('click', () => changed(page.changes.click));
        }
        this.#records.push(control);
        dlg.controls.push(control);
        dlg.client.append(el, ...control.parts);
        return handle;
    }

    // The button and the list of a drop-down combo box. The button is for the mouse only: the
    // keyboard and a screen reader have the field's own keys and its list.
    #comboParts(control, {name, zIndex}, notify, closed) {
        const el = control.el;
        const list = document.createElement('div');
        list.className = 'pw-droplist';
        list.id = `pw-droplist-${control.handle}`;
        list.setAttribute('role', 'listbox');
        if (name) {
            list.setAttribute('aria-label', name);
        }
        list.hidden = true;
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'pw-drop';
        button.tabIndex = -1;
        button.setAttribute('aria-hidden', 'true');
        button.style.zIndex = String(zIndex);
        el.setAttribute('role', 'combobox');
        el.setAttribute('aria-expanded', 'false');
        el.setAttribute('aria-controls', list.id);
        const combo = new ComboList(control, list, button, notify, closed);
        button.addEventListener('mousedown', (e) => {
            e.preventDefault();  // the field keeps (or takes) the focus, as on the desktop
            if (!button.disabled) {
                el.focus();
                combo.drop(!combo.open);
            }
        });
        el.addEventListener('blur', () => combo.drop(false));
        control.parts = [button, list];
        return combo;
    }

    // A key that a control takes before the window's keys are reported: those of a combo box
    // (Enter and Escape in a dropped list are the list's).
    controlKey(e) {
        const control = this.controlOf(e.target);
        return control?.combo?.key(e) ?? false;
    }

    addItem(handle, text) {
        const rec = this.get(handle);
        if (rec?.kind === 'list') {
            const option = document.createElement('option');
            option.textContent = text;
            rec.el.append(option);
            if (rec.el.options.length === 1) {
                rec.el.selectedIndex = -1;  // a new list has no item selected
            }
            return rec.el.options.length - 1;
        }
        return rec?.combo?.add(text) ?? -1;
    }

    selection(handle) {
        const rec = this.get(handle);
        if (rec?.kind === 'list') {
            return rec.el.selectedIndex;
        }
        return rec?.combo?.selection ?? -1;
    }

    select(handle, index) {
        const rec = this.get(handle);
        if (rec?.kind === 'list') {
            rec.el.selectedIndex = index >= 0 && index < rec.el.options.length ? index : -1;
        } else if (rec?.combo !== undefined) {
            rec.combo.select(index);
        }
    }

    static #element({kind, text, multiLine, readOnly, border, wrap, align, icon}) {
        switch (kind) {
            case 'button': {
                const el = document.createElement('button');
                el.type = 'button';
                el.className = 'pw-button';
                el.classList.toggle('pw-multiline', multiLine);
                el.textContent = text;
                return el;
            }
            case 'group': {
                const el = document.createElement('fieldset');
                el.className = 'pw-group';
                const legend = document.createElement('legend');
                legend.textContent = text;
                el.append(legend);
                return el;
            }
            case 'edit': {
                const el = document.createElement(multiLine ? 'textarea' : 'input');
                if (!multiLine) {
                    el.type = 'text';
                } else if (!wrap) {
                    el.wrap = 'off';  // each line whole, scrolled sideways
                }
                Object.assign(el, {className: 'pw-edit', autocomplete: 'off', spellcheck: false,
                                   value: text, readOnly});
                el.classList.toggle('pw-flat', !border);
                el.style.textAlign = align;
                return el;
            }
            case 'static': {
                const el = document.createElement('div');
                el.className = 'pw-static';
                el.textContent = text;
                el.style.textAlign = align;
                if (!wrap) {
                    el.style.whiteSpace = 'pre';
                }
                return el;
            }
            case 'icon': {
                const el = document.createElement('img');
                el.className = 'pw-icon';
                el.alt = '';
                if (icon) {
                    el.src = icon;
                }
                return el;
            }
            case 'list': {
                const el = document.createElement('select');
                el.className = 'pw-list';
                return el;
            }
            case 'combo': {
                const el = document.createElement('input');
                Object.assign(el, {type: 'text', className: 'pw-edit pw-combo', autocomplete: 'off',
                                   spellcheck: false, value: text});
                return el;
            }
            case 'date': {
                // Today in the reader's own short date format; the program never reads or sets it.
                const el = document.createElement('input');
                el.type = 'date';
                el.className = 'pw-date';
                const now = new Date();
                const pad = (n) => String(n).padStart(2, '0');
                el.value = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
                return el;
            }
            default:
                return null;
        }
    }

    #place(control, {x, y, width, height, listHeight}) {
        Object.assign(control.el.style, {left: `${x}px`, top: `${y}px`, width: `${width}px`,
                                         height: `${height}px`});
        const combo = control.combo;
        if (combo !== undefined) {
            // The button inside the field's frame at its right end, as tall as the field inside;
            // the list below the field, as tall as the program says (the template's dropped
            // height, less the field's).
            const frame = this.#page.comboFrame;
            const side = Math.max(0, height - 2 * frame);
            control.el.style.paddingRight = `${side + frame}px`;
            Object.assign(combo.button.style, {left: `${x + width - frame - side}px`,
                                               top: `${y + frame}px`, width: `${side}px`,
                                               height: `${side}px`});
            Object.assign(combo.list.style, {left: `${x}px`, top: `${y + height}px`,
                                             width: `${width}px`});
            if (listHeight !== undefined) {
                combo.list.style.maxHeight = `${listHeight}px`;
            }
        }
    }

    destroy(handle) {
        const rec = this.get(handle);
        if (rec === null) {
            return;
        }
        if (rec instanceof PageDialog) {
            // Its owned windows go with it, as on the desktop.
            for (const other of this.#records) {
                if (other instanceof PageDialog && other.owner === handle) {
                    this.destroy(other.handle);
                }
            }
            for (const c of rec.controls) {
                this.#records[c.handle] = null;
                if (c.kind === 'icon' && c.el.src.startsWith('blob:')) {
                    URL.revokeObjectURL(c.el.src);  // an icon's picture goes with its window
                }
            }
            this.#page.timers.stop(handle);
            this.#page.menu.close();
        } else {
            const dlg = this.dialog(rec.dialog);
            if (dlg !== null) {
                dlg.controls = dlg.controls.filter((c) => c !== rec);
            }
            for (const part of rec.parts) {
                part.remove();
            }
        }
        this.#records[handle] = null;
        rec.el.remove();
    }

    // A window shown comes up active: the focus goes to the control named while it was hidden,
    // else to the one that had it last. A window hidden while it is active hands the activation
    // to its owner.
    show(handle, show) {
        const rec = this.get(handle);
        if (rec === null) {
            return;
        }
        const wasActive = rec instanceof PageDialog && rec.el.contains(document.activeElement);
        rec.el.hidden = !show;
        if (!(rec instanceof PageDialog)) {
            rec.combo?.drop(false);
            if (rec.combo !== undefined) {
                rec.combo.button.hidden = !show;
            }
            return;
        }
        if (show) {
            this.#page.running();
            this.raise(rec.el);
            const target = rec.pendingFocus !== 0 ? rec.pendingFocus : rec.lastFocus;
            rec.pendingFocus = 0;
            this.#activate(rec, target);
        } else if (wasActive) {
            const owner = this.dialog(rec.owner);
            if (owner !== null && !owner.el.hidden) {
                this.#activate(owner, owner.lastFocus);
            }
        }
    }

    // A window activated takes the focus at `control`; one that takes no input because it shows
    // a message box has its box activated in its place (framework/windowsystem.h, SetFocus).
    #activate(dlg, control) {
        const box = dlg.inputDisabled
            ? this.#page.desktop.querySelector(`dialog.pw-box[open][data-owner="${dlg.handle}"]`)
            : null;
        const target = this.get(control);
        (box?.querySelector('button') ??
         (target instanceof PageControl ? target.el : dlg.el)).focus();
    }

    enable(handle, enable) {
        const rec = this.get(handle);
        if (rec instanceof PageDialog) {
            // A disabled window takes no clicks and no keys, but goes on showing and ticking.
            rec.inputDisabled = !enable;
            rec.el.inert = !enable;
            if (!enable) {
                this.#page.menu.close();
            }
        } else if (rec !== null && 'disabled' in rec.el) {
            rec.el.disabled = !enable;
            if (rec.combo !== undefined) {
                rec.combo.drop(false);
                rec.combo.button.disabled = !enable;
            }
        }
    }

    isEnabled(handle) {
        const rec = this.get(handle);
        if (rec instanceof PageDialog) {
            return !rec.inputDisabled;
        }
        return rec !== null && !rec.el.disabled;
    }

    isVisible(handle) {
        const rec = this.get(handle);
        if (rec === null) {
            return false;
        }
        for (let el = rec.el; el !== null && el !== document.body; el = el.parentElement) {
            if (el.hidden) {
                return false;
            }
        }
        return true;
    }

    // Runs `measure` with the window of the record laid out: a window is measured before it is
    // shown (to fit its texts, to centre it), laid out but not seen.
    #laidOut(rec, measure) {
        const win = rec instanceof PageDialog ? rec.el : this.get(rec.dialog).el;
        const wasHidden = win.hidden;
        if (wasHidden) {
            win.style.visibility = 'hidden';
            win.hidden = false;
        }
        try {
            return measure();
        } finally {
            if (wasHidden) {
                win.hidden = true;
                win.style.visibility = '';
            }
        }
    }

    // The window's frame on the page's area, or its client area from 0,0, in whole CSS pixels.
    rect(handle, client) {
        const rec = this.get(handle);
        if (rec === null) {
            return {left: 0, top: 0, right: 0, bottom: 0};
        }
        const origin = this.#page.desktop.getBoundingClientRect();
        const box = this.#laidOut(rec, () => (client && rec instanceof PageDialog ? rec.client
                                                                                  : rec.el)
            .getBoundingClientRect());
        const width = Math.round(box.width);
        const height = Math.round(box.height);
        if (client) {
            return {left: 0, top: 0, right: width, bottom: height};
        }
        const left = Math.round(box.left - origin.left);
        const top = Math.round(box.top - origin.top);
        return {left, top, right: left + width, bottom: top + height};
    }

    workArea() {
        const d = this.#page.desktop;
        return {left: 0, top: 0, right: Math.round(d.clientWidth || window.innerWidth),
                bottom: Math.round(d.clientHeight || window.innerHeight)};
    }

    move(handle, x, y) {
        const dlg = this.dialog(handle);
        if (dlg !== null) {
            dlg.el.style.left = `${x}px`;
            dlg.el.style.top = `${y}px`;
        }
    }

    // A control to a new place in its window's client area.
    place(handle, x, y, width, height) {
        const rec = this.get(handle);
        if (rec instanceof PageControl) {
            this.#place(rec, {x, y, width, height});
        }
    }

    textShortfall(handle, breakAtWidth) {
        const rec = this.get(handle);
        if (!(rec instanceof PageControl) || rec.el.hidden) {
            return {width: 0, height: 0};
        }
        return this.#laidOut(rec, () => rec.textShortfall(breakAtWidth));
    }

    text(handle) {
        return this.get(handle)?.text ?? '';
    }

    setText(handle, text) {
        const rec = this.get(handle);
        if (rec !== null) {
            rec.text = text;
        }
    }

    // What a screen reader calls the control from now on.
    setName(handle, name) {
        const rec = this.get(handle);
        if (rec instanceof PageControl) {
            rec.el.setAttribute('aria-label', name);
        }
    }

    // A status line: the page's readers say each new text of it as it comes.
    markLive(handle) {
        const control = this.get(handle);
        if (control instanceof PageControl) {
            control.el.setAttribute('role', 'status');
        }
    }

    // A control of a shown window gets the focus; of a hidden one, when the window is shown. A
    // window: its control that had the focus last.
    setFocus(handle) {
        const rec = this.get(handle);
        if (rec instanceof PageDialog) {
            if (!rec.el.hidden) {
                this.#activate(rec, rec.lastFocus);
            }
            return;
        }
        const dlg = rec !== null ? this.dialog(rec.dialog) : null;
        if (dlg === null) {
            return;
        }
        if (dlg.el.hidden) {
            dlg.pendingFocus = handle;  // a hidden element takes no focus; it gets it when shown
        } else {
            rec.el.focus();
        }
    }

    // The control with the keyboard focus, else its window, else 0.
    focus() {
        const el = document.activeElement;
        return this.controlOf(el)?.handle ?? this.dialogOf(el)?.handle ?? 0;
    }

    selectAll(handle) {
        const rec = this.get(handle);
        if (rec instanceof PageControl && (rec.kind === 'edit' || rec.kind === 'combo')) {
            rec.el.select();
        }
    }

    setDefault(handle, isDefault) {
        const rec = this.get(handle);
        if (rec instanceof PageControl && rec.kind === 'button') {
            rec.el.classList.toggle('pw-default', isDefault);
        }
    }

    // The window's modal loop has ended with `result`: said on the page, as a <dialog> says its
    // returnValue, for whoever watches the page.
    ended(handle, result) {
        this.dialog(handle)?.el.dispatchEvent(
            new CustomEvent('pelnaro-window-ended', {bubbles: true, detail: result}));
    }

    // The focus has moved to an element: its window remembers it, to give it back, and the
    // program hears of it when it is one of the window's controls.
    focusMoved(target) {
        const control = this.controlOf(target);
        const dlg = control !== null ? this.dialog(control.dialog) : null;
        if (dlg !== null) {
            dlg.lastFocus = control.handle;
            this.#page.queue.post(this.#page.events.focus, dlg.handle, control.handle);
        }
    }
}

// The program's windows and controls as elements of the page. The program decides what each
// control is and where it goes (kinds, flags and pixel rectangles worked out from the font that
// the page measures for it); the page only makes the elements. Windows and controls share one
// space of small positive numbers, their handles.

// The CSS font of a window: its point size and its faces in order, then the generic serif face.
function cssFont(faces, pointSize) {
    const families = faces.map((face) => `"${face.replace(/["\\]/g, '')}"`);
    return `${pointSize}pt ${[...families, 'serif'].join(', ')}`;
}

class PageDialog {
    controls = [];
    defaultId = 0;
    inputDisabled = false;
    pendingFocus = 0;  // the control that gets the focus when the window is shown
    lastFocus = 0;     // the control that had the focus last, to give it back
    menuItems = [];    // the program's entries for the window's context menu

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

    control(id) {
        return this.controls.find((c) => c.id === id) ?? null;
    }
}

class PageControl {
    constructor(handle, dialog, id, kind, el, tabStop) {
        Object.assign(this, {handle, dialog, id, kind, el, tabStop});
    }

    get pushButton() {
        return this.kind === 'button';
    }

    get editable() {
        return this.kind === 'edit';
    }

    get text() {
        switch (this.kind) {
            case 'edit':
            case 'date':
                return this.el.value;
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
                this.el.value = text;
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
}

class Windows {
    #page;
    #records = [null];  // handle -> PageDialog or PageControl; null once destroyed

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

    // The width of a line of text in a font, and the font's character height, in whole CSS
    // pixels: the program's measure of a font.
    static measure(faces, pointSize, text) {
        const context = document.createElement('canvas').getContext('2d');
        context.font = cssFont(faces, pointSize);
        const m = context.measureText(text);
        return {
            width: Math.round(m.width),
            height: Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent),
        };
    }

    createDialog({templateId, caption, faces, pointSize, width, height, hasCaption, hasSystemMenu,
                  owner}) {
        const handle = this.#records.length;
        const font = cssFont(faces, pointSize);
        const win = document.createElement('div');
        win.className = 'pw-window';
        win.setAttribute('role', 'dialog');
        win.setAttribute('aria-label', caption);
        win.dataset.handle = String(handle);
        win.dataset.template = String(templateId);
        win.hidden = true;
        win.style.font = font;
        win.style.zIndex = String(handle);  // a later window above an earlier one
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
        }
        const client = document.createElement('div');
        client.className = 'pw-client';
        client.style.width = `${width}px`;
        client.style.height = `${height}px`;
        win.append(client);
        const dlg = new PageDialog(handle, win, client, titleEl, owner, font, hasSystemMenu);
        dlg.defaultId = this.#page.ids.ok;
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

    addControl(dialog, c) {
        const dlg = this.dialog(dialog);
        const el = dlg !== null ? Windows.#element(c) : null;
        if (el === null) {
            return 0;
        }
        const handle = this.#records.length;
        el.dataset.control = String(c.id);
        el.dataset.handle = String(handle);
        if (c.name) {
            el.setAttribute('aria-label', c.name);
        }
        if (c.disabled && 'disabled' in el) {
            el.disabled = true;
        }
        if (!c.tabStop && (el.tagName === 'BUTTON' || el.tagName === 'INPUT')) {
            el.tabIndex = -1;
        }
        el.hidden = !c.visible;
        Object.assign(el.style, {
            left: `${c.x}px`, top: `${c.y}px`, width: `${c.width}px`, height: `${c.height}px`,
            zIndex: String(c.zIndex),
        });
        const control = new PageControl(handle, dialog, c.id, c.kind, el, c.tabStop);
        if (control.pushButton) {
            if (c.isDefault) {
                dlg.defaultId = c.id;
            }
            el.addEventListener('click', () => {
                if (!dlg.inputDisabled && this.get(handle) === control) {
                    this.#page.queue.post(this.#page.events.command, dialog, c.id, handle);
                }
            });
        }
        this.#records.push(control);
        dlg.controls.push(control);
        dlg.client.append(el);
        return handle;
    }

    static #element({kind, text, isDefault, multiLine, readOnly, wrap, align, icon}) {
        switch (kind) {
            case 'button': {
                const el = document.createElement('button');
                el.type = 'button';
                el.className = 'pw-button';
                el.classList.toggle('pw-multiline', multiLine);
                el.classList.toggle('pw-default', isDefault);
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
                const el = document.createElement('input');
                Object.assign(el, {type: 'text', className: 'pw-edit', autocomplete: 'off',
                                   spellcheck: false, value: text, readOnly});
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
        }
        this.#records[handle] = null;
        rec.el.remove();
        if (rec instanceof PageDialog) {
            const owner = this.dialog(rec.owner);
            if (owner !== null) {
                this.restoreFocus(owner);
            }
        }
    }

    show(handle, show) {
        const rec = this.get(handle);
        if (rec === null) {
            return;
        }
        rec.el.hidden = !show;
        if (show && rec instanceof PageDialog) {
            this.#page.running();
            const target = this.get(rec.pendingFocus);
            rec.pendingFocus = 0;
            target?.el.focus();
        }
    }

    enable(handle, enable) {
        const rec = this.get(handle);
        if (rec instanceof PageDialog) {
            // A disabled window takes no clicks and no keys, but goes on showing and ticking.
            rec.inputDisabled = !enable;
            rec.el.inert = !enable;
            if (enable) {
                this.restoreFocus(rec);
            } else {
                this.#page.menu.close();
            }
        } else if (rec !== null && 'disabled' in rec.el) {
            rec.el.disabled = !enable;
        }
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

    // The window's frame on the page's area, or its client area from 0,0, in whole CSS pixels.
    rect(handle, client) {
        const rec = this.get(handle);
        if (rec === null) {
            return {left: 0, top: 0, right: 0, bottom: 0};
        }
        // A window is measured before it is shown (to centre it): laid out, but not seen.
        const win = rec instanceof PageDialog ? rec.el : this.get(rec.dialog).el;
        const wasHidden = win.hidden;
        if (wasHidden) {
            win.style.visibility = 'hidden';
            win.hidden = false;
        }
        const origin = this.#page.desktop.getBoundingClientRect();
        const box = (client && rec instanceof PageDialog ? rec.client : rec.el)
            .getBoundingClientRect();
        if (wasHidden) {
            win.hidden = true;
            win.style.visibility = '';
        }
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

    text(handle) {
        return this.get(handle)?.text ?? '';
    }

    setText(handle, text) {
        const rec = this.get(handle);
        if (rec !== null) {
            rec.text = text;
        }
    }

    setFocus(handle) {
        const rec = this.get(handle);
        if (!(rec instanceof PageControl)) {
            return;
        }
        const dlg = this.dialog(rec.dialog);
        if (dlg !== null && dlg.el.hidden) {
            dlg.pendingFocus = handle;  // a hidden element takes no focus; it gets it when shown
            return;
        }
        rec.el.focus();
    }

    // The control with the keyboard focus, else its window, else 0.
    focus() {
        const el = document.activeElement;
        const handle = Number(el?.dataset?.handle ?? 0);
        if (this.get(handle) !== null) {
            return handle;
        }
        return this.dialogOf(el)?.handle ?? 0;
    }

    selectAll(handle) {
        const rec = this.get(handle);
        if (rec instanceof PageControl && rec.editable) {
            rec.el.select();
        }
    }

    // Each window remembers which of its controls had the focus last, to give it back when the
    // window is active again (after a box or the about box it owned has gone).
    focusMoved(target) {
        const dlg = this.dialogOf(target);
        const handle = Number(target?.dataset?.handle ?? 0);
        if (dlg !== null && this.get(handle) !== null) {
            dlg.lastFocus = handle;
        }
    }

    restoreFocus(dlg) {
        const el = document.activeElement;
        const lost = el === null || el === document.body || !el.isConnected ||
            this.dialogOf(el) === null;
        if (dlg.inputDisabled || dlg.el.hidden || !lost) {
            return;
        }
        const target = this.get(dlg.lastFocus);
        if (target instanceof PageControl) {
            target.el.focus();
        }
    }
}

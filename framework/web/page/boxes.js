// Message boxes: <dialog>s above the windows, with the application title as caption, an icon, the
// text and one button, placed where the program says and moved by their captions. Boxes are
// numbered on their own, apart from the windows' handles. A box is modal to its owner alone (the
// program disables the owner while it is open): a modeless window beside the owner goes on taking
// input, so the box is no modal <dialog> of the whole page.

class MessageBoxes {
    static #icons = {
        warning: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
            '<path d="M16 2 L31 29 H1 Z" fill="#f5c400" stroke="#000" stroke-width="1.2" ' +
            'stroke-linejoin="round"/><rect x="14.5" y="10" width="3" height="11" fill="#000"/>' +
            '<rect x="14.5" y="23" width="3" height="3" fill="#000"/></svg>',
        error: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
            '<circle cx="16" cy="16" r="14" fill="#d00000" stroke="#600" stroke-width="1"/>' +
            '<path d="M10 10 L22 22 M22 10 L10 22" stroke="#fff" stroke-width="3.5"/></svg>',
        information: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
            '<circle cx="16" cy="16" r="14" fill="#fff" stroke="#004ea8" stroke-width="2"/>' +
            '<rect x="14.5" y="13" width="3" height="11" fill="#004ea8"/>' +
            '<rect x="14.5" y="8" width="3" height="3" fill="#004ea8"/></svg>',
        question: '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
            '<circle cx="16" cy="16" r="14" fill="#fff" stroke="#004ea8" stroke-width="2"/>' +
            '<text x="16" y="23" font-size="18" text-anchor="middle" fill="#004ea8" ' +
            'font-family="sans-serif" font-weight="bold">?</text></svg>',
    };

    #page;
    #boxes = [null];  // box number -> open box; null once closed

    constructor(page) {
        this.#page = page;
    }

    get anyOpen() {
        return this.#boxes.some((box) => box !== null);
    }

    // `icon` names the box's icon: warning, error, information or question.
    open(owner, text, caption, icon) {
        const page = this.#page;
        const number = this.#boxes.length;
        const el = document.createElement('dialog');
        el.className = 'pw-box';
        el.setAttribute('role', 'alertdialog');
        el.dataset.box = String(number);
        el.dataset.icon = icon;
        el.dataset.owner = String(owner);
        el.style.font = page.windows.dialog(owner)?.font ?? page.font;
        const titleId = `pw-box-title-${number}`;
        const textId = `pw-box-text-${number}`;
        el.setAttribute('aria-labelledby', titleId);
        el.setAttribute('aria-describedby', textId);

        const bar = document.createElement('div');
        bar.className = 'pw-caption';
        const title = document.createElement('span');
        title.className = 'pw-title';
        title.id = titleId;
        title.textContent = caption;
        bar.append(title);

        const body = document.createElement('div');
        body.className = 'pw-box-body';
        const iconEl = document.createElement('span');
        iconEl.className = 'pw-box-icon';
        iconEl.innerHTML = MessageBoxes.#icons[icon];
        const p = document.createElement('p');
        p.className = 'pw-box-text';
        p.id = textId;
        p.textContent = text;
        body.append(iconEl, p);

        const buttons = document.createElement('div');
        buttons.className = 'pw-box-buttons';
        const ok = document.createElement('button');
        ok.type = 'button';
        ok.textContent = page.words.ok;
        buttons.append(ok);
        el.append(bar, body, buttons);

        const box = {number, el, owner, answered: false};
        this.#boxes.push(box);
        ok.addEventListener('click', () => this.#answer(box));
        el.addEventListener('cancel', (e) => {
            e.preventDefault();
            this.#answer(box);
        });
        page.menu.close();
        page.desktop.append(el);
        page.windows.raise(el);
        el.show();
        Windows.movable(el, bar);
        ok.focus();
        return number;
    }

    // The box's size as it lays out, for the program to place it by.
    size(number) {
        const el = this.#boxes[number]?.el;
        return {width: el?.offsetWidth ?? 0, height: el?.offsetHeight ?? 0};
    }

    // The box to a place on the page's area, as a window is moved.
    move(number, x, y) {
        const el = this.#boxes[number]?.el;
        if (el) {
            el.style.left = `${x}px`;
            el.style.top = `${y}px`;
        }
    }

    close(number) {
        const box = this.#boxes[number];
        if (!box) {
            return;
        }
        this.#boxes[number] = null;
        // Closing hands the focus back to where it was before the box; the program then moves
        // it where it wants (a refused field, with its text selected).
        box.el.close();
        box.el.remove();
    }

    // The open box that holds the element, or null.
    boxOf(element) {
        const el = element?.closest?.('dialog.pw-box') ?? null;
        return el !== null ? this.#boxes[Number(el.dataset.box)] ?? null : null;
    }

    // A key in an open box that its owner left to it: Enter and Escape answer it, Tab stays on
    // its one button (Space presses the button).
    key(e, box) {
        if (e.key === 'Escape' || e.key === 'Enter') {
            e.preventDefault();
            this.#answer(box);
        } else if (e.key === 'Tab') {
            e.preventDefault();
        }
    }

    #answer(box) {
        if (!box.answered) {
            box.answered = true;
            this.#page.queue.post(this.#page.events.boxAnswered, box.number);
        }
    }
}

// Help, inside the page: a window of its own that shows the help as the program hands it over (the
// document already read and written for the page), scrolled to the topic's anchor, at the frame
// the program chose. The user may move it by its caption and resize it; the program asks where it
// was when it opens it again.

class HelpPanel {
    #page;
    #panel = null;     // {el, frame, html, loaded, pending, history} once made
    #closedAt = null;  // its frame when it was last closed
    #lastOutside = null;  // the element that last had the focus outside the panel

    constructor(page) {
        this.#page = page;
        document.addEventListener('focusin', (e) => {
            if (this.#panel === null || !this.#panel.el.contains(e.target)) {
                this.#lastOutside = e.target;
            }
        }, true);
    }

    // Shows `html` at the topic whose anchor is named `anchor` (the top for ""), in `frame`
    // ({left, top, right, bottom} on the page), or where it stands when `frame` is null.
    show(html, anchor, frame) {
        if (typeof html !== 'string' || html.length === 0) {
            return false;
        }
        const panel = this.#panel ?? this.#make();
        const el = panel.el;
        if (panel.html !== html) {
            panel.html = html;
            panel.loaded = false;
            panel.frame.srcdoc = html;
        }
        if (frame !== null) {
            HelpPanel.#place(el, frame);
        }
        // Usable over an open message box too (it is then shown modal, above the box), as the
        // desktop's help viewer is.
        const overBox = this.#page.boxes.anyOpen;
        if (el.open && overBox !== el.matches(':modal')) {
            el.close();
        }
        if (!el.open) {
            // Above the windows and boxes open now; a box that comes later lies above it.
            this.#page.windows.raise(el);
            if (overBox) {
                el.showModal();
            } else {
                el.show();
            }
        }
        HelpPanel.#takeFocus(panel);
        el.dataset.topic = anchor;
        panel.pending = anchor;
        panel.history = [];  // asked for afresh, at its topic
        if (panel.loaded) {
            this.#scrollTo(anchor);
        }
        return true;
    }

    // Where the panel is, open or when last closed; null before it was first shown.
    frame() {
        const panel = this.#panel;
        if (panel !== null && panel.el.open) {
            return {open: true, frame: HelpPanel.#frameOf(panel.el)};
        }
        return this.#closedAt === null ? null : {open: false, frame: this.#closedAt};
    }

    #make() {
        const words = this.#page.words;
        const el = document.createElement('dialog');
        el.className = 'pw-help';
        el.setAttribute('aria-label', words.help);
        const bar = document.createElement('div');
        bar.className = 'pw-caption';
        const title = document.createElement('span');
        title.className = 'pw-title';
        title.textContent = words.help;
        const close = document.createElement('button');
        close.type = 'button';
        close.className = 'pw-close';
        close.setAttribute('aria-label', words.close + words.help);
        close.textContent = '×';
        close.addEventListener('click', () => this.#close());
        bar.append(title, close);
        const frame = document.createElement('iframe');
        frame.className = 'pw-help-frame';
        frame.setAttribute('title', words.help);
        el.append(bar, frame);
        // Escape closes it; the program's keys for it go back along the links followed, as in
        // the desktop's help viewers.
        const keys = (e) => {
            if (e.key === 'Escape') {
                this.#close();
            } else if (this.#page.keys.isHelpBack(e)) {
                const y = this.#panel.history.pop();
                if (y !== undefined) {
                    frame.contentWindow?.scrollTo(0, y);
                }
            } else {
                return;
            }
            e.preventDefault();
            e.stopPropagation();
        };
        el.addEventListener('keydown', keys);
        // Escape on a modal panel: closed as any other way, its frame kept.
        el.addEventListener('cancel', (e) => {
            e.preventDefault();
            this.#close();
        });
        Windows.movable(el, bar);
        el.addEventListener('pointerdown', () => this.#page.windows.bringToFront(el), true);
        this.#page.desktop.append(el);
        const panel = {el, frame, html: '', loaded: false, pending: null, history: []};
        this.#panel = panel;
        frame.addEventListener('load', () => {
            const d = frame.contentDocument;
            if (d === null || d.URL !== 'about:srcdoc') {
                return;
            }
            panel.loaded = true;
            if (d.title) {
                title.textContent = d.title;
                el.setAttribute('aria-label', d.title);
            }
            d.addEventListener('keydown', keys);
            d.addEventListener('pointerdown', () => this.#page.windows.bringToFront(el));
            // A link inside the help moves within it: the document's address is the page's, so
            // the browser would take "#name" for a place in the page itself.
            d.addEventListener('click', (e) => {
                const link = e.target.closest('a[href^="#"]');
                if (link !== null) {
                    e.preventDefault();
                    panel.history.push(frame.contentWindow.scrollY);
                    this.#scrollTo(link.getAttribute('href').slice(1));
                }
            });
            this.#scrollTo(panel.pending);
        });
        return panel;
    }

    // Closed with the program, as a help window of its own goes with the program that opened it.
    close() {
        this.#close();
    }

    #close() {
        const panel = this.#panel;
        if (panel === null || !panel.el.open) {
            return;
        }
        this.#closedAt = HelpPanel.#frameOf(panel.el);
        const active = document.activeElement;
        const hadFocus = active === null || active === document.body || panel.el.contains(active);
        // Back where the user was before coming to the help, not where it first opened (where
        // the browser puts the focus back as it closes the dialog).
        const back = this.#lastOutside;
        panel.el.close();
        if (hadFocus && back !== null && back.isConnected) {
            back.focus({preventScroll: true});
        }
    }

    // The panel takes the keys when it opens, as a help window that comes to the front does:
    // the arrows scroll it and Escape closes it.
    static #takeFocus(panel) {
        if (panel.el.open && document.activeElement !== panel.frame) {
            panel.frame.focus({preventScroll: true});
        }
    }

    #scrollTo(anchor) {
        const panel = this.#panel;
        const d = panel.frame.contentDocument;
        if (!d) {
            return;
        }
        const target = anchor ? d.getElementsByName(anchor)[0] ?? d.getElementById(anchor) : null;
        if (target) {
            target.scrollIntoView({block: 'start'});
        } else {
            panel.frame.contentWindow.scrollTo(0, 0);
        }
    }

    static #place(el, r) {
        Object.assign(el.style, {left: `${r.left}px`, top: `${r.top}px`,
                                 width: `${r.right - r.left}px`, height: `${r.bottom - r.top}px`});
    }

    static #frameOf(el) {
        const box = el.getBoundingClientRect();
        const left = Math.round(box.left);
        const top = Math.round(box.top);
        return {left, top, right: left + Math.round(box.width),
                bottom: top + Math.round(box.height)};
    }
}

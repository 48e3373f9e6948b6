// Help, inside the page: the help document travels in the page and is shown in a window of its
// own beside the program's, scrolled to the topic's anchor.

class HelpPanel {
    #page;
    #panel = null;  // {el, frame, title, loaded, pending} once made

    constructor(page) {
        this.#page = page;
    }

    // Shows the help at the topic whose anchor is named `anchor`. False when the page has no help.
    show(anchor) {
        const doc = this.#page.helpDocument;
        if (typeof doc !== 'string' || doc.length === 0) {
            return false;
        }
        const panel = this.#panel ?? this.#make(doc);
        // Usable over an open message box too (it is then shown modal, above the box), as the
        // desktop's help viewer is.
        const overBox = this.#page.boxes.anyOpen;
        if (panel.el.open && overBox !== panel.el.matches(':modal')) {
            panel.el.close();
        }
        if (!panel.el.open) {
            // Above the windows and boxes open now; a box that comes later lies above it.
            this.#page.windows.raise(panel.el);
            if (overBox) {
                panel.el.showModal();
            } else {
                panel.el.show();
            }
        }
        panel.el.dataset.topic = anchor;
        panel.pending = anchor;
        if (panel.loaded) {
            this.#scrollTo(anchor);
        }
        return true;
    }

    #make(doc) {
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
        close.addEventListener('click', () => el.close());
        bar.append(title, close);
        const frame = document.createElement('iframe');
        frame.className = 'pw-help-frame';
        frame.setAttribute('title', words.help);
        el.append(bar, frame);
        el.addEventListener('keydown', (e) => {
            if (e.key === 'Escape') {
                e.preventDefault();
                el.close();
            }
        });
        this.#page.desktop.append(el);
        const panel = {el, frame, title, loaded: false, pending: null};
        this.#panel = panel;
        frame.addEventListener('load', () => {
            panel.loaded = true;
            const d = frame.contentDocument;
            if (d?.title) {
                title.textContent = d.title;
                el.setAttribute('aria-label', d.title);
            }
            this.#scrollTo(panel.pending);
        });
        frame.srcdoc = doc;
        return panel;
    }

    #scrollTo(anchor) {
        const d = this.#panel.frame.contentDocument;
        if (!d || !anchor) {
            return;
        }
        const target = d.getElementsByName(anchor)[0] ?? d.getElementById(anchor);
        if (target) {
            target.scrollIntoView({block: 'start'});
        } else {
            this.#panel.frame.contentWindow.scrollTo(0, 0);
        }
    }
}

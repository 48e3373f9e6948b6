// The window's context menu: the entries the program adds to its system menu on the desktop,
// offered where a reader of the page looks for a window's own menu (a right click on it).

class ContextMenu {
    #page;
    #open = null;  // {el, items, returnFocus} while the menu is open

    constructor(page) {
        this.#page = page;
    }

    // An entry's text as the desktop writes it: "&A" marks the access key A, "&&" is a plain "&".
    static parse(text) {
        let before = '';
        let key = '';
        let after = '';
        for (let i = 0; i < text.length; ++i) {
            let c = text[i];
            if (c === '&' && i + 1 < text.length) {
                c = text[++i];
                if (c !== '&' && key === '') {
                    key = c;
                    continue;
                }
            }
            if (key === '') {
                before += c;
            } else {
                after += c;
            }
        }
        return {before, key, after};
    }

    contains(el) {
        return this.#open !== null && this.#open.el.contains(el);
    }

    open(dlg, x, y) {
        this.close();
        const page = this.#page;
        const el = document.createElement('div');
        el.className = 'pw-menu';
        el.setAttribute('role', 'menu');
        el.style.font = dlg.font;
        const items = dlg.menuItems.map(({id, text}) => {
            const {before, key, after} = ContextMenu.parse(text);
            const b = document.createElement('button');
            b.type = 'button';
            b.setAttribute('role', 'menuitem');
            b.tabIndex = -1;
            b.dataset.command = String(id);
            if (key !== '') {
                const u = document.createElement('u');
                u.textContent = key;
                b.append(before, u, after);
                b.setAttribute('aria-keyshortcuts', key);
            } else {
                b.textContent = before;
            }
            b.addEventListener('click', () => {
                this.close();
                if (page.windows.get(dlg.handle) === dlg) {
                    page.queue.post(page.events.sysCommand, dlg.handle, id);
                }
            });
            el.append(b);
            return {button: b, key: key.toLowerCase()};
        });
        page.desktop.append(el);
        el.style.left = `${Math.max(0, Math.min(x, window.innerWidth - el.offsetWidth))}px`;
        el.style.top = `${Math.max(0, Math.min(y, window.innerHeight - el.offsetHeight))}px`;
        this.#open = {el, items, returnFocus: document.activeElement};
        items[0]?.button.focus();
    }

    close() {
        if (this.#open === null) {
            return;
        }
        const {el, returnFocus} = this.#open;
        this.#open = null;
        el.remove();
        if (returnFocus?.isConnected) {
            returnFocus.focus();
        }
    }

    // A key while the menu is open: Escape closes it, the arrows move through it, an entry's
    // access key chooses it (or, when several entries share it, moves to the next of them).
    key(e) {
        const {items} = this.#open;
        const at = items.findIndex((item) => item.button === document.activeElement);
        if (e.key === 'Escape') {
            e.preventDefault();
            this.close();
        } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            e.preventDefault();
            const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
            items[(at + step) % items.length].button.focus();
        } else if (e.key === 'Tab') {
            e.preventDefault();
        } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
            const key = e.key.toLowerCase();
            const matching = items.filter((item) => item.key === key);
            if (matching.length === 1) {
                e.preventDefault();
                matching[0].button.click();
            } else if (matching.length > 1) {
                e.preventDefault();
                const next = matching.find((item) => items.indexOf(item) > at) ?? matching[0];
                next.button.focus();
            }
        }
    }
}

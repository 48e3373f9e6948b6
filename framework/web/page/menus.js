// The window's context menu: the entries the program adds to its system menu on the desktop,
// offered where a reader of the page looks for a window's own menu (a right click on it).

class ContextMenu {
    #page;
    #open = null;  // {el, items, returnFocus} while the menu is open

    constructor(page) {
        this.#page = page;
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
            const b = document.createElement('button');
            b.type = 'button';
            b.setAttribute('role', 'menuitem');
            b.tabIndex = -1;
            // "&A" marks an access key on the desktop; "&&" is a plain "&".
            b.textContent = text.replace(/&(&?)/g, '$1');
            b.addEventListener('click', () => {
                this.close();
                if (page.windows.get(dlg.handle) === dlg) {
                    page.queue.post(page.events.sysCommand, dlg.handle, id);
                }
            });
            el.append(b);
            return {button: b};
        });
        document.body.append(el);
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

    // A key while the menu is open: Escape closes it, the arrows move through it.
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
        }
    }
}

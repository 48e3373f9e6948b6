// The page side of the web window system: every window and control of a template is an element
// of the page, and everything the user does becomes an event in one queue that the program's
// modal loops take from, one at a time, as a classic message loop does. A handler only queues its
// event and, when the program is waiting for one, resumes that wait: the program then takes the
// event from the queue in its own loop, so a click that comes while a message box is open cannot
// run a command inside another.
//
// Handles: windows and controls share one space of small positive numbers; message boxes have
// their own. Events are arrays [kind, handle, a, b].

/* global Module, HEAPU8, HEAP32, _malloc */

var PelnaroDom = (function () {
    'use strict';

    var EV_COMMAND = 1;    // [1, dialog, control number, control handle]
    var EV_SYSCOMMAND = 2; // [2, dialog, command]
    var EV_TIMER = 3;      // [3, dialog, timer id]
    var EV_HELP = 4;       // [4, dialog, 1 when asked from a message box of that dialog]
    var EV_BOX_OK = 5;     // [5, box]

    var WS_TABSTOP = 0x00010000;
    var WS_DISABLED = 0x08000000;
    var WS_CAPTION = 0x00C00000;
    var WS_SYSMENU = 0x00080000;
    var BS_TYPEMASK = 0x0F;
    var BS_DEFPUSHBUTTON = 0x01;
    var BS_GROUPBOX = 0x07;
    var BS_MULTILINE = 0x2000;
    var SS_TYPEMASK = 0x1F;
    var SS_ICON = 0x03;
    var ES_CENTER = 0x01;
    var ES_RIGHT = 0x02;
    var ES_READONLY = 0x0800;
    var MB_ICONMASK = 0xF0;
    var MB_ICONERROR = 0x10;
    var MB_ICONQUESTION = 0x20;
    var MB_ICONINFORMATION = 0x40;
    var IDCANCEL = 2;

    // The template's face first, then the same Song face under its Latin names, then the Song,
    // Ming and other CJK faces a Linux desktop ships, so no Chinese text is drawn as empty boxes.
    var FALLBACK_FACES = ['SimSun', 'NSimSun', 'AR PL UMing CN', 'AR PL SungtiL GB',
        'Noto Serif CJK SC', 'Source Han Serif SC', 'Noto Sans CJK SC', 'WenQuanYi Zen Hei',
        'WenQuanYi Micro Hei', 'Droid Sans Fallback'];

    var records = [null];  // handle -> window or control record; null once destroyed
    var boxes = [null];    // box number -> open message box record
    var queue = [];
    var wake = null;
    var timers = {};       // "handle:id" -> {interval, waiting}
    var menu = null;       // the open context menu, if any
    var helpPanel = null;
    var ended = false;

    function post(event) {
        queue.push(event);
        if (wake !== null) {
            var w = wake;
            wake = null;
            w();
        }
    }

    function desktop() {
        return document.getElementById('pelnaro-desktop') || document.body;
    }

    function fontFamily(face) {
        var faces = face ? [face].concat(FALLBACK_FACES) : FALLBACK_FACES.slice();
        return faces.map(function (f) { return '"' + f.replace(/["\\]/g, '') + '"'; })
            .join(', ') + ', serif';
    }

    // Dialog units of the font: a quarter of the average width of the 52 Latin letters and an
    // eighth of the character height, both in whole CSS pixels, as the classic system rounds them.
    function dialogUnits(cssFont) {
        var ctx = document.createElement('canvas').getContext('2d');
        ctx.font = cssFont;
        var m = ctx.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
        var letters = Math.round(m.width);
        var height = Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
        return {baseX: Math.floor((Math.floor(letters / 26) + 1) / 2), baseY: height};
    }

    // Rounds like the classic MulDiv: halves away from zero.
    function mulDiv(value, num, den) {
        var p = value * num;
        var r = Math.floor((Math.abs(p) + Math.floor(den / 2)) / den);
        return p < 0 ? -r : r;
    }

    function record(handle) {
        return handle > 0 && handle < records.length ? records[handle] : null;
    }

    function dialogOf(element) {
        var win = element && element.closest ? element.closest('.pw-window') : null;
        if (win === null) {
            return null;
        }
        var rec = record(Number(win.dataset.handle));
        return rec !== null && rec.kind === 'dialog' ? rec : null;
    }

    function isPlainKey(e) {
        return !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey;
    }

    // --- Keys and clicks --------------------------------------------------------------------

    function tabStops(dlg) {
        return dlg.controls.filter(function (c) {
            return (c.style & WS_TABSTOP) !== 0 && !c.el.disabled;
        });
    }

    function moveFocus(dlg, from, backwards) {
        var stops = tabStops(dlg);
        if (stops.length === 0) {
            return;
        }
        var at = -1;
        for (var i = 0; i < stops.length; ++i) {
            if (stops[i].el === from || stops[i].el.contains(from)) {
                at = i;
            }
        }
        var next = at < 0 ? (backwards ? stops.length - 1 : 0)
            : (at + (backwards ? stops.length - 1 : 1)) % stops.length;
        stops[next].el.focus();
        if (stops[next].el.tagName === 'INPUT' && stops[next].el.type === 'text') {
            stops[next].el.select();
        }
    }

    function onKeyDown(e) {
        // A key that ends an input method's composition (Enter choosing the characters) belongs
        // to the input method: it must not also press the window's default button.
        if (e.isComposing || e.keyCode === 229) {
            return;
        }
        var target = e.target;
        if (menu !== null && menu.el.contains(target)) {
            return menuKey(e);
        }
        var boxEl = target && target.closest ? target.closest('dialog.pw-box') : null;
        if (boxEl !== null) {
            var box = boxes[Number(boxEl.dataset.box)];
            if (box === null || box === undefined) {
                return;
            }
            if (e.key === 'F1' && isPlainKey(e)) {
                e.preventDefault();
                post([EV_HELP, box.owner, 1, 0]);
            } else if (e.key === 'Escape' || e.key === 'Enter') {
                e.preventDefault();
                answerBox(box);
            } else if (e.key === 'Tab') {
                e.preventDefault();  // the one button keeps the focus
            }
            return;
        }
        var dlg = dialogOf(target);
        if (dlg === null || dlg.inputDisabled) {
            return;
        }
        var chords = e.ctrlKey || e.altKey || e.metaKey;
        switch (e.key) {
            case 'F1':
                e.preventDefault();
                if (isPlainKey(e)) {
                    post([EV_HELP, dlg.handle, 0, 0]);
                }
                break;
            case 'Enter':
                if (chords) {
                    return;
                }
                e.preventDefault();
                pressEnter(dlg, target);
                break;
            case 'Escape':
                if (chords) {
                    return;
                }
                e.preventDefault();
                post([EV_COMMAND, dlg.handle, IDCANCEL, controlHandle(dlg, IDCANCEL)]);
                break;
            case 'Tab':
                if (chords) {
                    return;
                }
                e.preventDefault();
                moveFocus(dlg, target, e.shiftKey);
                break;
            default:
                break;
        }
    }

    function controlHandle(dlg, id) {
        for (var i = 0; i < dlg.controls.length; ++i) {
            if (dlg.controls[i].id === id) {
                return dlg.controls[i].handle;
            }
        }
        return 0;
    }

    // A push button with the focus is the default one while it has it; otherwise the template's.
    function pressEnter(dlg, target) {
        for (var i = 0; i < dlg.controls.length; ++i) {
            var c = dlg.controls[i];
            if (c.pushButton && c.el === target) {
                post([EV_COMMAND, dlg.handle, c.id, c.handle]);
                return;
            }
        }
        var def = null;
        for (var j = 0; j < dlg.controls.length; ++j) {
            if (dlg.controls[j].id === dlg.defaultId) {
                def = dlg.controls[j];
                break;
            }
        }
        if (def === null || !def.el.disabled) {
            post([EV_COMMAND, dlg.handle, dlg.defaultId, def !== null ? def.handle : 0]);
        }
    }

    function onMouseDown(e) {
        if (menu !== null && !menu.el.contains(e.target)) {
            closeMenu();
        }
        // A click on a window's background leaves the focus where it was, as in a dialog.
        var dlg = dialogOf(e.target);
        if (dlg !== null && e.target.closest('input, button, .pw-help') === null) {
            e.preventDefault();
        }
    }

    function onContextMenu(e) {
        var dlg = dialogOf(e.target);
        if (dlg === null || e.target.closest('input') !== null) {
            return;
        }
        e.preventDefault();
        if (dlg.inputDisabled || !dlg.hasSystemMenu || dlg.menuItems.length === 0) {
            return;
        }
        openMenu(dlg, e.clientX, e.clientY);
    }

    // --- The window's context menu: the program's system-menu entries --------------------------

    function openMenu(dlg, x, y) {
        closeMenu();
        var el = document.createElement('div');
        el.className = 'pw-menu';
        el.setAttribute('role', 'menu');
        el.style.font = dlg.font;
        dlg.menuItems.forEach(function (item) {
            var b = document.createElement('button');
            b.type = 'button';
            b.setAttribute('role', 'menuitem');
            b.tabIndex = -1;
            b.textContent = item.text;
            b.addEventListener('click', function () {
                closeMenu();
                if (record(dlg.handle) === dlg) {
                    post([EV_SYSCOMMAND, dlg.handle, item.id, 0]);
                }
            });
            el.appendChild(b);
        });
        document.body.appendChild(el);
        var w = el.offsetWidth;
        var h = el.offsetHeight;
        el.style.left = Math.max(0, Math.min(x, window.innerWidth - w)) + 'px';
        el.style.top = Math.max(0, Math.min(y, window.innerHeight - h)) + 'px';
        menu = {el: el, returnFocus: document.activeElement};
        el.firstChild.focus();
    }

    function closeMenu() {
        if (menu === null) {
            return;
        }
        var m = menu;
        menu = null;
        m.el.remove();
        if (m.returnFocus && m.returnFocus.isConnected) {
            m.returnFocus.focus();
        }
    }

    function menuKey(e) {
        var items = Array.prototype.slice.call(menu.el.children);
        var at = items.indexOf(document.activeElement);
        if (e.key === 'Escape') {
            e.preventDefault();
            closeMenu();
        } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            e.preventDefault();
            var step = e.key === 'ArrowDown' ? 1 : items.length - 1;
            items[(at + step) % items.length].focus();
        } else if (e.key === 'Tab') {
            e.preventDefault();
        }
    }

    // --- Message boxes ------------------------------------------------------------------------

    var WARNING_ICON = '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
        '<path d="M16 2 L31 29 H1 Z" fill="#f5c400" stroke="#000" stroke-width="1.2" ' +
        'stroke-linejoin="round"/><rect x="14.5" y="10" width="3" height="11" fill="#000"/>' +
        '<rect x="14.5" y="23" width="3" height="3" fill="#000"/></svg>';
    var ERROR_ICON = '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
        '<circle cx="16" cy="16" r="14" fill="#d00000" stroke="#600" stroke-width="1"/>' +
        '<path d="M10 10 L22 22 M22 10 L10 22" stroke="#fff" stroke-width="3.5"/></svg>';
    var INFO_ICON = '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
        '<circle cx="16" cy="16" r="14" fill="#fff" stroke="#004ea8" stroke-width="2"/>' +
        '<rect x="14.5" y="13" width="3" height="11" fill="#004ea8"/>' +
        '<rect x="14.5" y="8" width="3" height="3" fill="#004ea8"/></svg>';
    var QUESTION_ICON = '<svg viewBox="0 0 32 32" width="32" height="32" aria-hidden="true">' +
        '<circle cx="16" cy="16" r="14" fill="#fff" stroke="#004ea8" stroke-width="2"/>' +
        '<text x="16" y="23" font-size="18" text-anchor="middle" fill="#004ea8" ' +
        'font-family="sans-serif" font-weight="bold">?</text></svg>';

    function iconFor(type) {
        switch (type & MB_ICONMASK) {
            case MB_ICONERROR: return ERROR_ICON;
            case MB_ICONQUESTION: return QUESTION_ICON;
            case MB_ICONINFORMATION: return INFO_ICON;
            default: return WARNING_ICON;
        }
    }

    function answerBox(box) {
        if (!box.answered) {
            box.answered = true;
            post([EV_BOX_OK, box.number, 0, 0]);
        }
    }

    function openBox(owner, text, caption, type) {
        var ownerRec = record(owner);
        var el = document.createElement('dialog');
        el.className = 'pw-box';
        el.setAttribute('role', 'alertdialog');
        var number = boxes.length;
        el.dataset.box = String(number);
        el.style.font = ownerRec !== null && ownerRec.kind === 'dialog' ? ownerRec.font
            : '9pt ' + fontFamily('宋体');
        var titleId = 'pw-box-title-' + number;
        var textId = 'pw-box-text-' + number;
        el.setAttribute('aria-labelledby', titleId);
        el.setAttribute('aria-describedby', textId);
        var bar = document.createElement('div');
        bar.className = 'pw-caption';
        var title = document.createElement('span');
        title.className = 'pw-title';
        title.id = titleId;
        title.textContent = caption;
        bar.appendChild(title);
        var body = document.createElement('div');
        body.className = 'pw-box-body';
        var icon = document.createElement('span');
        icon.className = 'pw-box-icon';
        icon.innerHTML = iconFor(type);
        var p = document.createElement('p');
        p.className = 'pw-box-text';
        p.id = textId;
        p.textContent = text;
        body.appendChild(icon);
        body.appendChild(p);
        var buttons = document.createElement('div');
        buttons.className = 'pw-box-buttons';
        var ok = document.createElement('button');
        ok.type = 'button';
        ok.textContent = '确定';
        buttons.appendChild(ok);
        el.appendChild(bar);
        el.appendChild(body);
        el.appendChild(buttons);
        var box = {number: number, el: el, owner: owner, answered: false};
        boxes.push(box);
        ok.addEventListener('click', function () { answerBox(box); });
        el.addEventListener('cancel', function (e) {
            e.preventDefault();
            answerBox(box);
        });
        closeMenu();
        desktop().appendChild(el);
        el.showModal();
        ok.focus();
        return number;
    }

    function closeBox(number) {
        var box = boxes[number];
        if (!box) {
            return;
        }
        boxes[number] = null;
        // Closing hands the focus back to where it was before the box; the program then moves
        // it where it wants (a refused field, with its text selected).
        box.el.close();
        box.el.remove();
    }

    // --- Help, inside the page ------------------------------------------------------------------

    function showHelp(owner, context) {
        var doc = Module.pelnaroHelpDocument;
        if (typeof doc !== 'string' || doc.length === 0) {
            return 0;
        }
        var anchor = '0x' + (context >>> 0).toString(16);
        if (helpPanel === null) {
            // A window of its own beside the program's: usable over an open message box too (it is
            // then shown modal, above the box), as the desktop's help viewer is.
            var panel = document.createElement('dialog');
            panel.className = 'pw-help';
            panel.setAttribute('aria-label', '帮助');
            var bar = document.createElement('div');
            bar.className = 'pw-caption';
            var title = document.createElement('span');
            title.className = 'pw-title';
            title.textContent = '帮助';
            var close = document.createElement('button');
            close.type = 'button';
            close.className = 'pw-close';
            close.setAttribute('aria-label', '关闭帮助');
            close.textContent = '×';
            close.addEventListener('click', function () {
                panel.close();
            });
            bar.appendChild(title);
            bar.appendChild(close);
            var frame = document.createElement('iframe');
            frame.className = 'pw-help-frame';
            frame.setAttribute('title', '帮助');
            panel.appendChild(bar);
            panel.appendChild(frame);
            panel.addEventListener('keydown', function (e) {
                if (e.key === 'Escape') {
                    e.preventDefault();
                    panel.close();
                }
            });
            desktop().appendChild(panel);
            helpPanel = {el: panel, frame: frame, title: title, loaded: false, pending: null};
            frame.addEventListener('load', function () {
                helpPanel.loaded = true;
                var d = frame.contentDocument;
                if (d && d.title) {
                    helpPanel.title.textContent = d.title;
                    panel.setAttribute('aria-label', d.title);
                }
                scrollHelpTo(helpPanel.pending);
            });
            frame.srcdoc = doc;
        }
        var el = helpPanel.el;
        var overBox = boxes.some(function (b) { return b !== null; });
        if (el.open && overBox !== el.matches(':modal')) {
            el.close();
        }
        if (!el.open) {
            if (overBox) {
                el.showModal();
            } else {
                el.show();
            }
        }
        helpPanel.el.dataset.topic = anchor;
        helpPanel.pending = anchor;
        if (helpPanel.loaded) {
            scrollHelpTo(anchor);
        }
        return 1;
    }

    function scrollHelpTo(anchor) {
        var d = helpPanel.frame.contentDocument;
        if (!d || !anchor) {
            return;
        }
        var target = d.getElementsByName(anchor)[0] || d.getElementById(anchor);
        if (target) {
            target.scrollIntoView({block: 'start'});
        } else {
            helpPanel.frame.contentWindow.scrollTo(0, 0);
        }
    }

    // --- Strings between the program and the page ----------------------------------------------

    var utf8Decoder = new TextDecoder('utf-8');
    function readUtf8(ptr, len) {
        return utf8Decoder.decode(HEAPU8.subarray(ptr, ptr + len));
    }

    // A new buffer with the text as UTF-8, at most maxBytes of it (cut at a byte, as a classic
    // window text is); its length goes to *lenOut. The program frees it.
    function writeUtf8(text, maxBytes, lenOut) {
        var bytes = new TextEncoder().encode(text);
        if (bytes.length > maxBytes) {
            bytes = bytes.subarray(0, maxBytes);
        }
        var ptr = _malloc(bytes.length + 1);
        if (ptr === 0) {
            HEAP32[lenOut >> 2] = 0;
            return 0;
        }
        HEAPU8.set(bytes, ptr);
        HEAPU8[ptr + bytes.length] = 0;
        HEAP32[lenOut >> 2] = bytes.length;
        return ptr;
    }

    // --- Windows and controls -----------------------------------------------------------------

    function createDialog(tmplId, style, cx, cy, caption, face, pointSize, owner) {
        var font = (pointSize > 0 ? pointSize : 9) + 'pt ' + fontFamily(face);
        var units = dialogUnits(font);
        var handle = records.length;
        var win = document.createElement('div');
        win.className = 'pw-window';
        win.setAttribute('role', 'dialog');
        win.setAttribute('aria-label', caption);
        win.dataset.handle = String(handle);
        win.dataset.template = String(tmplId);
        win.hidden = true;
        win.style.font = font;
        win.style.zIndex = String(handle);  // a later window above an earlier one
        var rec = {
            kind: 'dialog', handle: handle, el: win, client: null, owner: owner, units: units,
            font: font, controls: [], defaultId: 1, inputDisabled: false, pendingFocus: null,
            hasSystemMenu: (style & WS_SYSMENU) !== 0, menuItems: [], titleEl: null, lastFocus: 0
        };
        if ((style & WS_CAPTION) === WS_CAPTION) {
            var bar = document.createElement('div');
            bar.className = 'pw-caption';
            var title = document.createElement('span');
            title.className = 'pw-title';
            title.textContent = caption;
            bar.appendChild(title);
            rec.titleEl = title;
            if (rec.hasSystemMenu) {
                var close = document.createElement('button');
                close.type = 'button';
                close.className = 'pw-close';
                close.tabIndex = -1;
                close.setAttribute('aria-label', '关闭');
                close.textContent = '×';
                close.addEventListener('click', function () {
                    if (!rec.inputDisabled) {
                        post([EV_SYSCOMMAND, handle, 0xF060, 0]);  // SC_CLOSE
                    }
                });
                bar.appendChild(close);
            }
            win.appendChild(bar);
        }
        var client = document.createElement('div');
        client.className = 'pw-client';
        client.style.width = mulDiv(cx, units.baseX, 4) + 'px';
        client.style.height = mulDiv(cy, units.baseY, 8) + 'px';
        win.appendChild(client);
        rec.client = client;
        records.push(rec);
        desktop().appendChild(win);
        return handle;
    }

    function addControl(dialog, id, cls, style, x, y, cx, cy, text, accName, zIndex, iconUrl) {
        var dlg = record(dialog);
        if (dlg === null || dlg.kind !== 'dialog') {
            return 0;
        }
        var kind = cls.toLowerCase();
        var el = null;
        var pushButton = false;
        if (kind === 'button') {
            var type = style & BS_TYPEMASK;
            if (type === 0 || type === BS_DEFPUSHBUTTON) {
                el = document.createElement('button');
                el.type = 'button';
                el.className = 'pw-button' + ((style & BS_MULTILINE) !== 0 ? ' pw-multiline' : '');
                el.textContent = text;
                pushButton = true;
                if (type === BS_DEFPUSHBUTTON) {
                    dlg.defaultId = id;
                    el.classList.add('pw-default');
                }
            } else if (type === BS_GROUPBOX) {
                el = document.createElement('fieldset');
                el.className = 'pw-group';
                var legend = document.createElement('legend');
                legend.textContent = text;
                el.appendChild(legend);
            }
        } else if (kind === 'edit') {
            el = document.createElement('input');
            el.type = 'text';
            el.className = 'pw-edit';
            el.autocomplete = 'off';
            el.spellcheck = false;
            el.value = text;
            el.readOnly = (style & ES_READONLY) !== 0;
            var align = style & 0x03;
            el.style.textAlign = align === ES_CENTER ? 'center' : align === ES_RIGHT ? 'right' : 'left';
        } else if (kind === 'static') {
            if ((style & SS_TYPEMASK) === SS_ICON) {
                el = document.createElement('img');
                el.className = 'pw-icon';
                el.alt = '';
                if (iconUrl) {
                    el.src = iconUrl;
                }
            } else {
                el = document.createElement('div');
                el.className = 'pw-static';
                el.textContent = text;
            }
        } else if (kind === 'sysdatetimepick32') {
            // Today in the reader's own short date format; the program never reads or sets it.
            el = document.createElement('input');
            el.type = 'date';
            el.className = 'pw-date';
            var now = new Date();
            var pad = function (n) { return (n < 10 ? '0' : '') + n; };
            el.value = now.getFullYear() + '-' + pad(now.getMonth() + 1) + '-' + pad(now.getDate());
        }
        if (el === null) {
            return 0;
        }
        var handle = records.length;
        el.dataset.control = String(id);
        el.dataset.handle = String(handle);
        if (accName) {
            el.setAttribute('aria-label', accName);
        }
        if ((style & WS_DISABLED) !== 0 && 'disabled' in el) {
            el.disabled = true;
        }
        if ((style & WS_TABSTOP) === 0 && (el.tagName === 'BUTTON' || el.tagName === 'INPUT')) {
            el.tabIndex = -1;
        }
        var u = dlg.units;
        el.style.left = mulDiv(x, u.baseX, 4) + 'px';
        el.style.top = mulDiv(y, u.baseY, 8) + 'px';
        el.style.width = mulDiv(cx, u.baseX, 4) + 'px';
        el.style.height = mulDiv(cy, u.baseY, 8) + 'px';
        el.style.zIndex = String(zIndex);
        var rec = {kind: 'control', handle: handle, el: el, dialog: dialog, id: id, style: style,
            pushButton: pushButton};
        if (pushButton) {
            el.addEventListener('click', function () {
                if (!dlg.inputDisabled && record(handle) === rec) {
                    post([EV_COMMAND, dialog, id, handle]);
                }
            });
        }
        records.push(rec);
        dlg.controls.push(rec);
        dlg.client.appendChild(el);
        return handle;
    }

    function destroyWindow(handle) {
        var rec = record(handle);
        if (rec === null) {
            return;
        }
        if (rec.kind === 'dialog') {
            for (var i = 1; i < records.length; ++i) {
                var other = records[i];
                if (other !== null && other.kind === 'dialog' && other.owner === handle) {
                    destroyWindow(i);
                }
            }
            rec.controls.forEach(function (c) {
                records[c.handle] = null;
                if (c.el.tagName === 'IMG' && c.el.src.startsWith('blob:')) {
                    URL.revokeObjectURL(c.el.src);  // an icon's picture goes with its window
                }
            });
            Object.keys(timers).forEach(function (key) {
                if (key.split(':')[0] === String(handle)) {
                    clearInterval(timers[key].interval);
                    delete timers[key];
                }
            });
            if (menu !== null) {
                closeMenu();
            }
        } else {
            var dlg = record(rec.dialog);
            if (dlg !== null) {
                dlg.controls = dlg.controls.filter(function (c) { return c !== rec; });
            }
        }
        records[handle] = null;
        rec.el.remove();
        if (rec.kind === 'dialog') {
            var owner = record(rec.owner);
            if (owner !== null && owner.kind === 'dialog') {
                restoreFocus(owner);
            }
        }
    }

    function showWindow(handle, show) {
        var rec = record(handle);
        if (rec === null) {
            return;
        }
        rec.el.hidden = !show;
        if (show && rec.kind === 'dialog') {
            // Tests and the start-up measurement look for this: a window is up and takes input.
            if (document.documentElement.dataset.pelnaro !== 'running') {
                document.documentElement.dataset.pelnaro = 'running';
                window.pelnaroRunningAt = performance.now();  // from the start of navigation
            }
            var target = rec.pendingFocus;
            rec.pendingFocus = null;
            if (target !== null && record(target) !== null) {
                record(target).el.focus();
            }
        }
    }

    function enableWindow(handle, enable) {
        var rec = record(handle);
        if (rec === null) {
            return;
        }
        if (rec.kind === 'dialog') {
            // A disabled window takes no clicks and no keys, but goes on showing and ticking.
            rec.inputDisabled = !enable;
            rec.el.inert = !enable;
            if (enable) {
                restoreFocus(rec);
            }
            if (!enable && menu !== null) {
                closeMenu();
            }
        } else if ('disabled' in rec.el) {
            rec.el.disabled = !enable;
        }
    }

    function isVisible(handle) {
        var rec = record(handle);
        if (rec === null) {
            return 0;
        }
        for (var el = rec.el; el !== null && el !== document.body; el = el.parentElement) {
            if (el.hidden) {
                return 0;
            }
        }
        return 1;
    }

    function rectOf(handle, client, out) {
        var rec = record(handle);
        var r = {left: 0, top: 0, right: 0, bottom: 0};
        if (rec !== null) {
            // A window is measured before it is shown (to centre it): laid out, but not seen.
            var win = rec.kind === 'dialog' ? rec.el : record(rec.dialog).el;
            var wasHidden = win.hidden;
            if (wasHidden) {
                win.style.visibility = 'hidden';
                win.hidden = false;
            }
            var origin = desktop().getBoundingClientRect();
            var box = (client && rec.kind === 'dialog' ? rec.client : rec.el).getBoundingClientRect();
            if (wasHidden) {
                win.hidden = true;
                win.style.visibility = '';
            }
            if (client) {
                r = {left: 0, top: 0, right: Math.round(box.width), bottom: Math.round(box.height)};
            } else {
                r.left = Math.round(box.left - origin.left);
                r.top = Math.round(box.top - origin.top);
                r.right = r.left + Math.round(box.width);
                r.bottom = r.top + Math.round(box.height);
            }
        }
        HEAP32[out >> 2] = r.left;
        HEAP32[(out >> 2) + 1] = r.top;
        HEAP32[(out >> 2) + 2] = r.right;
        HEAP32[(out >> 2) + 3] = r.bottom;
    }

    function workArea(out) {
        var d = desktop();
        HEAP32[out >> 2] = 0;
        HEAP32[(out >> 2) + 1] = 0;
        HEAP32[(out >> 2) + 2] = Math.round(d.clientWidth || window.innerWidth);
        HEAP32[(out >> 2) + 3] = Math.round(d.clientHeight || window.innerHeight);
    }

    function moveWindow(handle, x, y) {
        var rec = record(handle);
        if (rec !== null && rec.kind === 'dialog') {
            rec.el.style.left = x + 'px';
            rec.el.style.top = y + 'px';
        }
    }

    function getText(handle) {
        var rec = record(handle);
        if (rec === null) {
            return '';
        }
        if (rec.kind === 'dialog') {
            return rec.el.getAttribute('aria-label') || '';
        }
        var el = rec.el;
        if (el.tagName === 'INPUT') {
            return el.value;
        }
        if (el.tagName === 'FIELDSET') {
            return el.firstChild.textContent;
        }
        return el.tagName === 'IMG' ? '' : el.textContent;
    }

    function setText(handle, text) {
        var rec = record(handle);
        if (rec === null) {
            return;
        }
        if (rec.kind === 'dialog') {
            rec.el.setAttribute('aria-label', text);
            if (rec.titleEl !== null) {
                rec.titleEl.textContent = text;
            }
            return;
        }
        var el = rec.el;
        if (el.tagName === 'INPUT') {
            if (el.type === 'text') {
                el.value = text;
            }
            // A date picker keeps its date: its text is not set from outside.
        } else if (el.tagName === 'FIELDSET') {
            el.firstChild.textContent = text;
        } else if (el.tagName !== 'IMG') {
            el.textContent = text;
        }
    }

    function setFocus(handle) {
        var rec = record(handle);
        if (rec === null) {
            return;
        }
        var dlg = rec.kind === 'dialog' ? rec : record(rec.dialog);
        if (rec.kind === 'dialog') {
            return;
        }
        if (dlg !== null && dlg.el.hidden) {
            dlg.pendingFocus = handle;  // a hidden element takes no focus; it gets it when shown
            return;
        }
        rec.el.focus();
    }

    function getFocus() {
        var el = document.activeElement;
        var h = el && el.dataset ? Number(el.dataset.handle) : 0;
        if (h > 0 && record(h) !== null) {
            return h;
        }
        var dlg = dialogOf(el);
        return dlg !== null ? dlg.handle : 0;
    }

    function selectAll(handle) {
        var rec = record(handle);
        if (rec !== null && rec.el.tagName === 'INPUT' && rec.el.type === 'text') {
            rec.el.select();
        }
    }

    function setTimer(handle, id, ms) {
        var key = handle + ':' + id;
        if (timers[key]) {
            clearInterval(timers[key].interval);
        }
        var t = {interval: 0, waiting: false};
        // A firing that is still waiting to be handled is not queued again.
        t.interval = setInterval(function () {
            if (!t.waiting) {
                t.waiting = true;
                post([EV_TIMER, handle, id, 0]);
            }
        }, Math.max(ms, 10));
        timers[key] = t;
    }

    function setSystemMenuItems(handle, items) {
        var rec = record(handle);
        if (rec !== null && rec.kind === 'dialog') {
            rec.menuItems = items.map(function (item) {
                // "&A" marks an access key on the desktop; "&&" is a plain "&".
                return {id: item.id, text: item.text.replace(/&(&?)/g, '$1')};
            });
        }
    }

    function takeEvent(out) {
        if (queue.length === 0) {
            return 0;
        }
        var e = queue.shift();
        if (e[0] === EV_TIMER) {
            var t = timers[e[1] + ':' + e[2]];
            if (t) {
                t.waiting = false;
            }
        }
        HEAP32[out >> 2] = e[0];
        HEAP32[(out >> 2) + 1] = e[1];
        HEAP32[(out >> 2) + 2] = e[2];
        HEAP32[(out >> 2) + 3] = e[3];
        return 1;
    }

    function waitForEvent(resume) {
        if (queue.length > 0) {
            setTimeout(resume, 0);
        } else {
            wake = resume;
        }
    }

    function programEnded(status) {
        ended = true;
        Object.keys(timers).forEach(function (key) { clearInterval(timers[key].interval); });
        timers = {};
        if (typeof window.pelnaroSayEnded === 'function') {
            window.pelnaroSayEnded('Pelnaro 已结束。');
        }
        document.documentElement.dataset.pelnaro = 'ended';
        document.documentElement.dataset.exitStatus = String(status);
    }

    // Each window remembers which of its controls had the focus last, to give it back when the
    // window is active again (after a box or the about box it owned has gone).
    function onFocusIn(e) {
        var dlg = dialogOf(e.target);
        var h = e.target.dataset ? Number(e.target.dataset.handle) : 0;
        if (dlg !== null && h > 0 && record(h) !== null) {
            dlg.lastFocus = h;
        }
    }

    function focusLost() {
        var el = document.activeElement;
        return el === null || el === document.body || !el.isConnected || dialogOf(el) === null;
    }

    function restoreFocus(dlg) {
        if (dlg.inputDisabled || dlg.el.hidden || !focusLost()) {
            return;
        }
        var target = record(dlg.lastFocus);
        if (target !== null && target.kind === 'control') {
            target.el.focus();
        }
    }

    document.addEventListener('focusin', onFocusIn, true);
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('mousedown', onMouseDown, true);
    document.addEventListener('contextmenu', onContextMenu, false);

    return {
        createDialog: createDialog, addControl: addControl, destroyWindow: destroyWindow,
        showWindow: showWindow, enableWindow: enableWindow, isVisible: isVisible,
        rectOf: rectOf, workArea: workArea, moveWindow: moveWindow, getText: getText,
        setText: setText, setFocus: setFocus, getFocus: getFocus, selectAll: selectAll,
        setTimer: setTimer, openBox: openBox, closeBox: closeBox, showHelp: showHelp,
        setSystemMenuItems: setSystemMenuItems, takeEvent: takeEvent, waitForEvent: waitForEvent,
        programEnded: programEnded, readUtf8: readUtf8, writeUtf8: writeUtf8,
        isEnded: function () { return ended; }
    };
})();
Module.pelnaroDom = PelnaroDom;

// The calls the web window system makes into the page (dom.js holds the page side).

mergeInto(LibraryManager.library, {
    pelnaro_dom_create_dialog: function (tmplId, style, cx, cy, caption, captionLen, face,
                                         faceLen, pointSize, owner) {
        var dom = Module.pelnaroDom;
        return dom.createDialog(tmplId >>> 0, style >>> 0, cx, cy,
                                dom.readUtf8(caption, captionLen), dom.readUtf8(face, faceLen),
                                pointSize, owner);
    },
    pelnaro_dom_add_control: function (dialog, id, cls, clsLen, style, x, y, cx, cy, text,
                                       textLen, accName, accNameLen, zIndex, icon, iconLen) {
        var dom = Module.pelnaroDom;
        var iconUrl = '';
        if (iconLen > 0) {
            var bytes = HEAPU8.slice(icon, icon + iconLen);
            iconUrl = URL.createObjectURL(new Blob([bytes], {type: 'image/x-icon'}));
        }
        return dom.addControl(dialog, id, dom.readUtf8(cls, clsLen), style >>> 0, x, y, cx, cy,
                              dom.readUtf8(text, textLen), dom.readUtf8(accName, accNameLen),
                              zIndex, iconUrl);
    },
    pelnaro_dom_destroy: function (wnd) {
        Module.pelnaroDom.destroyWindow(wnd);
    },
    pelnaro_dom_show: function (wnd, show) {
        Module.pelnaroDom.showWindow(wnd, show !== 0);
    },
    pelnaro_dom_enable: function (wnd, enable) {
        Module.pelnaroDom.enableWindow(wnd, enable !== 0);
    },
    pelnaro_dom_is_visible: function (wnd) {
        return Module.pelnaroDom.isVisible(wnd);
    },
    pelnaro_dom_rect: function (wnd, client, out) {
        Module.pelnaroDom.rectOf(wnd, client !== 0, out);
    },
    pelnaro_dom_work_area: function (out) {
        Module.pelnaroDom.workArea(out);
    },
    pelnaro_dom_move: function (wnd, x, y) {
        Module.pelnaroDom.moveWindow(wnd, x, y);
    },
    pelnaro_dom_get_text: function (wnd, maxBytes, lenOut) {
        var dom = Module.pelnaroDom;
        return dom.writeUtf8(dom.getText(wnd), maxBytes >>> 0, lenOut);
    },
    pelnaro_dom_set_text: function (wnd, text, len) {
        var dom = Module.pelnaroDom;
        dom.setText(wnd, dom.readUtf8(text, len));
    },
    pelnaro_dom_set_focus: function (wnd) {
        Module.pelnaroDom.setFocus(wnd);
    },
    pelnaro_dom_get_focus: function () {
        return Module.pelnaroDom.getFocus();
    },
    pelnaro_dom_select_all: function (wnd) {
        Module.pelnaroDom.selectAll(wnd);
    },
    pelnaro_dom_set_timer: function (wnd, id, ms) {
        Module.pelnaroDom.setTimer(wnd, id >>> 0, ms >>> 0);
    },
    pelnaro_dom_open_box: function (owner, text, textLen, caption, captionLen, type) {
        var dom = Module.pelnaroDom;
        return dom.openBox(owner, dom.readUtf8(text, textLen), dom.readUtf8(caption, captionLen),
                           type >>> 0);
    },
    pelnaro_dom_close_box: function (box) {
        Module.pelnaroDom.closeBox(box);
    },
    pelnaro_dom_show_help: function (wnd, context) {
        return Module.pelnaroDom.showHelp(wnd, context >>> 0);
    },
    pelnaro_dom_set_menu_items: function (wnd, ids, texts, lens, count) {
        var dom = Module.pelnaroDom;
        var items = [];
        for (var i = 0; i < count; ++i) {
            items.push({id: HEAPU32[(ids >> 2) + i],
                        text: dom.readUtf8(HEAPU32[(texts >> 2) + i], HEAPU32[(lens >> 2) + i])});
        }
        dom.setSystemMenuItems(wnd, items);
    },
    pelnaro_dom_take_event: function (out) {
        return Module.pelnaroDom.takeEvent(out);
    },
    // The one place the program waits: its modal loops sleep here until the page has an event.
    pelnaro_dom_wait_event: function () {
        return Asyncify.handleSleep(function (wakeUp) {
            Module.pelnaroDom.waitForEvent(function () { wakeUp(0); });
        });
    },
    pelnaro_dom_program_ended: function (status) {
        Module.pelnaroDom.programEnded(status);
    },
});

#!/usr/bin/python3
"""The page's main window and its RF toolbox drawn in one CJK face alone, at device scale 1 and 2:
the ink of every text must lie inside its control.

    font_fit_test.py PAGE SCENARIO_SYMBOLS FAMILY [OUT_DIR]

Run with FONTCONFIG_FILE naming a configuration whose only font is the face under test (CTest
sets one up per face); FAMILY is that face's family, which every text must be drawn in.
SCENARIO_SYMBOLS is the desktop build's program that names the controls. OUT_DIR, when given,
receives a picture of each window at each scale, to be looked at. The toolbox is drawn with
values typed into its fields, its results and one refusal shown.

The ink is found in pictures of the window: one with every text made transparent, and one for
each group of controls far enough apart to tell their inks apart, with only that group's texts
shown; what differs from the first picture is the group's ink. Each control's ink must lie within
the room the control gives its text (inside a button's or a field's edges), and where the
control clips its text (a button, the title), the text's own layout box must too.
"""

import io
import os
import sys
import time
import unittest

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

PAGE = None
SYMBOLS = None
FAMILY = None
OUT_DIR = None

# Two controls' inks are told apart when their rooms, grown by this many CSS pixels, do not meet.
APART = 10
# A channel that differs by more than this between the pictures is ink.
INK = 40

HIDE_TEXT = """
html.fit-hidden .pw-window {
    -webkit-text-fill-color: transparent !important; caret-color: transparent !important;
}
html.fit-hidden .pw-window .fit-shown { -webkit-text-fill-color: currentcolor !important; }
"""

# Every text of the window, with the room it has: its control's box, inside the edges the page
# draws around buttons and fields; whether the control clips its text; and the box the text's
# own layout takes (null for a field's text, which the page cannot reach). Window-relative CSS
# pixels.
TEXTS = """
const win = arguments[0];
const origin = win.getBoundingClientRect();
const box = (r) => ({left: r.left - origin.left, top: r.top - origin.top,
                     right: r.right - origin.left, bottom: r.bottom - origin.top});
const textBox = (el) => {
    const range = document.createRange();
    range.selectNodeContents(el);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0);
    if (rects.length === 0) return null;
    return box({left: Math.min(...rects.map((r) => r.left)),
                top: Math.min(...rects.map((r) => r.top)),
                right: Math.max(...rects.map((r) => r.right)),
                bottom: Math.max(...rects.map((r) => r.bottom))});
};
const inside = (el) => {
    const r = box(el.getBoundingClientRect());
    const s = getComputedStyle(el);
    return {left: r.left + parseFloat(s.borderLeftWidth), top: r.top + parseFloat(s.borderTopWidth),
            right: r.right - parseFloat(s.borderRightWidth),
            bottom: r.bottom - parseFloat(s.borderBottomWidth)};
};
const texts = [];
const title = win.querySelector('.pw-title');
if (title && title.textContent) {
    texts.push({name: 'the title', element: title, text: title.textContent,
                room: box(title.getBoundingClientRect()), clips: true, layout: textBox(title)});
}
for (const el of win.querySelectorAll('[data-control]')) {
    if (el.hidden || el.tagName === 'IMG') continue;
    const name = 'control ' + el.dataset.control;
    if (el.tagName === 'FIELDSET') {
        const legend = el.firstElementChild;
        if (!legend.textContent) continue;
        const frame = box(el.getBoundingClientRect());
        texts.push({name, element: el, text: legend.textContent, clips: false,
                    room: {left: frame.left + 1, top: frame.top, right: frame.right - 1,
                           bottom: frame.bottom}, layout: textBox(legend)});
    } else if (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') {
        if (!el.value) continue;
        // A combo box's field keeps its text clear of the button inside its right edge.
        const room = inside(el);
        room.right -= parseFloat(getComputedStyle(el).paddingRight);
        texts.push({name, element: el, text: el.value, clips: true, room, layout: null});
    } else if (el.tagName === 'SELECT') {
        const chosen = el.selectedOptions[0];
        if (!chosen || !chosen.textContent) continue;
        texts.push({name, element: el, text: chosen.textContent, clips: true, room: inside(el),
                    layout: null});
    } else {
        if (!el.textContent) continue;
        const button = el.tagName === 'BUTTON';
        texts.push({name, element: el, text: el.textContent, clips: button,
                    room: button ? inside(el) : box(el.getBoundingClientRect()),
                    layout: textBox(el)});
    }
}
return texts;
"""


def grown(r, by):
    return (r["left"] - by, r["top"] - by, r["right"] + by, r["bottom"] + by)


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def union(a, b):
    if b is None:
        return a
    return {k: (min if k in ("left", "top") else max)(a[k], b[k]) for k in a}


class FontFit(unittest.TestCase):
    """One Chromium for both scales: the scale is the page's emulated device scale."""

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start_chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def check_scale(self, scale, toolbox=False):
        driver = self.driver
        # The toolbox is opened from the page's address, on a screen wide enough for both windows.
        width, height = browser.WIDE if toolbox else (1280, 900)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        driver.get("file://" + os.path.abspath(PAGE) + ("?toolbox" if toolbox else ""))
        for _ in range(500):
            if driver.execute_script("return document.documentElement.dataset.pelnaro"):
                break
            time.sleep(0.02)
        self.assertEqual(driver.execute_script("return document.documentElement.dataset.pelnaro"),
                         "running")
        self.assertEqual(driver.execute_script("return devicePixelRatio"), scale)
        window = driver.find_element(By.CSS_SELECTOR, browser.window_selector(
            SYMBOLS["IDD_RFTOOLBOX" if toolbox else "IDD_PELNARO_DIALOG"]))
        if toolbox:
            self.typed_values(driver, window)
        else:
            self.widest_clock_and_date(driver, window)
        self.drawn_in_the_face(driver, window)
        if OUT_DIR:
            window.screenshot(os.path.join(OUT_DIR, "font-fit-%s%s-x%d.png"
                                           % (FAMILY.replace(" ", "-"),
                                              "-toolbox" if toolbox else "", scale)))
        self.inks_inside(driver, window, scale)

    def typed_values(self, driver, window):
        # Values in every group, as typed, so that every result shows; the mismatch group refuses
        # its value, for its status line's text. The program computes as each change comes.
        for name, text in TOOLBOX_VALUES:
            driver.execute_script(
                "const f = arguments[0].querySelector('[data-control=\"' + arguments[1] + '\"]');"
                "f.value = arguments[2];"
                "f.dispatchEvent(new Event('input', {bubbles: true}))",
                window, SYMBOLS[name], text)
        driver.execute_script("return new Promise((done) => setTimeout(done, 0))")
        for name in ("IDC_LEVEL_VPP", "IDC_SUM_MW", "IDC_PNR_RESULT", "IDC_JIT_JITTER"):
            self.assertNotEqual(driver.execute_script(
                "return arguments[0].querySelector('[data-control=\"' + arguments[1] + '\"]')"
                ".value", window, SYMBOLS[name]), "", name)

    def widest_clock_and_date(self, driver, window):
        # The clock's widest time and the date with the widest digits a picker shows, as they
        # may come; the clock's own timer stops first, so that it does not write over them.
        driver.execute_script("""
            for (let id = 1; id < 1000; ++id) clearInterval(id);
            const [win, clock] = arguments;
            const context = document.createElement('canvas').getContext('2d');
            context.font = getComputedStyle(clock).font;
            let widest = '';
            for (let h = 0; h < 24; ++h) {
                for (let m = 0; m < 60; ++m) {
                    const t = `${h}:${m}:${m}`;
                    if (context.measureText(t).width > context.measureText(widest).width) {
                        widest = t;
                    }
                }
            }
            clock.textContent = widest;
            for (const date of win.querySelectorAll('input[type=date]')) date.value = '2028-12-28';
        """, window, window.find_element(By.CSS_SELECTOR,
                                         '[data-control="%d"]' % SYMBOLS["IDC_TIME"]))

    def drawn_in_the_face(self, driver, window):
        driver.execute_cdp_cmd("DOM.enable", {})
        driver.execute_cdp_cmd("CSS.enable", {})
        root = driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"]
        nodes = driver.execute_cdp_cmd("DOM.querySelectorAll", {
            "nodeId": root["nodeId"],
            "selector": ".pw-window .pw-title, .pw-window [data-control]:not(img), "
                        ".pw-window legend"})["nodeIds"]
        self.assertTrue(nodes)
        families = set()
        for node in nodes:
            fonts = driver.execute_cdp_cmd("CSS.getPlatformFontsForNode",
                                           {"nodeId": node})["fonts"]
            families.update(f["familyName"] for f in fonts)
        self.assertEqual(families, {FAMILY},
                         "is the face installed? (scripts/install-deps.sh installs it)")

    def inks_inside(self, driver, window, scale):
        driver.execute_script("var s = document.createElement('style'); s.textContent ="
                              " arguments[0]; document.head.append(s);"
                              "document.documentElement.classList.add('fit-hidden')", HIDE_TEXT)
        texts = driver.execute_script(TEXTS, window)
        self.assertGreater(len(texts), 1)

        # The texts in groups whose rooms, grown, meet no other of the group's.
        groups = []
        for t in texts:
            t["area"] = grown(union(t["room"], t["layout"]), APART)
            for group in groups:
                if not any(meet(t["area"], other["area"]) for other in group):
                    group.append(t)
                    break
            else:
                groups.append([t])

        def picture():
            return Image.open(io.BytesIO(window.screenshot_as_png)).convert("RGB")

        blank = picture()
        failures = []
        for group in groups:
            driver.execute_script("for (const e of arguments[0]) e.classList.add('fit-shown')",
                                  [t["element"] for t in group])
            shown = picture()
            driver.execute_script("for (const e of arguments[0]) e.classList.remove('fit-shown')",
                                  [t["element"] for t in group])
            self.assertEqual(shown.size, blank.size)
            ink = ImageChops.difference(shown, blank).convert("L").point(
                lambda v: 255 if v > INK else 0)
            for t in group:
                area = tuple(round(v * scale) for v in t["area"])
                found = ink.crop(area).getbbox()
                ink.paste(0, area)
                if found is None:
                    failures.append("%s %r: no ink at all" % (t["name"], t["text"]))
                    continue
                drawn = (found[0] + area[0], found[1] + area[1],
                         found[2] + area[0], found[3] + area[1])
                room = tuple(round(t["room"][k] * scale)
                             for k in ("left", "top", "right", "bottom"))
                if drawn[0] < room[0] or drawn[1] < room[1] or drawn[2] > room[2] or \
                        drawn[3] > room[3]:
                    failures.append("%s %r: ink %s outside its room %s (device pixels)"
                                    % (t["name"], t["text"], drawn, room))
                layout = t["layout"]
                if t["clips"] and layout is not None and (
                        layout["left"] < t["room"]["left"] - 0.5 or
                        layout["right"] > t["room"]["right"] + 0.5 or
                        layout["top"] < t["room"]["top"] - 0.5 or
                        layout["bottom"] > t["room"]["bottom"] + 0.5):
                    failures.append("%s %r: laid out at %s, cut to its room %s"
                                    % (t["name"], t["text"], layout, t["room"]))
            stray = ink.getbbox()
            if stray is not None:
                failures.append("ink %s far from every text of %s (device pixels)"
                                % (stray, [t["name"] for t in group]))
        self.assertEqual(failures, [])

    def test_every_text_inside_its_control_at_scale_1(self):
        self.check_scale(1)

    def test_every_text_inside_its_control_at_scale_2(self):
        self.check_scale(2)

    def test_every_text_of_the_toolbox_inside_its_control_at_scale_1(self):
        self.check_scale(1, toolbox=True)

    def test_every_text_of_the_toolbox_inside_its_control_at_scale_2(self):
        self.check_scale(2, toolbox=True)


# What the toolbox's fields get: long results, and a refusal in the mismatch group.
TOOLBOX_VALUES = [
    ("IDC_LEVEL_VALUE", "-123.456"),
    ("IDC_MATCH_VSWR", "0.5"),
    ("IDC_SUM_LIST", "-3\n-3\n-10"),
    ("IDC_PNR_CARRIER", "-10"),
    ("IDC_PNR_NOISE", "-70"),
    ("IDC_PNR_RBW", "10k"),
    ("IDC_JIT_CARRIER", "2.4G"),
    ("IDC_JIT_TABLE", "1k,-80\n10k,-100\n100k,-120\n1M,-130"),
    ("IDC_JIT_FROM", "10k"),
]


def main():
    global PAGE, SYMBOLS, FAMILY, OUT_DIR
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PAGE, SYMBOLS, FAMILY = sys.argv[1], browser.load_symbols(sys.argv[2]), sys.argv[3]
    OUT_DIR = sys.argv[4] if len(sys.argv) > 4 and not sys.argv[4].startswith("-") else None
    if OUT_DIR:
        os.makedirs(OUT_DIR, exist_ok=True)
    rest = sys.argv[5:] if OUT_DIR else sys.argv[4:]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The help on the page, in headless Chromium: the page's edition of the help document, with its
structure as elements, at the topic F1 asks for; its links; Escape; where it opens and that it
keeps its place; and the page's own problem page when the page has no help to show.

    help_test.py PAGE SCENARIO_SYMBOLS HELP_SOURCE [unittest arguments]

PAGE is the built Pelnaro.html; SCENARIO_SYMBOLS the desktop build's scenario_symbols, which names
the controls and help contexts; HELP_SOURCE the help document as written (res/help/Pelnaro.html),
whose elements marked for one platform or another the test looks for in what the page shows.
"""

import html.parser
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import PageCase, help_anchor, window_selector  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

HELP_SOURCE = None


class PlatformTexts(html.parser.HTMLParser):
    """The text of each element of the help source that names the platforms it is shown on."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []   # [tag, platforms, depth, text] of the marked elements being read
        self.found = []  # (platforms, text)

    def handle_starttag(self, tag, attrs):
        for element in self.open:
            if element[0] == tag:
                element[2] += 1
        platforms = dict(attrs).get("data-platform")
        if platforms is not None:
            self.open.append([tag, set(platforms.split()), 0, ""])

    def handle_endtag(self, tag):
        for element in list(self.open):
            if element[0] == tag:
                if element[2] == 0:
                    self.open.remove(element)
                    self.found.append((element[1], element[3]))
                else:
                    element[2] -= 1

    def handle_data(self, data):
        for element in self.open:
            element[3] += data


def squeezed(text):
    """Text without its white space: the viewer breaks and collapses lines as it likes."""
    return re.sub(r"\s+", "", text)


def marked_texts():
    """The texts the page must not show (marked for other platforms only) and those it must."""
    with open(HELP_SOURCE, encoding="utf-8") as f:
        source = f.read()
    # The comment at the top describes the attribute; it is not part of the document.
    source = re.sub(r"<!--.*?-->", "", source, flags=re.S)
    reader = PlatformTexts()
    reader.feed(source)
    reader.close()
    hidden = [squeezed(t) for p, t in reader.found if "web" not in p]
    shown = [squeezed(t) for p, t in reader.found if "web" in p]
    return hidden, shown


class HelpTest(PageCase):

    def panel(self):
        return self.wait_for(
            lambda: [p for p in self.driver.find_elements(By.CSS_SELECTOR, "dialog.pw-help")
                     if p.is_displayed()], "the help")[0]

    def help_open(self):
        return self.js("var h = document.querySelector('dialog.pw-help'); return !!(h && h.open)")

    def in_help(self, script, *args):
        """Runs `script` in the help's document, once it has loaded."""
        self.driver.switch_to.frame(self.panel().find_element(By.TAG_NAME, "iframe"))
        try:
            self.wait_for(lambda: self.js("return document.readyState") == "complete",
                          "the help document")
            return self.js(script, *args)
        finally:
            self.driver.switch_to.default_content()

    def frame_of(self, selector):
        return self.js("var b = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [b.left, b.top, b.right, b.bottom]", selector)

    def open_about_box(self):
        entries = [e for e in self.open_context_menu()
                   if e.get_attribute("data-command") == str(self.s("IDM_ABOUTBOX"))]
        self.assertEqual(len(entries), 1)
        entries[0].click()
        return self.wait_for(
            lambda: [w for w in self.driver.find_elements(
                By.CSS_SELECTOR, window_selector(self.s("IDD_ABOUTBOX"))) if w.is_displayed()],
            "the about box")[0]

    def test_the_help_shows_the_pages_edition_at_each_topic_and_escape_closes_it(self):
        hidden, shown = marked_texts()
        self.assertTrue(hidden and shown, "the help source marks no element for a platform")
        for where, context in (("the main window", "@HELP_MAIN_WINDOW"),
                               ("the about box", "@HELP_ABOUT_BOX"),
                               ("a message box", "@HELP_READ_FAILURE")):
            with self.subTest(where=where):
                self.open_page()
                window = self.main_window()
                boxes = []
                if where == "the about box":
                    self.open_about_box()
                    window = window_selector(self.s("IDD_ABOUTBOX"))
                elif where == "a message box":
                    self.type_into("IDC_EDIT_MW1", "")
                    self.click("IDOK")
                    boxes = [self.expect_one_box(self.s("@READ_FAILURE"))]
                self.press(Keys.F1)
                panel = self.panel()
                topic = help_anchor(self.s(context))
                self.wait_for(lambda: panel.get_attribute("data-topic") == topic, "the topic")
                shows = self.in_help(
                    "var top = document.getElementsByName(arguments[0])[0];"
                    "function has(s) { return document.querySelector(s) !== null; }"
                    "return {top: top ? Math.round(top.getBoundingClientRect().top) : null,"
                    " cell: has('table td'), header: has('table th'), sup: has('sup'),"
                    " contents: has('a[href=\"#top\"]') && has('a[name=\"top\"]'),"
                    " toTopics: document.querySelectorAll('ul a[href^=\"#\"]').length,"
                    " ordered: has('ol > li'), bulleted: has('ul > li'), heading: has('h2'),"
                    " marked: has('[data-platform]'), script: has('script'),"
                    " text: document.body.textContent}", topic)
                self.assertIsNotNone(shows["top"], "no anchor " + topic)
                self.assertLessEqual(abs(shows["top"]), 2)
                for what in ("cell", "header", "sup", "contents", "ordered", "bulleted",
                             "heading"):
                    self.assertTrue(shows[what], "no %s in the help as an element" % what)
                self.assertGreater(shows["toTopics"], 5)
                self.assertFalse(shows["marked"])
                self.assertFalse(shows["script"])
                text = squeezed(shows["text"])
                for t in hidden:
                    self.assertNotIn(t, text, "the page shows what is not its own")
                for t in shown:
                    self.assertIn(t, text, "the page leaves out what is its own")

                # The help beside the main window, and the about box still over it.
                outer = self.frame_of(self.main_window())
                inner = self.frame_of(window)
                help_frame = self.frame_of("dialog.pw-help")
                self.assertLessEqual(abs(inner[0] + inner[2] - outer[0] - outer[2]), 2,
                                     "the window %s is not over the main window %s"
                                     % (inner, outer))
                self.assertTrue(help_frame[0] >= inner[2] or help_frame[2] <= inner[0])

                # The help takes the keys when it opens; Escape closes it, and it alone.
                self.assertEqual(self.js("return document.activeElement"),
                                 panel.find_element(By.TAG_NAME, "iframe"))
                self.press(Keys.ESCAPE)
                self.wait_for(lambda: not self.help_open(), "the help to close")
                self.settled()
                self.assertEqual(self.state(), "running")
                self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, window).is_displayed())
                self.assertEqual(self.boxes(), boxes)
                for box in boxes:
                    self.answer_box(box)

    def test_links_move_within_the_help(self):
        self.press(Keys.F1)
        self.panel()
        places = []
        for target in ("group1", "0x20068", "top"):
            with self.subTest(target=target):
                where = self.in_help(
                    "var before = window.scrollY;"
                    "document.querySelector('a[href=\"#' + arguments[0] + '\"]').click();"
                    "var a = document.getElementsByName(arguments[0])[0];"
                    "return [Math.round(a.getBoundingClientRect().top),"
                    " Math.sign(window.scrollY - before), location.href, before]", target)
                self.assertLessEqual(abs(where[0]), 2)
                self.assertEqual(where[1], -1 if target == "top" else 1)
                self.assertEqual(where[2], "about:srcdoc")
                places.append(where[3])
        self.assertTrue(self.help_open())
        # Back along the links, Alt+Left and Backspace alike, to where the help was asked for,
        # and no further.
        for i, place in enumerate(list(reversed(places)) + [places[0]]):
            keys = ActionChains(self.driver)
            if i % 2 == 0:
                keys.key_down(Keys.ALT).send_keys(Keys.ARROW_LEFT).key_up(Keys.ALT)
            else:
                keys.send_keys(Keys.BACKSPACE)
            keys.perform()
            self.assertEqual(self.in_help("return Math.round(window.scrollY)"), round(place))
        self.assertTrue(self.help_open())

    def on_a_screen(self, width, height):
        """The page in a view of `width` x `height` CSS pixels at device scale 1, afresh."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.open_page()
        self.assertEqual(self.js("return [innerWidth, innerHeight, devicePixelRatio]"),
                         [width, height, 1])

    def test_the_help_opens_beside_the_main_window_inside_the_view(self):
        # The page's main window is about 720 pixels wide: 1024 has no room beside it.
        for width, height, beside in ((1280, 1024, True), (1920, 1080, True), (1024, 768, False),
                                      (700, 500, False)):
            with self.subTest(screen="%dx%d" % (width, height)):
                self.on_a_screen(width, height)
                self.press(Keys.F1)
                self.panel()
                help_frame = self.frame_of("dialog.pw-help")
                window = self.frame_of(self.main_window())
                self.assertGreaterEqual(help_frame[0], 0)
                self.assertGreaterEqual(help_frame[1], 0)
                self.assertLessEqual(help_frame[2], width)
                self.assertLessEqual(help_frame[3], height)
                apart = (help_frame[0] >= window[2] or help_frame[2] <= window[0]
                         or help_frame[1] >= window[3] or help_frame[3] <= window[1])
                if beside:
                    self.assertTrue(apart, "the help %s covers the window %s"
                                    % (help_frame, window))
                    self.assertEqual(help_frame[1], window[1])  # level with the window's top
                    self.assertGreaterEqual(help_frame[2] - help_frame[0], 320)

    def test_the_help_keeps_its_place_and_size_between_openings(self):
        self.on_a_screen(1280, 1024)
        self.press(Keys.F1)
        panel = self.panel()
        first = self.frame_of("dialog.pw-help")
        # Moved by its caption and made smaller, as a user does.
        ActionChains(self.driver).drag_and_drop_by_offset(
            panel.find_element(By.CSS_SELECTOR, ".pw-title"), -40, 30).perform()
        self.js("arguments[0].style.width = '400px'; arguments[0].style.height = '450px'", panel)
        moved = self.frame_of("dialog.pw-help")
        self.assertEqual(moved, [first[0] - 40, first[1] + 30, first[0] - 40 + 400,
                                 first[1] + 30 + 450])
        # F1 again while it is open leaves it where it is.
        self.type_into("IDC_EDIT_MW1", "1")
        self.press(Keys.F1)
        self.settled()
        self.assertEqual(self.frame_of("dialog.pw-help"), moved)
        panel.find_element(By.CSS_SELECTOR, ".pw-close").click()
        self.wait_for(lambda: not self.help_open(), "the help to close")
        self.assertEqual(self.focused(), self.s("IDC_EDIT_MW1"))
        self.press(Keys.F1)
        self.panel()
        self.assertEqual(self.frame_of("dialog.pw-help"), moved)

    def test_a_page_without_its_help_shows_the_problem_page_in_the_help(self):
        for what, document, heading in (
                ("no help in the page", None, "找不到帮助文件"),
                ("an empty help", "", "这不是帮助文件"),
                ("a help over the cap", "a" * (8 * 1024 * 1024 + 1), "帮助文件太大")):
            with self.subTest(what=what):
                self.open_page()
                if document is None:
                    self.js("delete Module.pelnaroHelpDocument")
                else:
                    self.js("Module.pelnaroHelpDocument = arguments[0]", document)
                self.press(Keys.F1)
                self.panel()
                shows = self.in_help("return [document.querySelector('h1').textContent,"
                                     " document.querySelector('code').textContent]")
                self.assertEqual(shows, [heading, "Pelnaro.HLP"])
                self.settled()
                self.assertEqual(self.boxes(), [])


def main():
    global HELP_SOURCE
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    page, symbols, HELP_SOURCE = sys.argv[1:4]
    if not os.path.isfile(page):
        sys.exit("no page at " + page)
    PageCase.PAGE = page
    PageCase.SYMBOLS = browser.load_symbols(symbols)
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Pelnaro's page, opened from disk in headless Chromium and used as a user would.

    page_test.py PAGE NATIVE_CALC [unittest arguments]

PAGE is the built Pelnaro.html; NATIVE_CALC is the desktop build's pelnaro-calc, the reference for
the table of texts that the page must show exactly as the desktop does.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = None
NATIVE_CALC = None

READ_FAILURE = "请键入一个数。"
INPUT_ERROR = "输入错误,输入不能为0!"
SPAN_ERROR = "频普分析仪跨度能小于等于0吗?你真历害,还是赶快输入数据吧"
NUMBER_FIELDS = [1003, 1010, 1011, 1013, 1006, 1015, 1042, 1043, 1044, 1045]
TAB_ORDER = [1, 1000, 1003, 1006, 1007, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1008,
             1038, 1039, 1040, 1042, 1043, 1044, 1045, 1047, 1049]


def chromium_options(scale=1):
    options = Options()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ["--headless=new", "--no-sandbox", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--lang=zh-CN", "--window-size=1280,900",
                "--force-device-scale-factor=%s" % scale,
                "--user-data-dir=" + tempfile.mkdtemp(prefix="pelnaro-chromium-")]:
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return options


def start_chromium(scale=1):
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    # A reader in China: the page's texts and the date picker's short date in Chinese.
    env = dict(os.environ, LANG="zh_CN.UTF-8", LANGUAGE="zh_CN:zh", LC_ALL="zh_CN.UTF-8")
    return webdriver.Chrome(service=Service(driver, env=env), options=chromium_options(scale))


class PageCase(unittest.TestCase):
    """Each test opens the page afresh; one Chromium serves all the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.driver = start_chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda: self.state() == "running", "the window to open")
        self.driver.get_log("browser")  # forget what start-up said

    def tearDown(self):
        # Nothing the user did may end in an error on the page.
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    # --- What a user does and sees -----------------------------------------------------------

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js("return document.documentElement.dataset.pelnaro || ''")

    def wait_for(self, condition, what, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        self.fail("timed out waiting for " + what)

    def control(self, number, template=102):
        return self.driver.find_element(
            By.CSS_SELECTOR,
            '.pw-window[data-template="%d"] [data-control="%d"]' % (template, number))

    def text(self, number):
        return self.js("return arguments[0].value ?? arguments[0].textContent",
                       self.control(number))

    def type_into(self, number, text):
        field = self.control(number)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def put(self, number, text):
        """What a paste leaves in a field, without typing it key by key."""
        # Sent as UTF-16 code units, so that half an emoji survives the way there too.
        units = list(text.encode("utf-16-le", "surrogatepass"))
        codes = [units[i] | units[i + 1] << 8 for i in range(0, len(units), 2)]
        self.js("var s = ''; var c = arguments[1];"
                "for (var i = 0; i < c.length; i += 4096) {"
                "  s += String.fromCharCode.apply(null, c.slice(i, i + 4096)); }"
                "arguments[0].value = s;"
                "arguments[0].dispatchEvent(new Event('input', {bubbles: true}))",
                self.control(number), codes)

    def click(self, number):
        self.control(number).click()

    def focused(self):
        return self.js("var e = document.activeElement;"
                       "return e && e.dataset.control ? Number(e.dataset.control) : null")

    def boxes(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "dialog.pw-box[open]")

    def settled(self):
        """Waits until the program has taken every queued event (it runs between them)."""
        self.js("return new Promise(function (done) { setTimeout(done, 0); })")
        time.sleep(0.05)

    def expect_one_box(self, text):
        box = self.wait_for(lambda: self.boxes(), "a message box")
        self.settled()
        self.assertEqual(len(self.boxes()), 1)
        box = box[0]
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".pw-box-text").text, text)
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".pw-caption").text, "Pelnaro")
        self.assertEqual(len(box.find_elements(By.CSS_SELECTOR, ".pw-box-icon svg")), 1)
        buttons = box.find_elements(By.TAG_NAME, "button")
        self.assertEqual([b.text for b in buttons], ["确定"])
        # The window behind it takes no input while it is open.
        self.assertTrue(self.js("return document.querySelector("
                                "'.pw-window[data-template=\"102\"]').inert"))
        return box

    def answer_box(self, box):
        box.find_element(By.TAG_NAME, "button").click()
        self.wait_for(lambda: box not in self.boxes(), "the message box to close")
        self.settled()

    def selection(self, number):
        return self.js("var e = arguments[0]; return [e.selectionStart, e.selectionEnd,"
                       " e.value.length]", self.control(number))



class PageTest(PageCase):

    def test_opens_with_every_field_zero_and_the_focus_on_exit(self):
        for number in NUMBER_FIELDS:
            self.assertEqual(self.text(number), "0", number)
        self.assertEqual(self.focused(), 1)
        self.assertEqual(self.control(1).text, "退出")
        self.assertEqual(self.control(1008).get_attribute("type"), "date")
        self.assertEqual(self.control(1003).get_attribute("aria-label"), "第一 dB")
        self.assertEqual(self.control(1000).get_attribute("aria-label"), "第一 计算 dB")
        # Each control is placed inside the window's client area, the first of the template on top.
        z = self.js("return [...document.querySelectorAll('.pw-window[data-template=\"102\"] "
                    "[data-control]')].map(e => Number(e.style.zIndex))")
        self.assertEqual(len(z), 49)
        self.assertEqual(z, sorted(z, reverse=True))

    def test_converts_a_power_to_db(self):
        self.type_into(1006, "0.001")
        self.click(1000)
        self.wait_for(lambda: self.text(1003) == "-30", "the dB field to show -30")
        self.assertEqual(self.text(1006), "0.001")
        self.assertEqual(self.boxes(), [])
        self.type_into(1003, "3")
        self.click(1007)
        self.wait_for(lambda: self.text(1006) == "1.99526", "the mW field to show 1.99526")

    def test_an_unreadable_field_gives_one_box_then_the_focus_with_its_text_selected(self):
        cases = [
            # (texts typed, field that is refused)
            ({1006: "abc"}, 1006),
            ({1006: ""}, 1006),
            ({1003: "-", 1006: "x"}, 1003),  # one message only, for the first in exchange order
        ]
        for texts, refused in cases:
            with self.subTest(texts=texts, through="退出"):
                self.setUp()
                for number, text in texts.items():
                    self.type_into(number, text)
                self.click(1)
                self.answer_box(self.expect_one_box(READ_FAILURE))
                self.assertEqual(self.boxes(), [])
                self.assertEqual(self.state(), "running")
                self.assertEqual(self.focused(), refused)
                length = len(texts[refused])
                self.assertEqual(self.selection(refused), [0, length, length])
                for number, text in texts.items():
                    self.assertEqual(self.text(number), text)  # nothing typed is lost
            with self.subTest(texts=texts, through="清除"):
                self.setUp()
                for number, text in texts.items():
                    self.type_into(number, text)
                self.click(1038)
                self.answer_box(self.expect_one_box(READ_FAILURE))
                # The command goes on and writes every field's value back; the focus stays.
                self.assertEqual(self.boxes(), [])
                self.assertEqual(self.focused(), refused)
                for number in texts:
                    self.assertEqual(self.text(number), "0")

    def test_a_span_not_above_zero_gives_the_span_message(self):
        self.type_into(1043, "0")
        self.click(1049)
        self.answer_box(self.expect_one_box(SPAN_ERROR))
        self.assertEqual(self.text(1045), "0")
        self.type_into(1006, "0")
        self.click(1000)
        self.answer_box(self.expect_one_box(INPUT_ERROR))

    def test_f1_in_a_message_box_shows_its_topic_above_the_box(self):
        self.type_into(1006, "")
        self.click(1)
        box = self.expect_one_box(READ_FAILURE)
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        topic, top = self.help_topic()
        self.assertEqual(topic, "0x3f111")
        self.assertLessEqual(abs(top), 2)
        # The help takes input over the box; closing it leaves the box open, still to be answered.
        help_panel = self.driver.find_element(By.CSS_SELECTOR, ".pw-help")
        self.assertTrue(self.js("return arguments[0].matches(':modal')", help_panel))
        help_panel.find_element(By.CSS_SELECTOR, ".pw-close").click()
        self.wait_for(lambda: not help_panel.is_displayed(), "the help to close")
        self.assertEqual(self.boxes(), [box])
        self.answer_box(box)
        self.assertEqual(self.focused(), 1006)

    def test_tab_goes_through_the_tab_stops_in_template_order(self):
        self.assertEqual(self.focused(), 1)
        seen = []
        for _ in range(len(TAB_ORDER)):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            seen.append(self.focused())
        self.assertEqual(seen, TAB_ORDER[1:] + [1])
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
            Keys.SHIFT).perform()
        self.assertEqual(self.focused(), TAB_ORDER[-1])

    def wait_ended(self):
        self.wait_for(lambda: self.state() == "ended", "the program to end")
        status = self.driver.find_element(By.ID, "pelnaro-status")
        self.assertTrue(status.is_displayed())
        self.assertIn("Pelnaro 已结束。", status.text)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-window"), [])
        return status

    def test_enter_and_escape(self):
        # Enter with the focus on "退出" ends the program; starting again opens a new window.
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        status = self.wait_ended()
        status.find_element(By.TAG_NAME, "button").click()
        self.wait_for(lambda: self.state() == "running", "the program to start again")
        self.assertEqual(self.text(1003), "0")

        # Enter in a field presses "退出": no conversion runs.
        self.type_into(1006, "5")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_ended()

        # Enter on a focused command button runs it, and the window stays.
        self.setUp()
        self.type_into(1006, "0.001")
        for _ in range(2):
            ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                Keys.SHIFT).perform()
        self.assertEqual(self.focused(), 1000)
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_for(lambda: self.text(1003) == "-30", "the dB field to show -30")
        self.assertEqual(self.state(), "running")

        # "退出" with an unreadable field: the message, and the window stays with the field focused.
        self.type_into(1010, "")
        self.click(1)
        self.answer_box(self.expect_one_box(READ_FAILURE))
        self.assertEqual(self.state(), "running")
        self.assertEqual(self.focused(), 1010)

        # Escape ends it at once, unreadable text and all, without a message.
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait_ended()
        self.assertEqual(self.boxes(), [])

        # So does the close box.
        self.setUp()
        self.type_into(1006, "")
        self.driver.find_element(By.CSS_SELECTOR, '.pw-window[data-template="102"] '
                                                  '.pw-close').click()
        self.wait_ended()
        self.assertEqual(self.boxes(), [])

    def test_the_clock_ticks_and_leaves_a_half_typed_number_alone(self):
        self.type_into(1006, "1.")
        clock = re.compile(r"^([01]?\d|2[0-3]):[0-5]?\d:[0-5]?\d$")
        first = self.wait_for(lambda: clock.match(self.text(1050)) and self.text(1050),
                              "the clock to show the time")
        self.wait_for(lambda: self.text(1050) != first, "the clock to tick", timeout=5)
        self.assertTrue(clock.match(self.text(1050)))
        self.assertEqual(self.text(1006), "1.")
        self.assertEqual(self.focused(), 1006)
        self.assertEqual(self.selection(1006), [2, 2, 2])  # the caret where typing left it
        self.assertEqual(self.boxes(), [])

    def open_context_menu(self):
        """The main window's context menu, opened on its background; returns its entries."""
        # The window's background, between the groups, away from every control.
        window = self.driver.find_element(By.CSS_SELECTOR, '.pw-window[data-template="102"] '
                                                           '.pw-client')
        ActionChains(self.driver).move_to_element_with_offset(window, -window.size["width"] // 2 + 6,
                                                              window.size["height"] // 2 - 6) \
            .context_click().perform()
        menu = self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"),
                             "the context menu")[0]
        items = menu.find_elements(By.CSS_SELECTOR, '[role="menuitem"]')
        self.assertEqual([i.text for i in items], ["关于 Pelnaro(A)..."])
        return items

    def about_box(self):
        return self.wait_for(
            lambda: [w for w in self.driver.find_elements(
                By.CSS_SELECTOR, '.pw-window[data-template="100"]') if w.is_displayed()],
            "the about box")[0]

    def open_about_box(self):
        self.open_context_menu()[0].click()
        return self.about_box()

    def help_topic(self):
        panel = self.wait_for(
            lambda: [p for p in self.driver.find_elements(By.CSS_SELECTOR, ".pw-help")
                     if p.is_displayed()], "the help")[0]
        frame = panel.find_element(By.TAG_NAME, "iframe")
        topic = panel.get_attribute("data-topic")
        self.driver.switch_to.frame(frame)
        try:
            self.wait_for(lambda: self.js("return document.readyState") == "complete",
                          "the help document")
            top = self.wait_for(
                lambda: self.js("var a = document.getElementsByName(arguments[0])[0];"
                                "return a ? [Math.round(a.getBoundingClientRect().top)] : null",
                                topic), "the topic's anchor")[0]
        finally:
            self.driver.switch_to.default_content()
        return topic, top

    def test_the_context_menu_opens_the_about_box_and_f1_shows_the_help(self):
        about = self.open_about_box()
        self.assertEqual(about.find_element(By.CSS_SELECTOR, ".pw-title").text, "关于 Pelnaro")
        self.assertIn("Pelnaro 1.0 版", about.text)
        self.assertEqual(self.focused(), 1)
        self.assertEqual(self.js("return document.activeElement.closest('.pw-window')"
                                 ".dataset.template"), "100")
        self.assertTrue(self.js("return document.querySelector("
                                "'.pw-window[data-template=\"102\"]').inert"))
        # The about box lies above the main window: a click on its button reaches the button.
        self.assertTrue(self.js(
            "var b = arguments[0].querySelector('[data-control=\"1\"]').getBoundingClientRect();"
            "var hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);"
            "return hit !== null && hit.closest('.pw-window') === arguments[0]", about))
        icon = about.find_element(By.CSS_SELECTOR, "img.pw-icon")
        self.assertTrue(self.js("return arguments[0].complete && arguments[0].naturalWidth > 0",
                                icon))
        # F1 in the about box: its own topic; the box stays open with the focus on its button.
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        topic, top = self.help_topic()
        self.assertEqual(topic, "0x20064")
        self.assertTrue(about.is_displayed())
        self.driver.find_element(By.CSS_SELECTOR, '.pw-window[data-template="100"] '
                                                  '[data-control="1"]').send_keys(Keys.ENTER)
        self.wait_for(lambda: not self.driver.find_elements(
            By.CSS_SELECTOR, '.pw-window[data-template="100"]'), "the about box to close")
        self.assertFalse(self.js("return document.querySelector("
                                 "'.pw-window[data-template=\"102\"]').inert"))
        self.assertEqual(self.focused(), 1)  # back where it was before the about box

        # F1 in the main window: the main window's topic, scrolled to.
        self.control(1003).click()
        ActionChains(self.driver).send_keys(Keys.F1).perform()
        self.wait_for(lambda: self.driver.find_element(By.CSS_SELECTOR, ".pw-help")
                      .get_attribute("data-topic") == "0x20066", "the main window's topic")
        topic, top = self.help_topic()
        self.assertEqual(topic, "0x20066")
        self.assertLessEqual(abs(top), 2)
        # The main window takes input again.
        self.type_into(1006, "0.001")
        self.click(1000)
        self.wait_for(lambda: self.text(1003) == "-30", "the dB field to show -30")

    def test_the_context_menus_access_key_chooses_its_entry(self):
        for shifted in (False, True):
            with self.subTest(shifted=shifted):
                self.setUp()
                item = self.open_context_menu()[0]
                # The letter the entry's text marks, shown underlined.
                key = item.find_element(By.TAG_NAME, "u").text
                self.assertEqual(len(key), 1)
                ActionChains(self.driver).send_keys(key.upper() if shifted else key.lower()) \
                    .perform()
                about = self.about_box()
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"), [])
                self.assertEqual(about.find_element(By.CSS_SELECTOR, ".pw-title").text,
                                 "关于 Pelnaro")
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.wait_for(lambda: not self.driver.find_elements(
                    By.CSS_SELECTOR, '.pw-window[data-template="100"]'), "the about box to close")
                self.assertEqual(self.state(), "running")

    def test_any_text_is_survived_and_kept(self):
        cases = [
            # (text, what the field shows after a command: None when it is refused)
            ("1" * 200000, "1.11111e+030"),
            ("1" * 31 + "x" * 199969, "1.11111e+030"),
            ("x" * 200000, None),
            ("😀", None),
            ("1😀", None),
            ("\u0001\u0002\u0007", None),
            ("\t12.5\t", "12.5"),
            ("第一 dB", None),
            ("\ud83d", None),  # half an emoji, as a broken paste leaves it
            ("1\r\n", "1"),  # a pasted line: the field drops the line break
            ("1e39", "1.#INF"),
        ]
        for text, shown in cases:
            with self.subTest(text=text[:20], length=len(text)):
                self.put(1042, text)
                if shown is None:
                    # "退出" refuses it and keeps it, selected, for the user to correct.
                    self.click(1)
                    self.answer_box(self.expect_one_box(READ_FAILURE))
                    self.assertEqual(self.state(), "running")
                    self.assertEqual(self.focused(), 1042)
                    kept = self.js("var v = arguments[0].value; return [v.length,"
                                   " Array.from({length: Math.min(64, v.length)}, (_, i) => v.charCodeAt(i))]",
                                   self.control(1042))
                    units = text.encode("utf-16-le", "surrogatepass")
                    self.assertEqual(kept[0], len(units) // 2)
                    self.assertEqual(bytes(b for c in kept[1] for b in (c & 255, c >> 8)),
                                     units[:128])
                    self.assertEqual(self.selection(1042)[:2], [0, len(units) // 2])
                else:
                    self.click(1038)  # a command: read all, then write all
                    self.wait_for(lambda: self.text(1042) == shown, "the field to show " + shown)
                    self.assertEqual(self.boxes(), [])
                self.put(1042, "0")
                self.click(1047)
                self.wait_for(lambda: self.text(1042) == "0", "the field to be cleared")
        # And the page still works as before, without a reload.
        self.type_into(1006, "0.001")
        self.click(1000)
        self.wait_for(lambda: self.text(1003) == "-30", "the dB field to show -30")


# Texts for the comparison with the desktop: zeros, signs, blanks, exponents and their letters,
# the read limit, the extremes of single precision, subnormals, infinities and refused texts.
COMPARED_TEXTS = [
    "0", "00", "0.", " 0 ", "0e5", "-0", "+0", ".0", "1", "1.", "+5", " 7", "\t12.5\t", "0.50",
    "3.14159265", "1e3", "1E3", "1d3", "1D3", "5.e3", "0.001", "1000", "-30", "123456.5",
    "999999.5", "9999995", "0.0001", "0.00001", "1e-5", "1234567890123456789012345678901234",
    "1234567890123456789012345678901abc", "3.4028235e38", "3.40282e+038", "3.40283e+038",
    "1e39", "-1e39", "1e400", "1e-50", "-1e-50", "1e-310", "0.5e-310", "1.4013e-045", "1e-46",
    "1.17549e-038", "2.5", "0.125", "1.0000001", "0.1", "0.2", "0.3", "6.02214076e23",
    "-273.15", "50", "7.07107", "1e", "1e+", "1+5", "1,5", "1 000", "0x10", "5abc", "inf",
    "nan", "", " ", "-", "+", ".", "abc", "1.#INF", "-1.#INF", "-1.#IND", "1.#QNAN",
]


class ComparedWithTheDesktop(PageCase):
    """The page and the desktop's pelnaro-calc read, convert and write every text of a table
    alike, in each of the six conversions."""

    def native(self, command, text):
        """(message or None, text): what the desktop prints for the text."""
        result = subprocess.run([NATIVE_CALC, command, text], capture_output=True, check=False,
                                timeout=30)
        line = result.stdout.decode() + result.stderr.decode()
        line = line.rstrip("\n")
        if result.returncode not in (0, 1):
            self.fail("pelnaro-calc %s %r: exit status %d: %s" % (command, text,
                                                                  result.returncode, line))
        return (line, None) if result.returncode == 1 else (None, line)

    def page(self, command, text):
        """(first message or None, result field, typed field) after typing the text into the
        command's field and clicking its button, answering every box that opens. A refused text
        leaves the field's value as it was (0), so a formula's guard may speak up after the
        reading message.

        Done in one go inside the page: the program is waiting for the page's next event, so it
        runs within each click and has finished when click() returns."""
        field, button, result, clear = COMMANDS[command]
        return tuple(self.js("""
            var q = function (n) { return document.querySelector('[data-control="' + n + '"]'); };
            var field = q(arguments[1]), result = q(arguments[3]);
            field.value = arguments[0];
            field.dispatchEvent(new Event('input', {bubbles: true}));
            q(arguments[2]).click();
            var messages = [];
            for (var box; (box = document.querySelector('dialog.pw-box[open]')) !== null;) {
                if (messages.length > 3) { throw new Error('boxes without end'); }
                messages.push(box.querySelector('.pw-box-text').textContent);
                box.querySelector('button').click();
            }
            var seen = [messages.length > 0 ? messages[0] : null, result.value, field.value];
            // The group back to 0, held values too, for the next row.
            field.value = '0';
            result.value = '0';
            q(arguments[4]).click();
            return seen;""", text, field, button, result, clear))

    def test_the_page_shows_the_desktops_texts(self):
        rows = []
        for text in COMPARED_TEXTS:
            show_message, shown = self.native("show", text)
            for command in COMMANDS:
                convert_message, converted = self.native(command, text)
                if show_message is not None:
                    # Refused: the field keeps its value, 0, and the command goes on with it.
                    converted = self.native(command, "0")[1]
                desktop = (convert_message, converted if converted is not None else "0",
                           shown if show_message is None else "0")
                rows.append((command, text, desktop, self.page(command, text)))
        mismatches = [row for row in rows if row[2] != row[3]]
        self.maxDiff = None
        self.assertEqual(mismatches, [])
        # The table reaches every outcome: results, refused texts and the formulas' guards.
        self.assertTrue(any(r[2][0] is None for r in rows))
        self.assertTrue(any(r[2][0] == READ_FAILURE for r in rows))
        self.assertTrue(any(r[2][0] == INPUT_ERROR for r in rows))


# pelnaro-calc's command: (field typed into, button, field of the result, the group's clear button)
COMMANDS = {
    "mw-to-db": (1006, 1000, 1003, 1038),
    "db-to-mw": (1003, 1007, 1006, 1038),
    "volt-to-db": (1011, 1009, 1010, 1039),
    "db-to-volt": (1010, 1012, 1011, 1039),
    "mw-to-volt": (1015, 1014, 1013, 1040),
    "volt-to-mw": (1013, 1016, 1015, 1040),
}


def main():
    global PAGE, NATIVE_CALC
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, NATIVE_CALC = sys.argv[1], sys.argv[2]
    if not os.path.isfile(PAGE):
        sys.exit("no page at " + PAGE)
    if not os.access(NATIVE_CALC, os.X_OK):
        sys.exit("no desktop pelnaro-calc at %s: build the dev preset first" % NATIVE_CALC)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()

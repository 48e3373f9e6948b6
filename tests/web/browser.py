"""Pelnaro's page in headless Chromium: what every page test shares.

Chromium is Debian's, driven through Debian's Selenium. The names of controls, dialogs, commands,
texts and help contexts come from the symbol table the desktop build's scenario_symbols prints
(tests/scenarios/symbols.cpp), never written here.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


def load_symbols(program):
    """The symbol table, {name: number or text}, from the scenario_symbols program."""
    if not os.access(program, os.X_OK):
        raise SystemExit("no scenario_symbols at %s: build the dev preset first" % program)
    result = subprocess.run([program], capture_output=True, check=True, timeout=30)
    return json.loads(result.stdout.decode("utf-8"))


# A screen wide enough for the toolbox beside the main window (both fit on neither side of the
# centred main window of a narrower one).
WIDE = (2400, 1100)


def chromium_options(scale=1, size=(1280, 900)):
    options = Options()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    # Chromium will not start its sandbox as root (a container's CI); anyone else keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    for arg in ["--headless=new", "--disable-gpu",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--lang=zh-CN", "--window-size=%d,%d" % size,
                "--force-device-scale-factor=%s" % scale,
                "--user-data-dir=" + tempfile.mkdtemp(prefix="pelnaro-chromium-")]:
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return options


def start_chromium(scale=1, environment=None, size=(1280, 900)):
    """Chromium at a device scale and window size; `environment` adds to the browser's
    (FONTCONFIG_FILE)."""
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    # A reader in China: the page's texts and the date picker's short date in Chinese.
    env = dict(os.environ, LANG="zh_CN.UTF-8", LANGUAGE="zh_CN:zh", LC_ALL="zh_CN.UTF-8",
               **(environment or {}))
    return webdriver.Chrome(service=Service(driver, env=env), options=chromium_options(scale, size))


def window_selector(template):
    return '.pw-window[data-template="%d"]' % template


class PageCase(unittest.TestCase):
    """Each test opens the page afresh; one Chromium serves all the tests of a class.

    PAGE (the built Pelnaro.html) and SYMBOLS (the symbol table) are set before the tests run."""

    PAGE = None
    SYMBOLS = None

    @classmethod
    def setUpClass(cls):
        cls.driver = start_chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.open_page()

    def open_page(self, query=""):
        self.driver.get("file://" + os.path.abspath(self.PAGE) + query)
        self.wait_for(lambda: self.state() == "running", "the window to open")
        self.driver.get_log("browser")  # forget what start-up said

    def tearDown(self):
        # Nothing the user did may end in an error on the page.
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    # --- The program's names -------------------------------------------------------------------

    def s(self, name):
        """The number or text the symbol table gives a name."""
        return self.SYMBOLS[name]

    def main_window(self):
        return window_selector(self.s("IDD_PELNARO_DIALOG"))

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

    def control(self, name, template=None):
        """The control of that name in the main window (or in the window of `template`)."""
        window = self.main_window() if template is None else window_selector(template)
        return self.driver.find_element(
            By.CSS_SELECTOR, '%s [data-control="%d"]' % (window, self.s(name)))

    def text(self, name):
        return self.js("return arguments[0].value ?? arguments[0].textContent",
                       self.control(name))

    def type_into(self, name, text):
        field = self.control(name)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def put(self, name, text):
        """What a paste leaves in a field, without typing it key by key."""
        self.put_into(self.control(name), text)

    def put_into(self, field, text):
        """What a paste leaves in that element."""
        # Sent as UTF-16 code units, so that half an emoji survives the way there too.
        units = list(text.encode("utf-16-le", "surrogatepass"))
        codes = [units[i] | units[i + 1] << 8 for i in range(0, len(units), 2)]
        self.js("var s = ''; var c = arguments[1];"
                "for (var i = 0; i < c.length; i += 4096) {"
                "  s += String.fromCharCode.apply(null, c.slice(i, i + 4096)); }"
                "arguments[0].value = s;"
                "arguments[0].dispatchEvent(new Event('input', {bubbles: true}))",
                field, codes)

    def click(self, name):
        self.control(name).click()

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def focused(self):
        """The number of the control with the focus, or None."""
        return self.js("var e = document.activeElement;"
                       "return e && e.dataset.control ? Number(e.dataset.control) : null")

    def boxes(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "dialog.pw-box[open]")

    def settled(self):
        """Waits until the program has taken every queued event (it runs between them)."""
        self.js("return new Promise(function (done) { setTimeout(done, 0); })")

    def expect_one_box(self, text):
        box = self.wait_for(lambda: self.boxes(), "a message box")
        self.settled()
        self.assertEqual(len(self.boxes()), 1)
        box = box[0]
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".pw-box-text").text, text)
        return box

    def answer_box(self, box):
        box.find_element(By.TAG_NAME, "button").click()
        self.wait_for(lambda: box not in self.boxes(), "the message box to close")
        self.settled()

    def selection(self, name):
        return self.js("var e = arguments[0]; return [e.selectionStart, e.selectionEnd,"
                       " e.value.length]", self.control(name))

    def open_context_menu(self, template=None):
        """The window's context menu, opened on its background; returns its entries."""
        # The window's background near its bottom-left corner, away from every control.
        window = self.main_window() if template is None else window_selector(template)
        client = self.driver.find_element(By.CSS_SELECTOR, window + " .pw-client")
        ActionChains(self.driver).move_to_element_with_offset(
            client, -client.size["width"] // 2 + 6, client.size["height"] // 2 - 6) \
            .context_click().perform()
        menu = self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"),
                             "the context menu")[0]
        return menu.find_elements(By.CSS_SELECTOR, '[role="menuitem"]')

    def help_topic(self):
        """The topic the help shows, and where its anchor stands in the help's view."""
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


def help_anchor(context):
    """The help document marks a topic by its context number in lower-case hexadecimal."""
    return "0x%x" % context

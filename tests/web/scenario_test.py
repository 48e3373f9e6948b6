#!/usr/bin/python3
"""The shared scenario list of the main window (tests/scenarios/main_window.scn), played on the
page in headless Chromium as a user plays it: clicks, typing and keys go through the browser, and
what is expected is read off the page.

    scenario_test.py PAGE SCENARIO_SYMBOLS SCENARIOS [unittest arguments]

PAGE is the built Pelnaro.html; SCENARIO_SYMBOLS the desktop build's scenario_symbols program,
which prints the names the list uses with their values; SCENARIOS the list. One test per scenario,
named after it.

The page's clock is the test's: before the page's own script runs, the time it reads stands still
at a fixed moment and its periodic timers fire only when a "tick" step says so, as the C++
players' manual clock has it. The window that ends says with what code (an event on the page).
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# --- The list --------------------------------------------------------------------------------------

# Steps and what they take: a name of a number, a quoted text, a key, a @text, a @context, a place.
SHAPES = {
    "type": ("number", "quoted"), "click": ("number",), "key": ("key",),
    "key-in-box": ("key",), "close": (), "tick": (), "menu": ("number",),
    "expect-text": ("number", "quoted"), "expect-focus": ("number",),
    "expect-selection": ("number", "quoted"), "expect-caret": ("number", "place"),
    "expect-default": ("number",), "expect-box": ("text",), "expect-help": ("context",),
    "expect-clock": (), "expect-dialog": ("number",), "expect-end": ("number",),
    "pick": ("number", "index"), "copy": ("number", "quoted"), "expect-open": ("number",),
    "expect-closed": ("number",),
}

# The keys the list names, as the browser's keyboard has them.
KEYS = {"Enter": Keys.RETURN, "KeypadEnter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB,
        "Space": Keys.SPACE, "F1": Keys.F1}
MODIFIERS = {"Shift": Keys.SHIFT, "Ctrl": Keys.CONTROL, "Alt": Keys.ALT}


def tokenize(line, number):
    """Words and quoted texts of a line, as (text, quoted); '#' outside quotes ends it."""
    tokens = []
    i = 0
    while i < len(line):
        c = line[i]
        if c in " \t\r":
            i += 1
        elif c == "#":
            break
        elif c == '"':
            text = ""
            i += 1
            while True:
                if i == len(line):
                    raise ValueError("line %d: a quoted text without its closing quote" % number)
                d = line[i]
                i += 1
                if d == '"':
                    break
                if d == "\\":
                    # Only before a quote, a backslash or n (a new line typed).
                    if i == len(line) or line[i] not in '"\\n':
                        raise ValueError("line %d: a stray backslash" % number)
                    d = "\n" if line[i] == "n" else line[i]
                    i += 1
                text += d
            tokens.append((text, True))
        else:
            start = i
            while i < len(line) and line[i] not in ' \t\r"':
                i += 1
            tokens.append((line[start:i], False))
    return tokens


def parse_key(name, number):
    held = []
    while "+" in name:
        modifier, name = name.split("+", 1)
        if modifier not in MODIFIERS:
            raise ValueError("line %d: unknown modifier %r" % (number, modifier))
        held.append(MODIFIERS[modifier])
    if name not in KEYS:
        raise ValueError("line %d: unknown key %r" % (number, name))
    return held, KEYS[name]


def parse_scenarios(text, symbols):
    """[(name, toolbox, [step])]; toolbox when the program starts with its toolbox option; a step
    is a dict with its kind, line, source and resolved arguments."""
    scenarios = []
    for number, line in enumerate(text.splitlines(), 1):
        tokens = tokenize(line, number)
        if not tokens:
            continue
        if line[:1] not in (" ", "\t"):
            toolbox = len(tokens) == 3 and tokens[2] == ("--toolbox", False)
            if tokens[0] != ("scenario", False) or (len(tokens) != 2 and not toolbox) or \
                    tokens[1][1]:
                raise ValueError("line %d: expected 'scenario Name' or 'scenario Name --toolbox'"
                                 % number)
            if any(name == tokens[1][0] for name, _, _ in scenarios):
                raise ValueError("line %d: scenario %r again" % (number, tokens[1][0]))
            scenarios.append((tokens[1][0], toolbox, []))
            continue
        kind, quoted = tokens[0]
        if quoted or kind not in SHAPES or not scenarios:
            raise ValueError("line %d: unknown step %r" % (number, kind))
        shape = SHAPES[kind]
        if len(tokens) != len(shape) + 1:
            raise ValueError("line %d: %r takes %d arguments" % (number, kind, len(shape)))
        step = {"kind": kind, "line": number, "source": line.strip()}
        for what, (value, quoted) in zip(shape, tokens[1:]):
            if what == "quoted" and not quoted and kind == "expect-text" and \
                    value.startswith("@"):
                what = "text"  # a text's @name stands for it where a window's text is expected
            if what == "quoted":
                if not quoted:
                    raise ValueError("line %d: the text goes in quotes" % number)
                step["text"] = value
            elif what == "index":
                if quoted or not value.isdigit() or not value.isascii() or len(value) > 3:
                    raise ValueError("line %d: the item of %r is a number from 0, not %r"
                                     % (number, kind, value))
                step["index"] = int(value)
            elif what == "key":
                step["key"] = parse_key(value, number)
            elif what == "place":
                step["at_end"] = value == "end"
            else:
                resolved = symbols.get(value) if not quoted else None
                is_text = isinstance(resolved, str)
                if resolved is None or (what == "text") != is_text or \
                        (what in ("text", "context")) != value.startswith("@"):
                    raise ValueError("line %d: %r is not a name of the table" % (number, value))
                step["text" if is_text else "number"] = resolved
        scenarios[-1][2].append(step)
    return scenarios


# --- The page's clock, timers and ended windows, set before the page's script runs ---------------

TEST_CLOCK = """
(() => {
    const test = {now: new Date(2000, 0, 3, 9, 5, 7).getTime(), timers: new Map(), next: 1,
                  ended: []};
    window.pelnaroTest = test;
    Date.now = () => test.now;
    window.setInterval = (fire) => {
        test.timers.set(test.next, fire);
        return test.next++;
    };
    window.clearInterval = (id) => test.timers.delete(id);
    test.tick = () => {
        test.now += 1000;
        for (const fire of [...test.timers.values()]) {
            fire();
        }
    };
    test.clockText = () => {
        const d = new Date(test.now);
        return `${d.getHours()}:${d.getMinutes()}:${d.getSeconds()}`;
    };
    document.addEventListener('pelnaro-window-ended', (e) => {
        test.ended.push([Number(e.target.dataset.template), e.detail]);
    });
})();
"""


class PageScenario(browser.PageCase):

    @classmethod
    def setUpClass(cls):
        # Wide enough for the toolbox beside the main window, as on a desktop screen.
        cls.driver = browser.start_chromium(size=browser.WIDE)
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": TEST_CLOCK})
        # The copy step reads the clipboard back, as a paste elsewhere would.
        cls.driver.execute_cdp_cmd("Browser.grantPermissions",
                                   {"permissions": ["clipboardReadWrite",
                                                    "clipboardSanitizedWrite"]})

    def setUp(self):
        pass  # each scenario opens the page itself

    def play(self, steps, toolbox=False):
        # The page's address is its command line: "?toolbox" for the program's --toolbox.
        self.open_page("?toolbox" if toolbox else "")
        self.ended_seen = 0
        for step in steps:
            try:
                self.settled()
                if step["kind"] != "expect-help":
                    self.assertFalse(self.help_open(), "the help was asked for and no "
                                     "expect-help step expected it")
                getattr(self, "step_" + step["kind"].replace("-", "_"))(step)
            except AssertionError as failure:
                raise AssertionError("main_window.scn:%d: %s: %s"
                                     % (step["line"], step["source"], failure)) from None
        self.settled()
        self.assertFalse(self.help_open(), "the help was asked for and no step expected it")
        self.assertEqual(self.boxes(), [], "a message box nobody expected is open")
        self.assertEqual(self.state(), "ended", "the steps have run out with a window open")

    # --- Where things are --------------------------------------------------------------------

    def windows(self):
        """The program's shown windows, the one the user works in first: the one that has the
        focus when it takes input (a modeless window beside the main one), else the owner of an
        open message box, else the newest."""
        return self.js(
            "var shown = [...document.querySelectorAll('.pw-window:not([hidden])')]"
            ".sort((a, b) => b.dataset.handle - a.dataset.handle);"
            "var a = document.activeElement; var w = a && a.closest('.pw-window');"
            "var box = document.querySelector('dialog.pw-box[open]');"
            "var first = w && !w.inert && shown.includes(w) ? w"
            " : box ? shown.find(s => s.dataset.handle === box.dataset.owner) : null;"
            "return first ? [first, ...shown.filter(s => s !== first)] : shown")

    def active(self):
        windows = self.windows()
        self.assertTrue(windows, "no window is open")
        return windows[0]

    def window_of(self, template):
        """The open window made from the template, shown or not, or None."""
        found = self.driver.find_elements(By.CSS_SELECTOR, browser.window_selector(template))
        return found[0] if found else None

    def resolve(self, number):
        """The control with that number in the window the user works in, else in the windows
        behind it."""
        for window in self.windows():
            found = window.find_elements(By.CSS_SELECTOR, '[data-control="%d"]' % number)
            if found:
                return found[0]
        self.fail("no open window has the control %d" % number)

    def help_open(self):
        return self.js("var h = document.querySelector('dialog.pw-help'); return !!(h && h.open)")

    def keys(self, step):
        held, key = step["key"]
        chain = ActionChains(self.driver)
        for modifier in held:
            chain.key_down(modifier)
        chain.send_keys(key)
        for modifier in reversed(held):
            chain.key_up(modifier)
        chain.perform()

    # --- The steps ---------------------------------------------------------------------------

    def step_type(self, step):
        field = self.resolve(step["number"])
        ActionChains(self.driver).click(field).perform()
        if self.js("return document.activeElement") == field:
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(Keys.DELETE)
            if step["text"]:
                field.send_keys(step["text"])

    def step_click(self, step):
        # At the control's place on the screen, whatever lies on top of it there.
        ActionChains(self.driver).click(self.resolve(step["number"])).perform()

    def step_key(self, step):
        self.keys(step)

    def step_key_in_box(self, step):
        self.assertTrue(self.boxes(), "no message box is open")
        self.keys(step)

    def step_close(self, step):
        self.active().find_element(By.CSS_SELECTOR, ".pw-close").click()

    def step_tick(self, step):
        self.js("pelnaroTest.tick()")

    def step_menu(self, step):
        # Only the main window has the program's entries in its menu.
        main = self.window_of(self.s("IDD_PELNARO_DIALOG"))
        window = main if main is not None else self.active()
        entries = self.open_context_menu(int(window.get_attribute("data-template")))
        chosen = [e for e in entries if e.get_attribute("data-command") == str(step["number"])]
        self.assertEqual(len(chosen), 1, "the window menu has no such entry")
        chosen[0].click()

    def step_pick(self, step):
        control = self.resolve(step["number"])
        if control.tag_name == "select":
            # The list opened and the item clicked, as the browser's own list takes it.
            options = control.find_elements(By.TAG_NAME, "option")
            self.assertLess(step["index"], len(options), "the list has no such item")
            options[step["index"]].click()
            return
        # A drop-down combo box: its button drops the list, and the item is clicked.
        combo = self.js("var f = arguments[0];"
                        "return [f.parentElement.querySelector('#' + f.getAttribute('aria-controls'))"
                        ", f.nextElementSibling]", control)
        listbox, button = combo
        ActionChains(self.driver).click(button).perform()
        self.assertEqual(control.get_attribute("aria-expanded"), "true", "the list is not open")
        options = listbox.find_elements(By.CSS_SELECTOR, '[role="option"]')
        self.assertLess(step["index"], len(options), "the list has no such item")
        ActionChains(self.driver).click(options[step["index"]]).perform()
        self.assertEqual(control.get_attribute("aria-expanded"), "false", "the list stays open")

    def step_copy(self, step):
        # Selected and copied with the keyboard, then read back from the clipboard itself.
        field = self.resolve(step["number"])
        ActionChains(self.driver).click(field).perform()
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").send_keys("c") \
            .key_up(Keys.CONTROL).perform()
        copied = self.driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done('clipboard: ' + e))")
        self.assertEqual(copied, step["text"])

    def step_expect_open(self, step):
        window = self.window_of(step["number"])
        self.assertTrue(window is not None and window.is_displayed(), "the window is not open")

    def step_expect_closed(self, step):
        self.assertIsNone(self.window_of(step["number"]), "the window is open")

    def step_expect_text(self, step):
        # A drop-down list shows its selected item's text; a multi-line field keeps its lines
        # with "\n" as the list writes them.
        self.assertEqual(self.js("var e = arguments[0]; return e.tagName === 'SELECT'"
                                 " ? (e.selectedOptions[0] ? e.selectedOptions[0].textContent : '')"
                                 " : e.value ?? e.textContent",
                                 self.resolve(step["number"])), step["text"])

    def step_expect_focus(self, step):
        focus = self.js("return document.activeElement")
        expected = self.resolve(step["number"])
        self.assertEqual(focus, expected, "the focus is on %s" % self.describe(focus))

    def describe(self, element):
        return self.js("var e = arguments[0]; var w = e && e.closest('.pw-window');"
                       "return e === null ? 'nothing' : (e.dataset.control ? 'control ' +"
                       " e.dataset.control : e.tagName) + (w ? ' of ' + w.dataset.template : '')",
                       element)

    def edit_state(self, number):
        return self.js("var e = arguments[0];"
                       "return [e.value.substring(e.selectionStart, e.selectionEnd),"
                       " e.selectionStart, e.value.length]", self.resolve(number))

    def step_expect_selection(self, step):
        self.assertEqual(self.edit_state(step["number"])[0], step["text"])

    def step_expect_caret(self, step):
        selected, caret, length = self.edit_state(step["number"])
        self.assertEqual(selected, "")
        self.assertEqual(caret, length if step["at_end"] else 0)

    def step_expect_default(self, step):
        drawn = self.js("var w = arguments[0].closest('.pw-window');"
                        "return [...w.querySelectorAll('.pw-button.pw-default')]"
                        ".map(b => Number(b.dataset.control))", self.resolve(step["number"]))
        self.assertEqual(drawn, [step["number"]])

    def step_expect_box(self, step):
        boxes = self.boxes()
        self.assertEqual(len(boxes), 1, "no message box is open")
        box = boxes[0]
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".pw-box-text").text, step["text"])
        # The application's title, which is the page's.
        self.assertEqual(box.find_element(By.CSS_SELECTOR, ".pw-caption").text,
                         self.driver.title)
        self.assertEqual(box.get_attribute("data-icon"), "warning")
        self.assertEqual(self.js("return arguments[0].inert", self.active()), True,
                         "the window behind the box takes input")
        self.answer_box(box)

    def step_expect_help(self, step):
        self.assertTrue(self.help_open(), "the help was not asked for")
        panel = self.driver.find_element(By.CSS_SELECTOR, "dialog.pw-help")
        self.assertEqual(panel.get_attribute("data-topic"), browser.help_anchor(step["number"]))
        # Read, and closed again, as a user goes back to the window.
        panel.find_element(By.CSS_SELECTOR, ".pw-close").click()
        self.wait_for(lambda: not self.help_open(), "the help to close")

    def step_expect_clock(self, step):
        clock = self.driver.find_elements(
            By.CSS_SELECTOR, '%s [data-control="%d"]' % (self.main_window(), self.s("IDC_TIME")))
        self.assertTrue(clock, "the main window is not open")
        self.assertEqual(clock[0].text, self.js("return pelnaroTest.clockText()"))

    def step_expect_dialog(self, step):
        self.assertEqual(int(self.active().get_attribute("data-template")), step["number"])

    def step_expect_end(self, step):
        ended = self.js("return pelnaroTest.ended")
        self.assertGreater(len(ended), self.ended_seen, "no window has ended")
        self.ended_seen = len(ended)
        template, code = ended[-1]
        self.assertEqual(code, step["number"], "the window %d ended with %d" % (template, code))


def add_tests(scenarios):
    for name, toolbox, steps in scenarios:
        setattr(PageScenario, "test_" + name,
                lambda self, steps=steps, toolbox=toolbox: self.play(steps, toolbox))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    page, program, path = sys.argv[1:4]
    if not os.path.isfile(page):
        sys.exit("no page at " + page)
    browser.PageCase.PAGE = page
    browser.PageCase.SYMBOLS = browser.load_symbols(program)
    with open(path, encoding="utf-8") as f:
        add_tests(parse_scenarios(f.read(), browser.PageCase.SYMBOLS))
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()

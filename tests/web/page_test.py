#!/usr/bin/python3
"""Pelnaro's page, opened from disk in headless Chromium and used as a user would: what only the
page has (pastes, an input method's composition, the elements it makes, the restart after the
program ends, the context menu, the help beside the window, the real clock) and the table of
texts compared with the desktop. What every window system shares is the scenario list's
(scenario_test.py).

    page_test.py PAGE NATIVE_CALC SCENARIO_SYMBOLS [unittest arguments]

PAGE is the built Pelnaro.html; NATIVE_CALC is the desktop build's pelnaro-calc, the reference for
the table of texts that the page must show exactly as the desktop does; SCENARIO_SYMBOLS the
desktop build's scenario_symbols, which names the controls, texts and help contexts.
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import PageCase, help_anchor, window_selector  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

NATIVE_CALC = None


class PageTest(PageCase):

    def test_each_control_is_an_element_of_its_kind_with_its_name(self):
        # Each control placed inside the window's client area, the first of the template on top.
        z = self.js("return [...document.querySelectorAll(arguments[0] + ' [data-control]')]"
                    ".map(e => Number(e.style.zIndex))", self.main_window())
        self.assertGreater(len(z), 1)
        self.assertEqual(z, sorted(z, reverse=True))
        self.assertEqual(self.control("IDC_DATE").get_attribute("type"), "date")
        # Every field and button has a name of its own for a screen reader.
        names = self.js("return [...document.querySelectorAll(arguments[0] + ' input,'"
                        " + arguments[0] + ' button[data-control]')]"
                        ".map(e => e.getAttribute('aria-label') || '')", self.main_window())
        self.assertNotIn("", names)
        self.assertEqual(len(set(names)), len(names))
        # A field's and a label's text, at a whole pixel, take each face whole, its small-size
        # bitmaps for every character (crisp there); a button's, centred, its outlines for all
        # but the Chinese ones.
        def first_family(selector):
            return self.js("return [...document.querySelectorAll(arguments[0] + ' '"
                           " + arguments[1])]"
                           ".map(e => getComputedStyle(e).fontFamily.split(',')[0])",
                           self.main_window(), selector)
        fields = first_family("input[type=text]")
        self.assertTrue(fields and all(f.endswith("-whole") for f in fields), fields)
        buttons = first_family("button[data-control]")
        self.assertTrue(buttons and not any(f.endswith("-whole") for f in buttons), buttons)
        # Its faces draw Chinese: the page has nothing to say beside the window.
        self.assertFalse(self.driver.find_element(By.ID, "pelnaro-status").is_displayed())

    def test_the_window_lies_above_the_desktop_and_its_icon_is_drawn(self):
        about = self.open_about_box()
        # The about box lies above the main window: a click on its button reaches the button.
        self.assertTrue(self.js(
            "var b = arguments[0].querySelector('[data-control]:not(img)')"
            ".getBoundingClientRect();"
            "var hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);"
            "return hit !== null && hit.closest('.pw-window') === arguments[0]", about))
        icon = about.find_element(By.CSS_SELECTOR, "img.pw-icon")
        self.assertTrue(self.js("return arguments[0].complete && arguments[0].naturalWidth > 0",
                                icon))
        self.press(Keys.ESCAPE)

    def test_the_help_stands_above_a_box_and_beside_the_window_at_its_topic(self):
        # F1 in a box: the box's topic, above the box and taking input over it; closing the help
        # leaves the box open, still to be answered.
        self.type_into("IDC_EDIT_MW1", "")
        self.click("IDOK")
        box = self.expect_one_box(self.s("@READ_FAILURE"))
        self.press(Keys.F1)
        topic, top = self.help_topic()
        self.assertEqual(topic, help_anchor(self.s("@HELP_READ_FAILURE")))
        self.assertLessEqual(abs(top), 2)
        help_panel = self.driver.find_element(By.CSS_SELECTOR, ".pw-help")
        self.assertTrue(self.js("return arguments[0].matches(':modal')", help_panel))
        help_panel.find_element(By.CSS_SELECTOR, ".pw-close").click()
        self.wait_for(lambda: not help_panel.is_displayed(), "the help to close")
        self.assertEqual(self.boxes(), [box])
        self.answer_box(box)
        self.assertEqual(self.focused(), self.s("IDC_EDIT_MW1"))

        # F1 in the main window: the main window's topic, scrolled to, beside the window.
        self.press(Keys.F1)
        self.wait_for(lambda: help_panel.get_attribute("data-topic")
                      == help_anchor(self.s("@HELP_MAIN_WINDOW")), "the main window's topic")
        topic, top = self.help_topic()
        self.assertLessEqual(abs(top), 2)
        self.assertFalse(self.js("return arguments[0].matches(':modal')", help_panel))
        # The window goes on taking input beside it.
        self.type_into("IDC_EDIT_MW1", "0.001")
        self.click("IDC_CALC_DB1")
        self.wait_for(lambda: self.text("IDC_EDIT_DB1") != "0", "the conversion")

    def test_a_box_lies_above_the_help_beside_the_window(self):
        self.press(Keys.F1)
        self.help_topic()
        self.type_into("IDC_EDIT_MW1", "")
        self.press(Keys.ENTER)  # "退出" may lie under the help on a narrow screen
        box = self.expect_one_box(self.s("@READ_FAILURE"))
        # Every corner and the middle of the box are the box's, whatever lies beside it.
        self.assertTrue(self.js(
            "var b = arguments[0].getBoundingClientRect();"
            "return [[b.left + 2, b.top + 2], [b.right - 2, b.top + 2], [b.left + 2, b.bottom - 2],"
            " [b.right - 2, b.bottom - 2], [(b.left + b.right) / 2, (b.top + b.bottom) / 2]]"
            ".every(([x, y]) => arguments[0].contains(document.elementFromPoint(x, y)))", box))
        self.answer_box(box)

    def wait_ended(self):
        self.wait_for(lambda: self.state() == "ended", "the program to end")
        status = self.driver.find_element(By.ID, "pelnaro-status")
        self.assertTrue(status.is_displayed())
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-window"), [])
        return status

    def test_the_program_starts_again_after_it_has_ended(self):
        self.press(Keys.ENTER)
        status = self.wait_ended()
        status.find_element(By.TAG_NAME, "button").click()
        self.wait_for(lambda: self.state() == "running", "the program to start again")
        self.assertEqual(self.focused(), self.s("IDOK"))
        self.type_into("IDC_EDIT_MW1", "0.001")
        self.click("IDC_CALC_DB1")
        self.wait_for(lambda: self.text("IDC_EDIT_DB1") != "0", "the conversion")

    def test_the_help_goes_with_the_program(self):
        self.press(Keys.F1)
        self.help_topic()
        self.driver.find_element(By.CSS_SELECTOR, self.main_window() + " .pw-close").click()
        self.wait_ended()
        self.assertEqual([e for e in self.driver.find_elements(By.CSS_SELECTOR, ".pw-help")
                          if e.is_displayed()], [])

    def test_enter_that_ends_a_composition_is_the_input_methods(self):
        # The key that chooses an input method's characters: the window neither ends nor runs a
        # command, and the text stays as the input method leaves it.
        self.type_into("IDC_EDIT_MW1", "5")
        for composing in ({"isComposing": True}, {"keyCode": 229}):
            with self.subTest(composing=composing):
                self.js("var e = new KeyboardEvent('keydown', Object.assign({key: 'Enter',"
                        " bubbles: true, cancelable: true}, arguments[1]));"
                        "if (arguments[1].keyCode) Object.defineProperty(e, 'keyCode',"
                        " {value: arguments[1].keyCode});"
                        "arguments[0].dispatchEvent(e)", self.control("IDC_EDIT_MW1"), composing)
                self.settled()
                self.assertEqual(self.state(), "running")
                self.assertEqual(self.boxes(), [])
                self.assertEqual(self.text("IDC_EDIT_MW1"), "5")
        # A plain Enter afterwards is the window's again.
        self.press(Keys.ENTER)
        self.wait_ended()

    def test_the_clock_ticks_and_leaves_a_half_typed_number_alone(self):
        self.type_into("IDC_EDIT_MW1", "1.")
        clock = re.compile(r"^([01]?\d|2[0-3]):[0-5]?\d:[0-5]?\d$")
        first = self.wait_for(lambda: clock.match(self.text("IDC_TIME")) and self.text("IDC_TIME"),
                              "the clock to show the time")
        self.wait_for(lambda: self.text("IDC_TIME") != first, "the clock to tick", timeout=5)
        self.assertTrue(clock.match(self.text("IDC_TIME")))
        self.assertEqual(self.text("IDC_EDIT_MW1"), "1.")
        self.assertEqual(self.focused(), self.s("IDC_EDIT_MW1"))
        self.assertEqual(self.selection("IDC_EDIT_MW1"), [2, 2, 2])  # the caret where typing left it
        self.assertEqual(self.boxes(), [])

    def about_box(self):
        return self.wait_for(
            lambda: [w for w in self.driver.find_elements(
                By.CSS_SELECTOR, window_selector(self.s("IDD_ABOUTBOX"))) if w.is_displayed()],
            "the about box")[0]

    def about_entry(self):
        """The context menu's entry that opens the about box."""
        entries = [e for e in self.open_context_menu()
                   if e.get_attribute("data-command") == str(self.s("IDM_ABOUTBOX"))]
        self.assertEqual(len(entries), 1)
        return entries[0]

    def open_about_box(self):
        self.about_entry().click()
        return self.about_box()

    def test_the_context_menus_access_key_chooses_its_entry(self):
        for shifted in (False, True):
            with self.subTest(shifted=shifted):
                self.setUp()
                item = self.about_entry()
                # The letter the entry's text marks, shown underlined.
                key = item.find_element(By.TAG_NAME, "u").text
                self.assertEqual(len(key), 1)
                self.press(key.upper() if shifted else key.lower())
                self.about_box()
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"), [])
                self.press(Keys.ESCAPE)
                self.wait_for(lambda: not self.driver.find_elements(
                    By.CSS_SELECTOR, window_selector(self.s("IDD_ABOUTBOX"))),
                    "the about box to close")
                self.assertEqual(self.state(), "running")

    def test_alt_space_opens_the_windows_menu_and_presses_no_button(self):
        # The focus starts on a button; Space alone would press it.
        self.assertIsNotNone(self.focused())
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.SPACE).key_up(Keys.ALT) \
            .perform()
        menu = self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"),
                             "the window's menu")[0]
        self.assertEqual(self.state(), "running")
        self.assertTrue(menu.is_displayed())
        self.press(Keys.ESCAPE)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"), [])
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
                self.put("IDC_EDIT_PEAK", text)
                if shown is None:
                    # "退出" refuses it and keeps it, selected, for the user to correct.
                    self.click("IDOK")
                    self.answer_box(self.expect_one_box(self.s("@READ_FAILURE")))
                    self.assertEqual(self.state(), "running")
                    self.assertEqual(self.focused(), self.s("IDC_EDIT_PEAK"))
                    kept = self.js("var v = arguments[0].value; return [v.length,"
                                   " Array.from({length: Math.min(64, v.length)},"
                                   " (_, i) => v.charCodeAt(i))]",
                                   self.control("IDC_EDIT_PEAK"))
                    units = text.encode("utf-16-le", "surrogatepass")
                    self.assertEqual(kept[0], len(units) // 2)
                    self.assertEqual(bytes(b for c in kept[1] for b in (c & 255, c >> 8)),
                                     units[:128])
                    self.assertEqual(self.selection("IDC_EDIT_PEAK")[:2], [0, len(units) // 2])
                else:
                    self.click("IDC_CLEAR1")  # a command: read all, then write all
                    self.wait_for(lambda: self.text("IDC_EDIT_PEAK") == shown,
                                  "the field to show " + shown)
                    self.assertEqual(self.boxes(), [])
                self.put("IDC_EDIT_PEAK", "0")
                self.click("IDC_CLEAR_PN")
                self.wait_for(lambda: self.text("IDC_EDIT_PEAK") == "0", "the field to be cleared")
        # And the page still works as before, without a reload.
        self.type_into("IDC_EDIT_MW1", "0.001")
        self.click("IDC_CALC_DB1")
        self.wait_for(lambda: self.text("IDC_EDIT_DB1") == "-30", "the dB field to show -30")


class ToolboxTest(PageCase):
    """The RF toolbox beside the main window: what only the page has (its menu entry's access
    key, the start from the page's address, the combo boxes' keys and list, a box in the main
    window that leaves the toolbox usable, and texts of any size)."""

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start_chromium(size=browser.WIDE)

    def toolbox(self):
        return self.wait_for(
            lambda: [w for w in self.driver.find_elements(
                By.CSS_SELECTOR, window_selector(self.s("IDD_RFTOOLBOX"))) if w.is_displayed()],
            "the toolbox")[0]

    def tool(self, name):
        return self.control(name, self.s("IDD_RFTOOLBOX"))

    def tool_text(self, name):
        return self.js("var e = arguments[0]; return e.tagName === 'SELECT'"
                       " ? e.selectedOptions[0].textContent : e.value ?? e.textContent",
                       self.tool(name))

    def wait_text(self, name, text):
        self.wait_for(lambda: self.tool_text(name) == text, "%s to show %r" % (name, text))

    def z(self, element):
        return int(self.js("return getComputedStyle(arguments[0]).zIndex", element))

    def test_the_menus_access_key_opens_it_beside_the_window_and_again_brings_it_up(self):
        for query in ("", "#toolbox", "?toolbox"):
            with self.subTest(query=query):
                self.open_page(query)
                if query == "":
                    entries = [e for e in self.open_context_menu()
                               if e.get_attribute("data-command") == str(self.s("IDM_TOOLBOX"))]
                    self.assertEqual(len(entries), 1)
                    key = entries[0].find_element(By.TAG_NAME, "u").text
                    self.assertEqual(len(key), 1)
                    self.press(key.lower())
                    self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".pw-menu"), [])
                toolbox = self.toolbox()
                main = self.driver.find_element(By.CSS_SELECTOR, self.main_window())
                self.assertEqual(self.focused(), self.s("IDC_LEVEL_VALUE"))
                # Beside its owner, not over it, and above it.
                a, b = main.rect, toolbox.rect
                self.assertTrue(b["x"] >= a["x"] + a["width"] or b["x"] + b["width"] <= a["x"])
                self.assertGreater(self.z(toolbox), self.z(main))
        # Asked for again from the main window: the same toolbox, focused, still above.
        self.type_into("IDC_EDIT_MW1", "1")
        self.assertEqual(self.focused(), self.s("IDC_EDIT_MW1"))
        entry = [e for e in self.open_context_menu()
                 if e.get_attribute("data-command") == str(self.s("IDM_TOOLBOX"))][0]
        entry.click()
        self.wait_for(lambda: self.focused() == self.s("IDC_LEVEL_VALUE"), "the toolbox's focus")
        self.assertEqual(len(self.driver.find_elements(
            By.CSS_SELECTOR, window_selector(self.s("IDD_RFTOOLBOX")))), 1)
        self.assertGreater(self.z(self.toolbox()),
                           self.z(self.driver.find_element(By.CSS_SELECTOR, self.main_window())))

    def test_the_combo_boxes_take_the_keys_of_the_desktop(self):
        self.open_page("?toolbox")
        self.toolbox()
        self.tool("IDC_LEVEL_VALUE").send_keys("0")
        self.wait_text("IDC_LEVEL_VRMS", "0.223607")
        ohms = self.tool("IDC_LEVEL_OHMS")
        ohms.click()
        # Alt+Down drops the list; Down marks the next item, Enter takes it.
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.DOWN).key_up(Keys.ALT) \
            .perform()
        self.assertEqual(ohms.get_attribute("aria-expanded"), "true")
        listbox = self.driver.find_element(By.ID, ohms.get_attribute("aria-controls"))
        self.assertTrue(listbox.is_displayed())
        self.assertEqual(listbox.get_attribute("role"), "listbox")
        self.press(Keys.DOWN)
        self.assertEqual(ohms.get_attribute("aria-activedescendant"),
                         listbox.find_elements(By.CSS_SELECTOR, '[role="option"]')[1]
                         .get_attribute("id"))
        self.press(Keys.ENTER)
        self.assertEqual(ohms.get_attribute("aria-expanded"), "false")
        self.wait_text("IDC_LEVEL_OHMS", "75")
        self.wait_text("IDC_LEVEL_VRMS", "0.273861")
        # Escape in the dropped list closes the list alone; the toolbox stays.
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.DOWN).key_up(Keys.ALT) \
            .send_keys(Keys.ESCAPE).perform()
        self.settled()
        self.assertEqual(ohms.get_attribute("aria-expanded"), "false")
        self.assertEqual(self.focused(), self.s("IDC_LEVEL_OHMS"))
        self.wait_text("IDC_LEVEL_OHMS", "75")
        # Up on the closed field takes the item before, as the desktop's combo box does.
        self.press(Keys.UP)
        self.wait_text("IDC_LEVEL_OHMS", "50")
        self.wait_text("IDC_LEVEL_VRMS", "0.223607")
        # A drop-down list: Down chooses the next unit.
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT) \
            .perform()
        self.assertEqual(self.focused(), self.s("IDC_LEVEL_UNIT"))
        before = self.tool_text("IDC_LEVEL_UNIT")
        self.press(Keys.DOWN)
        self.wait_for(lambda: self.tool_text("IDC_LEVEL_UNIT") != before, "the next unit")
        # 0 of the next unit, dBW, is 0 dBW.
        self.wait_text("IDC_LEVEL_DBW", "0")

    def test_the_impedance_list_drops_at_the_typed_text_and_keeps_it(self):
        # typed, the key that closes the list, the field while it is down and the item marked
        # then (-1 for none), the field and Vrms (of 0 dBm) after.
        cases = [
            ("93", Keys.ENTER, "93", -1, "93", "0.304959"),
            ("93", Keys.F4, "93", -1, "93", "0.304959"),
            ("93", Keys.ESCAPE, "93", -1, "93", "0.304959"),
            ("7", Keys.ENTER, "75", 1, "75", "0.273861"),
            ("7", Keys.ESCAPE, "75", 1, "75", "0.273861"),
            ("5", Keys.ENTER, "50", 0, "50", "0.223607"),
        ]
        self.open_page("?toolbox")
        self.toolbox()
        self.tool("IDC_LEVEL_VALUE").send_keys("0")
        ohms = self.tool("IDC_LEVEL_OHMS")
        listbox = self.driver.find_element(By.ID, ohms.get_attribute("aria-controls"))
        options = listbox.find_elements(By.CSS_SELECTOR, '[role="option"]')
        for typed, key, dropped, marked, after, vrms in cases:
            with self.subTest(typed=typed, key=key):
                self.put_tool("IDC_LEVEL_OHMS", typed)
                ohms.click()
                ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.DOWN) \
                    .key_up(Keys.ALT).perform()
                self.assertEqual(ohms.get_attribute("aria-expanded"), "true")
                self.assertEqual(self.tool_text("IDC_LEVEL_OHMS"), dropped)
                self.assertEqual(ohms.get_attribute("aria-activedescendant"),
                                 options[marked].get_attribute("id") if marked >= 0 else None)
                self.press(key)
                self.assertEqual(ohms.get_attribute("aria-expanded"), "false")
                self.wait_text("IDC_LEVEL_OHMS", after)
                self.wait_text("IDC_LEVEL_VRMS", vrms)
                self.assertEqual(self.toolbox().is_displayed(), True)

    def test_its_status_lines_and_they_alone_are_read_as_they_change(self):
        self.open_page("?toolbox")
        toolbox = self.toolbox()
        live = self.js("return [...arguments[0].querySelectorAll('[role=\"status\"]')]"
                       ".map(e => Number(e.dataset.control)).sort((a, b) => a - b)", toolbox)
        self.assertEqual(live, sorted(self.s(n) for n in (
            "IDC_LEVEL_STATUS", "IDC_MATCH_STATUS", "IDC_SUM_STATUS", "IDC_PNR_STATUS",
            "IDC_JIT_STATUS")))
        self.assertNotEqual(self.control("IDC_TIME").get_attribute("role"), "status")
        self.put_tool("IDC_LEVEL_VALUE", "abc")
        self.wait_for(lambda: self.tool("IDC_LEVEL_STATUS").text != "", "a refusal")

    def open_a_box_beside_it(self):
        """The page with the toolbox, and the main window's box for an unreadable field."""
        self.open_page("?toolbox")
        self.toolbox()
        self.type_into("IDC_EDIT_MW1", "")
        self.click("IDOK")
        return self.expect_one_box(self.s("@READ_FAILURE"))

    def test_it_takes_input_while_the_main_window_shows_a_box(self):
        box = self.open_a_box_beside_it()
        field = self.tool("IDC_MATCH_VSWR")
        field.click()
        field.send_keys("2")
        self.wait_text("IDC_MATCH_RL", "9.54243")
        self.assertEqual(self.boxes(), [box])
        # Its keys are its own: Enter stays in the toolbox, and the box waits.
        self.press(Keys.ENTER)
        self.settled()
        self.assertEqual(self.boxes(), [box])
        self.toolbox()
        self.answer_box(box)
        self.assertEqual(self.focused(), self.s("IDC_EDIT_MW1"))

    def test_the_main_windows_box_stands_over_the_main_window_and_moves_by_its_caption(self):
        box = self.open_a_box_beside_it()
        main = self.driver.find_element(By.CSS_SELECTOR, self.main_window()).rect
        toolbox = self.toolbox().rect
        placed = box.rect
        centre = lambda r, xy, size: r[xy] + r[size] / 2  # noqa: E731
        self.assertLessEqual(abs(centre(placed, "x", "width") - centre(main, "x", "width")), 1)
        self.assertLessEqual(abs(centre(placed, "y", "height") - centre(main, "y", "height")), 1)
        # Beside the toolbox on a wide page: none of the toolbox's results lies under it.
        self.assertTrue(placed["x"] >= toolbox["x"] + toolbox["width"]
                        or placed["x"] + placed["width"] <= toolbox["x"])
        caption = box.find_element(By.CSS_SELECTOR, ".pw-caption")
        ActionChains(self.driver).drag_and_drop_by_offset(caption, -60, 30).perform()
        self.assertEqual((box.rect["x"], box.rect["y"]), (placed["x"] - 60, placed["y"] + 30))
        # Moved, it is still the box to answer, with its one button's focus.
        self.assertTrue(self.js("return arguments[0].contains(document.activeElement)", box))
        self.press(Keys.ENTER)
        self.wait_for(lambda: box not in self.boxes(), "the message box to close")

    def test_closing_it_over_the_main_windows_box_hands_the_focus_to_the_box(self):
        box = self.open_a_box_beside_it()
        self.tool("IDC_MATCH_VSWR").click()
        self.press(Keys.ESCAPE)
        self.wait_for(lambda: not self.driver.find_elements(
            By.CSS_SELECTOR, window_selector(self.s("IDD_RFTOOLBOX"))), "the toolbox to close")
        self.assertTrue(self.js("return arguments[0].contains(document.activeElement)", box))
        # So the keys reach it again: Enter answers it.
        self.press(Keys.ENTER)
        self.wait_for(lambda: box not in self.boxes(), "the message box to close")

    def test_it_moves_by_its_caption_and_comes_to_the_front_over_the_help(self):
        self.open_page("?toolbox")
        toolbox = self.toolbox()
        # The help, opened from it, lies above it until the toolbox is clicked again; the main
        # window, which owns it, never comes above it.
        self.tool("IDC_LEVEL_VALUE").click()
        self.press(Keys.F1)
        help_panel = self.wait_for(
            lambda: [e for e in self.driver.find_elements(By.CSS_SELECTOR, ".pw-help")
                     if e.is_displayed()], "the help")[0]
        self.assertGreater(self.z(help_panel), self.z(toolbox))
        # A control of the toolbox the help leaves in sight.
        uncovered = self.js(
            "return [...arguments[0].querySelectorAll('[data-control]')].find(function (e) {"
            "  var r = e.getBoundingClientRect();"
            "  return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === e;"
            "})", toolbox)
        self.assertIsNotNone(uncovered)
        uncovered.click()
        self.assertGreater(self.z(toolbox), self.z(help_panel))
        self.control("IDC_EDIT_MW1").click()
        main = self.driver.find_element(By.CSS_SELECTOR, self.main_window())
        self.assertGreater(self.z(toolbox), self.z(main))
        # Dragged by its caption, where a narrow view has it over the main window.
        before = toolbox.rect
        caption = toolbox.find_element(By.CSS_SELECTOR, ".pw-caption")
        ActionChains(self.driver).drag_and_drop_by_offset(caption, -150, -40).perform()
        after = toolbox.rect
        self.assertEqual((after["x"], after["y"]), (before["x"] - 150, before["y"] - 40))

    def test_in_a_small_view_it_drags_with_the_pointer_and_aside_from_the_main_window(self):
        self.driver.set_window_size(1366, 768)
        try:
            self.open_page("?toolbox")
            toolbox = self.toolbox()
            caption = toolbox.find_element(By.CSS_SELECTOR, ".pw-caption")
            # Placed against the view's right edge, it leaves its close box clear of the scroll
            # bar that its height brings.
            close = toolbox.find_element(By.CSS_SELECTOR, ".pw-close")
            self.assertTrue(self.js(
                "var e = arguments[0], r = e.getBoundingClientRect();"
                "return document.elementFromPoint(r.right - 2, r.top + r.height / 2) === e",
                close))
            # The view is shorter than the toolbox: the desktop scrolls, and a drag follows the
            # pointer all the same.
            ActionChains(self.driver).drag_and_drop_by_offset(caption, 0, 100).perform()
            self.js("document.getElementById('pelnaro-desktop').scrollTop = 40")
            before = toolbox.rect
            self.assertEqual(before["y"], 60)
            ActionChains(self.driver).drag_and_drop_by_offset(caption, 5, 5).perform()
            after = toolbox.rect
            self.assertEqual((after["x"], after["y"]), (before["x"] + 5, before["y"] + 5))
            # Dragged as far right as it goes, it leaves the main window free, and a piece of its
            # caption in sight to bring it back by.
            view = self.js("return document.documentElement.clientWidth")
            grip = caption.rect["x"] + 10
            ActionChains(self.driver).move_to_element_with_offset(
                caption, 10 - caption.rect["width"] // 2, 0).click_and_hold().move_by_offset(
                view - 2 - grip, 0).release().perform()
            self.assertEqual(toolbox.rect["x"], view - 80)
            self.assertTrue(self.js(
                "var e = arguments[0], r = e.getBoundingClientRect();"
                "return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)"
                " === e", self.control("IDOK")))
        finally:
            self.driver.set_window_size(*browser.WIDE)

    def test_it_takes_input_while_the_about_box_runs_its_loop(self):
        self.open_page("?toolbox")
        self.toolbox()
        [e for e in self.open_context_menu()
         if e.get_attribute("data-command") == str(self.s("IDM_ABOUTBOX"))][0].click()
        about = window_selector(self.s("IDD_ABOUTBOX"))
        self.wait_for(lambda: self.driver.find_element(By.CSS_SELECTOR, about).is_displayed(),
                      "the about box")
        field = self.tool("IDC_SUM_LIST")
        field.click()
        field.send_keys("0\n0")
        self.wait_text("IDC_SUM_MW", "2")
        # Escape in the toolbox is the toolbox's: it closes, the about box stays.
        self.press(Keys.ESCAPE)
        self.wait_for(lambda: not self.driver.find_elements(
            By.CSS_SELECTOR, window_selector(self.s("IDD_RFTOOLBOX"))), "the toolbox to close")
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, about).is_displayed())

    def test_any_text_leaves_it_responsive(self):
        self.open_page("?toolbox")
        self.toolbox()
        table = "\n".join("%d,-%d" % (1000 + i, 80 + i % 50) for i in range(100000))
        cases = [
            # (field, text, the field that answers, what it then shows)
            ("IDC_JIT_CARRIER", "2.4G", "IDC_JIT_DBC", ""),
            ("IDC_JIT_TABLE", table, "IDC_JIT_STATUS", ""),
            ("IDC_JIT_TABLE", "😀\n\u0001,\u0007", "IDC_JIT_DBC", ""),
            ("IDC_SUM_LIST", "\n".join(["-3"] * 100000), "IDC_SUM_STATUS", ""),
            ("IDC_SUM_LIST", "\ud83d", "IDC_SUM_DBM", ""),
            ("IDC_LEVEL_VALUE", "1" * 200000, "IDC_LEVEL_STATUS", ""),
            ("IDC_LEVEL_OHMS", "😀" * 1000, "IDC_LEVEL_VRMS", ""),
        ]
        for name, text, answer, shown in cases:
            with self.subTest(name=name, text=text[:12], length=len(text)):
                self.put_tool(name, text)
                self.settled()
                self.assertEqual(self.state(), "running")
                self.assertEqual(self.boxes(), [])
                self.assertEqual(self.tool_text(answer), shown)
        # And it still computes, the long text replaced by a typed one.
        self.put_tool("IDC_LEVEL_OHMS", "50")
        self.put_tool("IDC_LEVEL_VALUE", "0")
        self.wait_text("IDC_LEVEL_VRMS", "0.223607")

    def put_tool(self, name, text):
        self.put_into(self.tool(name), text)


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
        field, button, result, clear = (self.s(name) for name in COMMANDS[command])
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
        self.assertTrue(any(r[2][0] == self.s("@READ_FAILURE") for r in rows))
        self.assertTrue(any(r[2][0] == self.s("@INPUT_ERROR") for r in rows))


class NoChineseFace(PageCase):
    """The page where the desktop has no face with Chinese characters (run under such a font
    configuration): it says so beside the window, in letters any face has, naming a package to
    install, and works all the same."""

    def test_it_says_which_package_to_install_and_works_all_the_same(self):
        self.open_page()
        status = self.driver.find_element(By.ID, "pelnaro-status")
        self.wait_for(status.is_displayed, "the page's line")
        self.assertTrue(status.text.isascii())
        self.assertIn("fonts-noto-cjk", status.text)
        self.type_into("IDC_EDIT_MW1", "0.001")
        self.click("IDC_CALC_DB1")
        self.wait_for(lambda: self.text("IDC_EDIT_DB1") == "-30", "the dB field to show -30")


# pelnaro-calc's command: (field typed into, button, field of the result, the group's clear button)
COMMANDS = {
    "mw-to-db": ("IDC_EDIT_MW1", "IDC_CALC_DB1", "IDC_EDIT_DB1", "IDC_CLEAR1"),
    "db-to-mw": ("IDC_EDIT_DB1", "IDC_CALC_MW1", "IDC_EDIT_MW1", "IDC_CLEAR1"),
    "volt-to-db": ("IDC_EDIT_VOLT2", "IDC_CALC_DB2", "IDC_EDIT_DB2", "IDC_CLEAR2"),
    "db-to-volt": ("IDC_EDIT_DB2", "IDC_CALC_VOLT2", "IDC_EDIT_VOLT2", "IDC_CLEAR2"),
    "mw-to-volt": ("IDC_EDIT_MW3", "IDC_CALC_VOLT3", "IDC_EDIT_VOLT3", "IDC_CLEAR3"),
    "volt-to-mw": ("IDC_EDIT_VOLT3", "IDC_CALC_MW3", "IDC_EDIT_MW3", "IDC_CLEAR3"),
}


def main():
    global NATIVE_CALC
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    page, NATIVE_CALC, symbols = sys.argv[1:4]
    if not os.path.isfile(page):
        sys.exit("no page at " + page)
    if not os.access(NATIVE_CALC, os.X_OK):
        sys.exit("no desktop pelnaro-calc at %s: build the dev preset first" % NATIVE_CALC)
    PageCase.PAGE = page
    PageCase.SYMBOLS = browser.load_symbols(symbols)
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()

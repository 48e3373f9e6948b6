#!/usr/bin/python3
"""An automated accessibility audit of the page with axe-core in headless Chromium: no violation
of any of its rules on the main window, on the RF toolbox beside it (with values typed, a
refusal shown and a combo box's list dropped), on a message box, on the window's menu and on the
help, its text included.

    axe_test.py PAGE SCENARIO_SYMBOLS AXE_SCRIPT [unittest arguments]

AXE_SCRIPT is axe-core's axe.min.js (scripts/test-web.sh installs the package with npm).
"""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import PageCase, window_selector  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

AXE = None

# Every rule axe-core has, the best practices included.
AUDIT = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']})
    .then((r) => done(JSON.stringify(r.violations.map((v) => ({
        rule: v.id, impact: v.impact, help: v.help,
        nodes: v.nodes.map((n) => [n.target.join(' '), n.failureSummary])})))))
    .catch((e) => done(JSON.stringify([{rule: 'axe failed', help: String(e), nodes: []}])));
"""


class Audit(PageCase):

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start_chromium(size=browser.WIDE)

    def setUp(self):
        pass  # each case opens the page itself

    def audit(self):
        self.settled()
        self.js(AXE)
        violations = json.loads(self.driver.execute_async_script(AUDIT))
        self.assertEqual(violations, [], json.dumps(violations, ensure_ascii=False, indent=1))

    def toolbox(self, name):
        return self.control(name, self.s("IDD_RFTOOLBOX"))

    def test_the_main_window(self):
        self.open_page()
        self.audit()

    def test_the_about_box(self):
        self.open_page()
        [e for e in self.open_context_menu()
         if e.get_attribute("data-command") == str(self.s("IDM_ABOUTBOX"))][0].click()
        self.wait_for(lambda: self.driver.find_element(
            By.CSS_SELECTOR, window_selector(self.s("IDD_ABOUTBOX"))).is_displayed(),
            "the about box")
        self.audit()

    def test_a_message_box(self):
        self.open_page()
        self.type_into("IDC_EDIT_MW1", "")
        self.click("IDOK")
        self.expect_one_box(self.s("@READ_FAILURE"))
        self.audit()

    def test_the_windows_menu(self):
        self.open_page()
        self.open_context_menu()
        self.audit()

    def test_the_help_beside_the_window_and_its_document(self):
        self.open_page()
        self.control("IDC_EDIT_DB1").click()
        self.press(Keys.F1)
        frame = self.wait_for(
            lambda: [e for e in self.driver.find_elements(By.CSS_SELECTOR, ".pw-help iframe")
                     if e.is_displayed()], "the help")[0]
        self.audit()
        # The help's text is a document of its own, which an audit of the page does not enter.
        self.driver.switch_to.frame(frame)
        try:
            self.wait_for(lambda: self.js("return document.body.childElementCount") > 0,
                          "the help's text")
            self.audit()
        finally:
            self.driver.switch_to.default_content()

    def test_the_toolbox_with_values_a_refusal_and_a_dropped_list(self):
        self.open_page("?toolbox")
        self.wait_for(lambda: self.focused() == self.s("IDC_LEVEL_VALUE"), "the toolbox")
        self.audit()
        for name, text in (("IDC_LEVEL_VALUE", "0"), ("IDC_MATCH_VSWR", "0.5"),
                           ("IDC_SUM_LIST", "0\n0")):
            field = self.toolbox(name)
            field.click()
            field.send_keys(text)
        self.audit()
        self.toolbox("IDC_LEVEL_OHMS").click()
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.DOWN).key_up(Keys.ALT) \
            .perform()
        self.assertEqual(self.toolbox("IDC_LEVEL_OHMS").get_attribute("aria-expanded"), "true")
        self.audit()


def main():
    global AXE
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    page, symbols, script = sys.argv[1:4]
    if not os.path.isfile(page):
        sys.exit("no page at " + page)
    if not os.path.isfile(script):
        sys.exit("no axe-core at %s: scripts/test-web.sh installs it" % script)
    with open(script, encoding="utf-8") as f:
        AXE = f.read()
    PageCase.PAGE = page
    PageCase.SYMBOLS = browser.load_symbols(symbols)
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == "__main__":
    main()

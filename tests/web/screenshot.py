#!/usr/bin/python3
"""Pictures of the page's window in headless Chromium, at 1x and 2x device scale.

    screenshot.py PAGE OUT_DIR [SCENARIO_SYMBOLS]

Writes OUT_DIR/screenshot-web.png (1x) and OUT_DIR/screenshot-web@2x.png, each after typing
0.001 into the mW field of the first group and clicking its "dB" button, and
OUT_DIR/screenshot-web-box.png with the reading-failure message open,
OUT_DIR/screenshot-web-menu.png with the window's context menu open, and
OUT_DIR/screenshot-web-about.png with the about box and the help beside it. SCENARIO_SYMBOLS,
the desktop build's program that names the controls, is build/dev/tests/scenarios/scenario_symbols
unless given. FONTCONFIG_FILE, when set, chooses the faces Chromium knows.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def wait(driver, script, *args, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = driver.execute_script(script, *args)
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("timed out: " + script)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page, out = sys.argv[1], sys.argv[2]
    symbols = browser.load_symbols(
        sys.argv[3] if len(sys.argv) > 3
        else os.path.join(SOURCE, "build/dev/tests/scenarios/scenario_symbols"))
    main_window = browser.window_selector(symbols["IDD_PELNARO_DIALOG"])

    def control(driver, name):
        return driver.find_element(By.CSS_SELECTOR, '%s [data-control="%d"]'
                                   % (main_window, symbols[name]))

    def type_into(driver, name, text):
        field = control(driver, name)
        field.click()
        field.send_keys(Keys.CONTROL, "a", Keys.DELETE)
        field.send_keys(text)

    os.makedirs(out, exist_ok=True)
    for scale, name in ((1, "screenshot-web.png"), (2, "screenshot-web@2x.png")):
        driver = browser.start_chromium(scale)
        try:
            driver.get("file://" + os.path.abspath(page))
            wait(driver, "return document.documentElement.dataset.pelnaro === 'running'")
            # The clock shows the time from the first tick on.
            wait(driver, "return arguments[0].textContent !== ''", control(driver, "IDC_TIME"))
            type_into(driver, "IDC_EDIT_MW1", "0.001")
            control(driver, "IDC_CALC_DB1").click()
            wait(driver, "return arguments[0].value !== '0'", control(driver, "IDC_EDIT_DB1"))
            driver.find_element(By.CSS_SELECTOR, main_window).screenshot(os.path.join(out, name))
            if scale != 1:
                continue
            type_into(driver, "IDC_EDIT_SPAN", "abc")
            control(driver, "IDOK").click()
            wait(driver, "return document.querySelector('dialog.pw-box[open]')")
            driver.save_screenshot(os.path.join(out, "screenshot-web-box.png"))
            driver.find_element(By.CSS_SELECTOR, "dialog.pw-box[open] button").click()
            wait(driver, "return !document.querySelector('dialog.pw-box[open]')")
            client = driver.find_element(By.CSS_SELECTOR, main_window + " .pw-client")
            ActionChains(driver).move_to_element_with_offset(
                client, -client.size["width"] // 2 + 6, client.size["height"] // 2 - 6) \
                .context_click().perform()
            wait(driver, "return document.querySelector('.pw-menu')")
            driver.save_screenshot(os.path.join(out, "screenshot-web-menu.png"))
            driver.find_element(By.CSS_SELECTOR, '.pw-menu [data-command="%d"]'
                                % symbols["IDM_ABOUTBOX"]).click()
            wait(driver, "var w = document.querySelector(arguments[0]); return w && !w.hidden",
                 browser.window_selector(symbols["IDD_ABOUTBOX"]))
            ActionChains(driver).send_keys(Keys.F1).perform()
            wait(driver, "var h = document.querySelector('.pw-help'); return h && h.open")
            time.sleep(0.5)
            driver.save_screenshot(os.path.join(out, "screenshot-web-about.png"))
        finally:
            driver.quit()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Pictures of the page's window in headless Chromium, at 1x and 2x device scale.

    screenshot.py PAGE OUT_DIR [SCENARIO_SYMBOLS]

Writes OUT_DIR/screenshot-web.png (1x) and OUT_DIR/screenshot-web@2x.png, each after typing
0.001 into the mW field of the first group and clicking its "dB" button, and
OUT_DIR/screenshot-web-box.png with the reading-failure message open,
OUT_DIR/screenshot-web-menu.png with the window's context menu open, and
OUT_DIR/screenshot-web-about.png with the about box and the help beside it, and
OUT_DIR/screenshot-toolbox-web.png (1x) and OUT_DIR/screenshot-toolbox-web@2x.png: the RF toolbox
beside the main window (the page opened as Pelnaro.html?toolbox), values typed into its groups
and 75 ohms picked from its impedance list, and OUT_DIR/help-web.png: the help beside the main
window in a 1280x1024 view, at the first group's formulas. SCENARIO_SYMBOLS,
the desktop build's program that names the controls, is build/dev/tests/scenarios/scenario_symbols
unless given. FONTCONFIG_FILE, when set, chooses the faces Chromium knows.
"""

import io
import os
import sys
import time

from PIL import Image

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
    for scale, name in ((1, "screenshot-toolbox-web.png"), (2, "screenshot-toolbox-web@2x.png")):
        toolbox_picture(page, symbols, scale, os.path.join(out, name))
    help_picture(page, os.path.join(out, "help-web.png"))


def help_picture(page, path):
    """F1 in the main window, and the help's contents entry for the first group clicked."""
    driver = browser.start_chromium(1)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1280, "height": 1024, "deviceScaleFactor": 1, "mobile": False})
        driver.get("file://" + os.path.abspath(page))
        wait(driver, "return document.documentElement.dataset.pelnaro === 'running'")
        ActionChains(driver).send_keys(Keys.F1).perform()
        wait(driver, "var h = document.querySelector('.pw-help'); return h && h.open")
        driver.switch_to.frame(driver.find_element(By.CSS_SELECTOR, ".pw-help iframe"))
        wait(driver, "return document.querySelector('a[href=\"#group1\"]')").click()
        driver.switch_to.default_content()
        time.sleep(0.3)
        driver.save_screenshot(path)
    finally:
        driver.quit()


# What is typed into the toolbox, field by field, as a user types it ("\n" is Enter).
TOOLBOX_TYPED = [
    ("IDC_LEVEL_VALUE", "-30"),
    ("IDC_MATCH_VSWR", "1.5"),
    ("IDC_SUM_LIST", "-3\n-3\n-10"),
    ("IDC_PNR_CARRIER", "-10"),
    ("IDC_PNR_NOISE", "-70"),
    ("IDC_PNR_RBW", "10k"),
    ("IDC_JIT_CARRIER", "2.4G"),
    ("IDC_JIT_TABLE", "1k,-80\n10k,-100\n100k,-120\n1M,-130"),
    ("IDC_JIT_FROM", "10k"),
]


def toolbox_picture(page, symbols, scale, path):
    """Both windows, cut from a screen wide enough for the toolbox beside the main window."""
    toolbox = browser.window_selector(symbols["IDD_RFTOOLBOX"])
    driver = browser.start_chromium(scale, size=browser.WIDE)
    try:
        # The whole screen as the page's area, with no room taken by a browser's own bars.
        width, height = browser.WIDE
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        driver.get("file://" + os.path.abspath(page) + "?toolbox")
        wait(driver, "var w = document.querySelector(arguments[0]); return w && !w.hidden", toolbox)
        for name, text in TOOLBOX_TYPED:
            field = driver.find_element(By.CSS_SELECTOR, '%s [data-control="%d"]'
                                        % (toolbox, symbols[name]))
            field.click()
            field.send_keys(text)
        ohms = driver.find_element(By.CSS_SELECTOR, '%s [data-control="%d"]'
                                   % (toolbox, symbols["IDC_LEVEL_OHMS"]))
        ActionChains(driver).click(ohms.find_element(By.XPATH, "following-sibling::button[1]")) \
            .perform()
        driver.find_elements(By.CSS_SELECTOR, "#%s [role=option]"
                             % ohms.get_attribute("aria-controls"))[1].click()
        wait(driver, "return arguments[0].value !== ''", driver.find_element(
            By.CSS_SELECTOR, '%s [data-control="%d"]' % (toolbox, symbols["IDC_JIT_JITTER"])))
        time.sleep(0.3)
        box = driver.execute_script(
            "var r = [...document.querySelectorAll('.pw-window:not([hidden])')]"
            ".map(w => w.getBoundingClientRect());"
            "return [Math.min(...r.map(b => b.left)), Math.min(...r.map(b => b.top)),"
            " Math.max(...r.map(b => b.right)), Math.max(...r.map(b => b.bottom))]")
        margin = 12
        shot = Image.open(io.BytesIO(driver.get_screenshot_as_png()))
        left, top, right, bottom = (round((v + d) * scale) for v, d in
                                    zip(box, (-margin, -margin, margin, margin)))
        shot.crop((max(0, left), max(0, top), min(shot.width, right),
                   min(shot.height, bottom))).save(path)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()

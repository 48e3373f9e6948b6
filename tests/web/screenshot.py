#!/usr/bin/python3
"""Pictures of the page's window in headless Chromium, at 1x and 2x device scale.

    screenshot.py PAGE OUT_DIR

Writes OUT_DIR/screenshot-web.png (1x) and OUT_DIR/screenshot-web@2x.png, each after typing
0.001 into the mW field of the first group and clicking its "dB" button, and
OUT_DIR/screenshot-web-box.png with the reading-failure message open, and
OUT_DIR/screenshot-web-about.png with the about box and the help beside it.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_test  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def wait(driver, script, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("timed out: " + script)


def open_page(driver, page):
    driver.get("file://" + os.path.abspath(page))
    wait(driver, "return document.documentElement.dataset.pelnaro === 'running'")
    # The clock shows the time from the first tick on.
    wait(driver, "return document.querySelector('[data-control=\"1050\"]').textContent !== ''")


def control(driver, number):
    return driver.find_element(By.CSS_SELECTOR, '.pw-window[data-template="102"] '
                                                '[data-control="%d"]' % number)


def main():
    page, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for scale, name in ((1, "screenshot-web.png"), (2, "screenshot-web@2x.png")):
        driver = page_test.start_chromium(scale)
        try:
            open_page(driver, page)
            field = control(driver, 1006)
            field.click()
            field.send_keys(Keys.CONTROL, "a", Keys.DELETE)
            field.send_keys("0.001")
            control(driver, 1000).click()
            wait(driver, "return document.querySelector('[data-control=\"1003\"]').value === '-30'")
            window = driver.find_element(By.CSS_SELECTOR, '.pw-window[data-template="102"]')
            window.screenshot(os.path.join(out, name))
            if scale == 1:
                field = control(driver, 1043)
                field.click()
                field.send_keys(Keys.CONTROL, "a", Keys.DELETE)
                field.send_keys("abc")
                control(driver, 1).click()
                wait(driver, "return document.querySelector('dialog.pw-box[open]')")
                driver.save_screenshot(os.path.join(out, "screenshot-web-box.png"))
                driver.find_element(By.CSS_SELECTOR, "dialog.pw-box[open] button").click()
                wait(driver, "return !document.querySelector('dialog.pw-box[open]')")
                client = driver.find_element(By.CSS_SELECTOR,
                                             '.pw-window[data-template="102"] .pw-client')
                ActionChains(driver).move_to_element_with_offset(
                    client, -client.size["width"] // 2 + 6, client.size["height"] // 2 - 6) \
                    .context_click().perform()
                wait(driver, "return document.querySelector('.pw-menu')")
                driver.save_screenshot(os.path.join(out, "screenshot-web-menu.png"))
                driver.find_element(By.CSS_SELECTOR, '.pw-menu [role="menuitem"]').click()
                wait(driver, "var w = document.querySelector('.pw-window[data-template=\"100\"]');"
                             "return w && !w.hidden")
                ActionChains(driver).send_keys(Keys.F1).perform()
                wait(driver, "var h = document.querySelector('.pw-help'); return h && !h.hidden")
                time.sleep(0.5)
                driver.save_screenshot(os.path.join(out, "screenshot-web-about.png"))
        finally:
            driver.quit()


if __name__ == "__main__":
    main()

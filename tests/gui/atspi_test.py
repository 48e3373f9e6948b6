#!/usr/bin/env python3
"""The real window read as a screen reader reads it: over AT-SPI, from a Pelnaro started on an X
server with Qt's bridge switched on, with --toolbox. Every control of the window and of the RF
toolbox must arrive with its name and role; a message box must arrive as an alert holding its text,
with the focus on "确定", while the toolbox beside the window goes on computing; and both windows
must be usable from the bridge alone (text set, buttons pressed, the box answered, the windows
closed).

Run inside a session bus and an X server of its own:
    dbus-run-session -- xvfb-run -a python3 atspi_test.py PATH/TO/Pelnaro
"""

import os
import re
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("atspi_test: python3-pyatspi is missing (scripts/install-deps.sh installs it)")
    sys.exit(77)

# role, name: every control a reader reaches, in tab order, and the clock.
EXPECTED = [
    ("push button", "退出"),
    ("push button", "第一 计算 dB"),
    ("text", "第一 dB"),
    ("text", "第一 mW"),
    ("push button", "第一 计算 mW"),
    ("push button", "第二 计算 dB"),
    ("text", "第二 dB"),
    ("text", "第二 V"),
    ("push button", "第二 计算 V"),
    ("text", "第三 V"),
    ("push button", "第三 计算 V"),
    ("text", "第三 mW"),
    ("push button", "第三 计算 mW"),
    ("spin button", "当前日期"),
    ("push button", "第一 清除"),
    ("push button", "第二 清除"),
    ("push button", "第三 清除"),
    ("text", "主峰值 dB"),
    ("text", "跨度值 Hz"),
    ("text", "偏移值 dB"),
    ("text", "相噪值 dBc/Hz"),
    ("push button", "VCO相位噪声 清除"),
    ("push button", "VCO相位噪声 计算"),
    ("label", "当前时间"),
]
# The labels and group boxes are named by what they show.
SHOWN = [
    "第一", "第二", "第三", "当前日期：", "（动态显示请点击黑三角）", "主峰值", "跨度值", "偏移值",
    "相噪值", "当前时间:", "dBc/Hz", "Hz", "已知dB、mW互求，使用只需输入数据再单击",
    "已知dB、V互求，使用只需输入数据再单击", "已知V、mW互求，使用只需输入数据再单击", "VCO相位噪声计算",
    "说明：此软件电压转换只适用于50欧母负载系统，dB、mW之间转换不受限制。",
]

# role, name: every tab stop of the RF toolbox, in tab order.
TOOLBOX = [
    ("text", "电平换算 数值"), ("combo box", "电平换算 单位"), ("combo box", "电平换算 阻抗 Ω"),
] + [("text", "电平换算 " + unit) for unit in (
    "W", "mW", "µW", "nW", "dBm", "dBW", "dBµV", "dBmV", "dBV", "Vrms", "Vpk", "Vpp")] + [
    ("text", "驻波比"), ("text", "驻波比 回波损耗 dB"), ("text", "驻波比 反射系数"),
    ("text", "驻波比 失配损耗 dB"),
    ("text", "功率合成 各路功率 dBm"), ("text", "功率合成 合计 dBm"), ("text", "功率合成 合计 mW"),
    ("text", "相位噪声 载波电平 dBm"), ("text", "相位噪声 噪声电平 dBm"), ("text", "相位噪声 RBW Hz"),
    ("combo box", "相位噪声 检波器"), ("text", "相位噪声 检波修正 dB"),
    ("text", "相位噪声 L(f) dBc/Hz"),
    ("text", "抖动 载波频率 Hz"), ("text", "抖动 相位噪声表"), ("text", "抖动 积分起点 Hz"),
    ("text", "抖动 积分终点 Hz"), ("text", "抖动 积分噪声 dBc"), ("text", "抖动 RMS 相位 度"),
    ("text", "抖动 RMS 抖动 ps"),  # in the unit it is shown in, ps while it is empty
    ("push button", "关闭"),
]
# Results: read, never typed into.
TOOLBOX_RESULTS = [name for role, name in TOOLBOX[3:15]] + [
    "功率合成 合计 dBm", "功率合成 合计 mW", "相位噪声 L(f) dBc/Hz", "抖动 积分噪声 dBc",
    "抖动 RMS 相位 度", "抖动 RMS 抖动 ps"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def wait_for(what, predicate, seconds=30):
    """Polls the bus until `predicate` gives something; the window's start-up takes its time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = predicate()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("atspi_test: gave up waiting for " + what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    raise SystemExit("atspi_test: no press action on " + node.name)


def text_of(node):
    return node.queryText().getText(0, -1)


def check_controls(root, expected, where):
    """Each expected (role, name) once under root, in the order Tab visits them; what was seen."""
    seen = [(n.getRoleName(), n.name) for n in walk(root) if n is not root]
    print("%s as a reader hears it:" % where)
    for role, name in seen:
        print("  %-12s %s" % (role, name))
    for role, name in expected:
        check(seen.count((role, name)) == 1, "one %s named %r in %s" % (role, name, where))
    # A reader going through the window meets the controls in the order Tab visits them.
    check([c for c in seen if c in expected] == expected, "%s's controls in tab order" % where)
    return seen


def check_toolbox(toolbox):
    seen = check_controls(toolbox, TOOLBOX, "the toolbox")
    for text in ("电平换算", "驻波比 / 回波损耗", "功率合成", "相位噪声（RBW 法）", "相噪积分 / 抖动"):
        check(("panel", text) in seen or ("grouping", text) in seen, "a group named %r" % text)
    for name in TOOLBOX_RESULTS:
        node = find(toolbox, "text", name)
        check(node is not None and node.getState().contains(pyatspi.STATE_READ_ONLY),
              "the result %r is read-only" % name)


def main():
    exe = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb", LANG="zh_CN.UTF-8", LC_ALL="zh_CN.UTF-8")
    proc = subprocess.Popen([exe, "--toolbox"], env=env)
    try:
        app = wait_for("Pelnaro on the accessibility bus", lambda: app_named("Pelnaro"))
        window = wait_for("the main window", lambda: find(app, "dialog", "Pelnaro"))
        wait_for("the clock's first tick", lambda: re.fullmatch(
            r"\d{1,2}:\d{1,2}:\d{1,2}", find(window, "label", "当前时间").description or ""))

        seen = check_controls(window, EXPECTED, "the window")
        names = [name for _, name in seen]
        for text in SHOWN:
            check(text in names, "a control named %r" % text)
        check(not any(role in ("text", "push button", "spin button") and not name
                      for role, name in seen), "no unnamed field or button")

        toolbox = wait_for("the RF toolbox", lambda: find(app, "dialog", "RF 工具箱"))
        check_toolbox(toolbox)
        # Live: a value set from the bridge is converted at once.
        find(toolbox, "text", "电平换算 数值").queryEditableText().setTextContents("0")
        wait_for("the level's conversion", lambda: text_of(
            find(toolbox, "text", "电平换算 dBµV")) == "106.99", 10)
        # A list tells the item it shows, after its name; a status line the reason it gives.
        unit = find(toolbox, "combo box", "电平换算 单位")
        check(unit is not None and unit.description == "dBm",
              "the unit list tells its item (it tells %r)" % (unit and unit.description))
        find(toolbox, "text", "电平换算 数值").queryEditableText().setTextContents("x")
        wait_for("the level's status line", lambda: (find(
            toolbox, "label", "电平换算 状态").description or "").endswith("请键入一个数。"), 10)
        find(toolbox, "text", "电平换算 数值").queryEditableText().setTextContents("0")

        # An unreadable field and "退出": the message box, as an alert with the focus on "确定".
        field = find(window, "text", "第一 mW")
        field.queryEditableText().setTextContents("abc")
        press(find(window, "push button", "退出"))
        alert = wait_for("the message box", lambda: find(app, "alert"))
        texts = [n.name for n in walk(alert) if n.getRoleName() == "label"]
        check("请键入一个数。" in texts, "the alert holds its text (it has %r)" % texts)
        check(alert.name == "Pelnaro", "the alert has the application's caption")
        ok = find(alert, "push button", "确定")
        check(ok is not None, "the alert has its button 确定")
        # (The box's row of buttons counts as focused too, for holding the focused button.)
        focused = wait_for("the focus in the box", lambda: [
            n for n in walk(alert) if n.getRoleName() == "push button"
            and n.getState().contains(pyatspi.STATE_FOCUSED)], 10)
        check([(n.getRoleName(), n.name) for n in focused] == [("push button", "确定")],
              "the focus is on 确定 (it is on %r)" % [(n.getRoleName(), n.name) for n in focused])
        # The box is the main window's alone: the toolbox beside it goes on computing.
        find(toolbox, "text", "驻波比").queryEditableText().setTextContents("2")
        wait_for("the toolbox under the box", lambda: text_of(
            find(toolbox, "text", "驻波比 反射系数")) == "0.333333", 10)
        check(find(app, "alert") is not None, "the box stays open meanwhile")
        # The window under the box takes no action from the bridge either.
        press(find(window, "push button", "第一 清除"))
        time.sleep(0.5)
        check(text_of(find(window, "text", "第一 mW")) == "abc",
              "a button of the window under the box stays unpressed")
        press(ok)
        wait_for("the box to close", lambda: find(app, "alert") is None, 10)
        # The toolbox closes with its button, and the window goes on alone.
        press(find(toolbox, "push button", "关闭"))
        wait_for("the toolbox to close", lambda: find(app, "dialog", "RF 工具箱") is None, 10)

        # Mended from the bridge too, and the window ends as the user would end it.
        field.queryEditableText().setTextContents("0.001")
        press(find(window, "push button", "第一 计算 dB"))
        wait_for("the conversion", lambda: find(window, "text", "第一 dB").queryText()
                 .getText(0, -1) == "-30", 10)
        press(find(window, "push button", "退出"))
        check(proc.wait(timeout=20) == 0, "the window ends with status 0")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()

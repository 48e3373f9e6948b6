#!/usr/bin/env python3
"""The expected texts of tests/rf_test.cpp, worked out apart from the code under test.

Each result is computed from the definitions, as written in calc/rf.h, with mpmath at 800
significant digits (the integrals numerically, at 40) from the exact double values the texts read as, then rounded once to six
significant digits (a half away from zero) and written in the field's shape. A result whose exact
value lies within 1e-9 of a rounding tie is reported, so that no row depends on the last bits.

    python3 tests/rf_expected.py    prints the rows, to compare with the tables in the test
"""
import sys
from decimal import Decimal

from mpmath import mp, mpf, log10, sqrt, log, pi, inf, isinf, nstr

mp.dps = 800

PREFIX = {"k": 3, "M": 6, "G": 9}


def read(text):
    """The double a text reads as, as an exact mpf (the prefix letters for frequencies)."""
    text = text.strip()
    scale = 0
    if text and text[-1] in PREFIX:
        scale = PREFIX[text[-1]]
        text = text[:-1]
    return mpf(float(Decimal(text.replace("d", "e").replace("D", "e")).scaleb(scale)))


def shape(x):
    """Six significant digits, a half away from zero, "%.6g" with a three-digit exponent."""
    # Beyond the double range a result is infinity; below 2^-1022 it is zero, as a field reads
    # such a value.
    if abs(x) >= mpf(2) ** 1024 - mpf(2) ** 970:
        x = inf if x > 0 else -inf
    elif abs(x) < mpf(2) ** -1022:
        x = mpf(0)
    if isinf(x):
        return "1.#INF" if x > 0 else "-1.#INF"
    if x == 0:
        return "0"
    negative = x < 0
    x = abs(x)
    e = int(mp.floor(log10(x)))
    scaled = x / mpf(10) ** (e - 5)
    if scaled >= 10**6:
        e += 1
        scaled /= 10
    if scaled < 10**5:
        e -= 1
        scaled *= 10
    frac = scaled - mp.floor(scaled)
    if abs(frac - mpf("0.5")) < mpf("1e-9"):
        print("near a tie: %s" % nstr(x, 30), file=sys.stderr)
    d6 = int(mp.floor(scaled + mpf("0.5")))
    if d6 == 10**6:
        d6 = 10**5
        e += 1
    digits = str(d6).rstrip("0") or "0"
    if e < -4 or e >= 6:
        text = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        text += "e%s%03d" % ("-" if e < 0 else "+", abs(e))
    elif e >= 0:
        digits = digits.ljust(e + 1, "0")
        text = digits[: e + 1] + ("." + digits[e + 1 :] if len(digits) > e + 1 else "")
    else:
        text = "0." + "0" * (-e - 1) + digits
    return ("-" if negative else "") + text


# ---------------------------------------------------------------------------------------------
# Levels: everything through the level in dBW and the level in dBV, dBV = dBW + 10 lg Z (the
# power's level and the voltage's, each exact when it is what was given).

UNITS = ["W", "mW", "uW", "nW", "dBm", "dBW", "dBuV", "dBmV", "dBV", "Vrms", "Vpk", "Vpp"]
POWER = {"W": 0, "mW": -3, "uW": -6, "nW": -9}
POWER_DB = {"dBW": 0, "dBm": -3}
VOLT_DB = {"dBV": 0, "dBmV": -3, "dBuV": -6}
VOLT = {"Vrms": mpf(1), "Vpk": sqrt(2), "Vpp": 2 * sqrt(2)}


def level_all(value, unit, ohms):
    v = read(value)
    z = read(ohms)
    if unit in POWER:
        dbw = 10 * log10(v) + 10 * POWER[unit]
    elif unit in POWER_DB:
        dbw = v + 10 * POWER_DB[unit]
    elif unit in VOLT_DB:
        dbv = v + 20 * VOLT_DB[unit]
    else:
        dbv = 20 * log10(v / VOLT[unit])
    if unit in POWER or unit in POWER_DB:
        dbv = dbw + 10 * log10(z)
    else:
        dbw = dbv - 10 * log10(z)
    out = []
    for u in UNITS:
        if u == unit:
            out.append(v)
        elif u in POWER:
            out.append(mpf(10) ** (dbw / 10 - POWER[u]))
        elif u in POWER_DB:
            out.append(dbw - 10 * POWER_DB[u])
        elif u in VOLT_DB:
            out.append(dbv - 20 * VOLT_DB[u])
        else:
            out.append(mpf(10) ** (dbv / 20) * VOLT[u])
    return [shape(x) for x in out]


LEVEL_ROWS = [
    # (value, unit, ohms)
    ("0.5", "W", "50"), ("0.5", "W", "75"),
    ("2", "mW", "50"), ("2", "mW", "75"),
    ("25", "uW", "50"), ("25", "uW", "75"),
    ("1", "nW", "50"), ("1", "nW", "75"),
    ("-3.5", "dBm", "50"), ("-3.5", "dBm", "75"),
    ("10", "dBW", "50"), ("10", "dBW", "75"),
    ("60", "dBuV", "50"), ("60", "dBuV", "75"),
    ("0", "dBmV", "50"), ("0", "dBmV", "75"),
    ("-20", "dBV", "50"), ("-20", "dBV", "75"),
    ("1", "Vrms", "50"), ("1", "Vrms", "75"),
    ("0.5", "Vpk", "50"), ("0.5", "Vpk", "75"),
    ("3", "Vpp", "50"), ("3", "Vpp", "75"),
    ("0", "dBm", "50"), ("0", "dBm", "75"),
    # Any impedance, and the ends of the range.
    ("1", "W", "600"), ("13", "dBm", "1e-6"), ("1e-300", "W", "1e299"),
    ("1000", "dBm", "50"), ("-1000", "dBm", "50"), ("1e150", "Vpp", "1e-6"),
    ("3000", "dBuV", "1e200"), ("1e-200", "Vrms", "1e-300"), ("-3200", "dBm", "50"),
    # Close to a unit's reference: the level keeps its own digits.
    ("1000.000000087", "mW", "50"), ("1000006543.012667", "nW", "50"),
]


# ---------------------------------------------------------------------------------------------
# A mismatch: everything through |G|.

def mismatch_all(kind, value):
    x = read(value)
    if kind == "vswr":
        g = (x - 1) / (x + 1)
    elif kind == "rl":
        g = mpf(10) ** (-x / 20)
    elif kind == "gamma":
        g = x
    else:
        g = sqrt(1 - mpf(10) ** (-x / 10))
    vswr = inf if g == 1 else (1 + g) / (1 - g)
    rl = inf if g == 0 else -20 * log10(g)
    ml = -10 * log10(1 - g * g)
    return [shape(vswr), shape(rl), shape(g), shape(ml)]


MISMATCH_ROWS = [
    ("vswr", "1"), ("vswr", "1.0000001"), ("vswr", "1.5"), ("vswr", "2"), ("vswr", "1e6"),
    ("vswr", "1e300"),
    ("rl", "0.001"), ("rl", "9.54242509439325"), ("rl", "20"), ("rl", "300"),
    ("gamma", "0"), ("gamma", "1e-9"), ("gamma", "0.2"), ("gamma", "0.5"), ("gamma", "0.999999"),
    ("ml", "0"), ("ml", "1e-12"), ("ml", "0.511525224473813"), ("ml", "3"), ("ml", "500"),
]


# ---------------------------------------------------------------------------------------------
# Sums, spot phase noise, integrated phase noise.

def power_sum(values):
    return shape(10 * log10(sum(mpf(10) ** (read(v) / 10) for v in values)))


SUM_ROWS = [
    ["0", "0"], ["-3", "-3", "-3", "-3"], ["10", "20", "30"], ["-50"],
    ["0", "-200"], ["1000", "1000", "1000"], ["-1000", "-1000"], ["1000", "-1000"],
    ["-30.5", "-31.25", "-40", "-29.75"],
]


def pn_rbw(carrier, noise, rbw, corr):
    return shape(read(noise) - read(carrier) - 10 * log10(read(rbw)) + read(corr))


PN_ROWS = [
    ("-10", "-70", "10k", "2"), ("0", "-100", "1M", "-0.5"), ("-20.5", "-95.25", "300", "2"),
    ("5", "-80", "2.4G", "0"), ("-10", "-70", "1", "2"),
    ("-1.5e308", "1.5e308", "1", "-1.5e308"), ("-1e308", "1e308", "1", "0"),
    ("0", "1e16", "3", "-1e16"), ("1e12", "5.5", "3", "1e12"),
]


def level_at(points, f):
    for (f0, l0), (f1, l1) in zip(points, points[1:]):
        if f0 <= f <= f1:
            return l0 + (l1 - l0) * log(f / f0) / log(f1 / f0)
    raise ValueError


def jitter(carrier, table, lo=None, hi=None):
    pts = [(read(f), read(l)) for f, l in table]
    lo = read(lo) if lo else pts[0][0]
    hi = read(hi) if hi else pts[-1][0]
    cut = [(lo, level_at(pts, lo))] + [p for p in pts if lo < p[0] < hi] + [(hi, level_at(pts, hi))]
    # Integrated numerically rather than by the closed form, which would need the care near
    # b = -1 that the code under test takes.
    total = mpf(0)
    with mp.workdps(40):
        for (f0, l0), (f1, l1) in zip(cut, cut[1:]):
            slope = (l1 - l0) / log(f1 / f0)
            total += mp.quad(lambda f: mpf(10) ** ((l0 + slope * log(f / f0)) / 10), [f0, f1])
    rad = sqrt(2 * total)
    return [shape(10 * log10(total)), shape(rad), shape(rad * 180 / pi),
            shape(rad / (2 * pi * read(carrier)))]


JITTER_ROWS = [
    ("1G", [("1k", "-100"), ("10k", "-120")], None, None),
    ("1G", [("1k", "-100"), ("10k", "-110")], None, None),
    ("1G", [("1k", "-100"), ("10k", "-110.000001")], None, None),
    ("1G", [("1k", "-100"), ("10k", "-109.9999999999")], None, None),
    ("100M", [("100", "-90"), ("1M", "-90")], None, None),
    ("2.4G", [("1k", "-80"), ("10k", "-100"), ("100k", "-120"), ("1M", "-130")], None, None),
    ("2.4G", [("1k", "-80"), ("10k", "-100"), ("100k", "-120"), ("1M", "-130")], "5k", "500k"),
    ("2.4G", [("1k", "-80"), ("10k", "-100"), ("100k", "-120"), ("1M", "-130")], "10k", "100k"),
    ("2.4G", [("1k", "-80"), ("10k", "-100"), ("100k", "-120"), ("1M", "-130")], "20k", "30k"),
    ("2.4G", [("1k", "-80"), ("10k", "-100"), ("100k", "-120"), ("1M", "-130")], "200k", None),
    ("10M", [("10", "-60"), ("100", "-90"), ("1k", "-120"), ("10k", "-140"), ("100k", "-150"),
             ("1M", "-150")], None, None),
    ("1G", [("1k", "500"), ("10k", "480")], None, None),
    ("1G", [("1k", "-5000"), ("10k", "-5020")], None, None),
    ("1G", [("1k", "-100"), ("1.000001k", "-100.5")], None, None),
    ("1G", [("1k", "-30"), ("2k", "-190"), ("1M", "-100")], None, None),
    ("1e300", [("1k", "6200"), ("10k", "6200")], None, None),
    ("2.3e-308", [("1k", "-7000"), ("10k", "-7000")], None, None),
    ("1G", [("1k", "1e308"), ("10k", "-1e308")], None, None),
    ("1G", [("1k", "-1e308"), ("10k", "1e308")], None, "1.0001k"),
    ("1G", [("1e-300", "-100"), ("1e300", "-100")], None, None),
    ("100M", [("1k", "-1e15"), ("10k", "-100")], None, None),
]


def main():
    print("// Level: value, unit, ohms, then W mW uW nW dBm dBW dBuV dBmV dBV Vrms Vpk Vpp")
    for value, unit, ohms in LEVEL_ROWS:
        print(value, unit, ohms, " ".join(level_all(value, unit, ohms)))
    print("// Mismatch: kind, value, then vswr rl gamma ml")
    for kind, value in MISMATCH_ROWS:
        print(kind, value, " ".join(mismatch_all(kind, value)))
    print("// Sum")
    for row in SUM_ROWS:
        print(" ".join(row), "->", power_sum(row))
    print("// pn-rbw: carrier noise rbw correction")
    for row in PN_ROWS:
        print(" ".join(row), "->", pn_rbw(*row))
    print("// Jitter: dbc rad deg s")
    for carrier, table, lo, hi in JITTER_ROWS:
        print(carrier, table, lo, hi, " ".join(jitter(carrier, table, lo, hi)))


if __name__ == "__main__":
    main()

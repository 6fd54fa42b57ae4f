#!/usr/bin/env python3
"""Reference cases for padcalc's number text and pad arithmetic.

Writes three files that the calc tests read:

  tests/calc/data/format_one_decimal.txt   double bits -> FormatOneDecimal text
  tests/calc/data/parse_number.txt         separator, text -> double bits or failure kind
  tests/calc/data/formulas.txt             Parallel, DbToRatio and the four pad operations

The expected values are worked out here from first principles (exact decimal and rational
arithmetic), not by calling the program. Only the standard library is used and the random
seed is fixed, so the output is the same on every run.

Regenerate (from the repository root):

    python3 tools/reference/make_calc_reference.py

and commit the changed files under tests/calc/data/. An optional argument names another
output directory.

File format: one case per line, fields separated by a tab, '#' starts a comment line.
Doubles are their IEEE bit patterns as 16 hex digits. Texts are UTF-8 with backslash escapes:
\\\\ for a backslash, \\t for a tab, \\xHH for any other byte outside printable ASCII.
"""

import decimal
import math
import os
import random
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction

SEED = 20240611

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)  # the extended-range limit has 4933 digits

# ---------------------------------------------------------------------------------------------
# Doubles


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def hex_of(x):
    return "%016x" % bits_of(x)


def next_up(x):
    return math.nextafter(x, math.inf)


def next_down(x):
    return math.nextafter(x, -math.inf)


# ---------------------------------------------------------------------------------------------
# FormatOneDecimal, from the value's exact decimal expansion

decimal.getcontext().prec = 2000
decimal.getcontext().Emax = 999999
decimal.getcontext().Emin = -999999


def round_significant(d, digits):
    """d rounded to `digits` significant digits, ties away from zero."""
    if d == 0:
        return d
    exponent = d.adjusted()  # exponent of the first significant digit
    quantum = Decimal(1).scaleb(exponent - digits + 1)
    return d.quantize(quantum, rounding=ROUND_HALF_UP)


def format_one_decimal(x, sep="."):
    if math.isnan(x):
        return "NAN"
    if math.isinf(x):
        return "-INF" if x < 0 else "INF"
    exact = Decimal(x)  # exact: every double is a finite decimal
    r = round_significant(exact, 18)
    if abs(r) >= Decimal(10) ** 18:
        sign, digits, exp = r.as_tuple()
        digits = list(digits)
        adjusted = r.adjusted()
        while len(digits) > 1 and digits[-1] == 0:
            digits.pop()
        text = "-" if sign else ""
        text += str(digits[0])
        if len(digits) > 1:
            text += sep + "".join(str(d) for d in digits[1:])
        return text + "E" + str(adjusted)
    one = r.quantize(Decimal("0.1"), rounding=ROUND_HALF_UP)
    if one == 0:
        return "0" + sep + "0"
    sign, digits, exp = one.as_tuple()
    assert exp == -1
    s = "".join(str(d) for d in digits).rjust(2, "0")
    return ("-" if sign else "") + s[:-1] + sep + s[-1]


def format_cases(rng):
    values = []

    # The described corners.
    values += [0.0, -0.0, 0.25, -0.25, 2.25, 0.95, 40.909, -19.998, -0.04, 0.04, 0.05, -0.05,
               0.049999999999999996, 1e18, -1e18, 2.5e21, -1e300, 1e300, 1e17, 999999999999999872.0,
               sys.float_info.max, -sys.float_info.max, sys.float_info.min, 5e-324,
               18446744073709551616.0, 18446744073709549568.0, 0.1, 0.15, 2.675, 1.005, 1e-5,
               0.3, 99.95, 99.94999999999999, 9.95, 999999999999999.9, 123456789012345678.0]

    # Exact binary ties k/2^n: the decimal tie goes away from zero.
    for _ in range(400):
        n = rng.choice([2, 3, 4, 5, 6])
        k = rng.randrange(1, 10 ** rng.randint(1, 9))
        x = k / 2 ** n
        values.append(rng.choice([x, -x]))

    # Random doubles at every decimal magnitude from 1e-3 to 1e40.
    for _ in range(1500):
        e = rng.uniform(-3, 40)
        x = 10 ** e
        values.append(rng.choice([x, -x]))

    # Random bit patterns: tiny values, denormals, huge values.
    for _ in range(200):
        b = rng.getrandbits(64) & ~(0x7FF << 52) | (rng.choice(
            [0, 1, 100, 500, 900, 1000, 1020, 1023, 1030, 1050, 1080, 1100, 1500, 2000, 2046]) << 52)
        x = from_bits(b)
        if not math.isnan(x) and not math.isinf(x):
            values.append(x)

    # Around 1E18, where the text switches to the exponent form.
    x = 1e18
    for _ in range(20):
        x = next_down(x)
        values += [x, -x]
    x = 1e18
    for _ in range(20):
        values += [x, -x]
        x = next_up(x)

    # Doubles next to decimal ties d.d5 in every binade.
    for p in range(-4, 60):
        for _ in range(6):
            tenths = rng.randrange(0, 2 ** p * 10) if p >= 0 else rng.randrange(10)
            t = float(Decimal(tenths) / 10 + Decimal("0.05"))
            for x in [t, next_up(t), next_down(t), next_down(next_down(t))]:
                if x >= 0.04:
                    values.append(x)

    # Below 1E18 no double lies close enough under a tie d.d5 for the 18-digit step to carry it
    # onto the tie (the gap is a multiple of a twentieth of its spacing, more than half a unit
    # of the 18th digit), so that step shows only in the exponent form. There, keep values
    # whose 19-digit value rounded instead of truncated (a 4 followed by 5 or more) would give a
    # different 18th digit.
    interesting = []
    while len(interesting) < 400:
        x = from_bits(rng.randrange(1086 << 52, 2047 << 52))  # from 2^63 to DBL_MAX
        d = Decimal(x)
        if round_significant(round_significant(d, 19), 18) != round_significant(d, 18):
            interesting.append(rng.choice([x, -x]))
    values += interesting

    seen = set()
    cases = []
    for x in values:
        b = bits_of(x)
        if b in seen:
            continue
        seen.add(b)
        cases.append((hex_of(x), format_one_decimal(x)))
    return cases, len(interesting)


# ---------------------------------------------------------------------------------------------
# ParseNumber: the grammar, then correct rounding done with exact rationals

DBL_OVERFLOW = Fraction(2 ** 1024 - 2 ** 970)  # halfway between DBL_MAX and 2^1024
EXT_OVERFLOW = Fraction(2 ** 16384 - 2 ** 16319)  # same for the 80-bit extended format


def parse_grammar(text, sep):
    """Returns the exact value as (negative, Fraction), or None for a text that is not a
    number."""
    n = len(text)
    i = 0
    while i < n and text[i] == " ":
        i += 1
    negative = False
    if i < n and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    mantissa = ""
    fraction_digits = 0
    seen = False
    while i < n and text[i] in "0123456789":
        mantissa += text[i]
        i += 1
        seen = True
    if text.startswith(sep, i):
        i += len(sep)
        seen = True
        while i < n and text[i] in "0123456789":
            mantissa += text[i]
            fraction_digits += 1
            i += 1
    if not seen:
        return None
    exponent = 0
    if i < n and text[i] in "eE":
        i += 1
        exp_negative = False
        if i < n and text[i] in "+-":
            exp_negative = text[i] == "-"
            i += 1
        while i < n and text[i] in "0123456789" and exponent < 500:
            exponent = exponent * 10 + int(text[i])
            i += 1
        if exp_negative:
            exponent = -exponent
    while i < n and text[i] == " ":
        i += 1
    if i != n:
        return None
    value = Fraction(int(mantissa or "0")) * Fraction(10) ** (exponent - fraction_digits)
    normal = ("-" if negative else "") + (mantissa or "0") + "e" + str(exponent - fraction_digits)
    return negative, value, normal


def round_to_double(value):
    """Correctly rounded (to nearest, ties to even) non-negative Fraction; None on overflow."""
    if value == 0:
        return 0.0
    if value >= DBL_OVERFLOW:
        return None
    # Scale so that the integer part has 53 bits, but never below the denormal step 2^-1074.
    e = value.numerator.bit_length() - value.denominator.bit_length() - 53
    while value / Fraction(2) ** e >= 2 ** 53:
        e += 1
    while value / Fraction(2) ** e < 2 ** 52:
        e -= 1
    e = max(e, -1074)
    q = value / Fraction(2) ** e
    m = q.numerator // q.denominator
    rest = q - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return math.ldexp(float(m), e)


def parse_expect(text, sep):
    """('ok', bits) | ('convert', '') | ('overflow', '')"""
    parsed = parse_grammar(text, sep)
    if parsed is None:
        return "convert", ""
    negative, value, normal = parsed
    if value >= EXT_OVERFLOW:
        return "convert", ""
    x = round_to_double(value)
    if x is None:
        return "overflow", ""
    if negative:
        x = -x
    # Cross-check with the interpreter's own correctly rounded reader.
    assert bits_of(x) == bits_of(float(normal)), text
    return "ok", "%016x" % bits_of(x)


def exact_decimal(f):
    """The exact decimal expansion of a Fraction whose denominator is a power of two."""
    return str(Decimal(f.numerator) / Decimal(f.denominator))


def parse_texts(rng):
    texts = []
    # Grammar corners.
    texts += ["0", ".", "-.", "+.", "5.", ".5", "-5.", "+.5", "", " ", "+", "-", "e5", "E5", " e5",
              "-e5", ".e5", "1e", "1e+", "1e-", "1E", "1e500", "1e0500", "1e5000", "1e499",
              "1e-500", "1e-5000", "1e00000000001", "  12.5  ", "\t1", "1\t", "1 2", "1,5",
              "1.5.", "1..5", "++1", "+-1", "1e++5", "1e5.", "1e5e5", "0x10", "inf", "nan",
              "INF", "1_000", "1 000", "١", "1e4932", "1.2e4932", "1e4999", "1e-4999",
              "-1e4999", "1e308", "1.7976931348623157e308", "1.7976931348623158e308",
              "1.7976931348623159e308", "2e308", "1e-324", "3e-324", "2.4703282292062327e-324",
              "2.4703282292062328e-324", "4.9406564584124654e-324", "-0", "-0.0", "000000.000000",
              "0e999", "0.0000000000000000000000000001e28", "1" + "0" * 400 + "e-400",
              "0." + "0" * 400 + "1e401", "- 1", "1 e5", "1e 5", "1e+-5", "E", "e", "+e", "12e-3 ",
              " .", ". ", "1.e5", ".5e-1", "0.1", "0.2", "0.3", "9007199254740993",
              "9007199254740993.0000000000000000001", "123456789012345678901234567890"]

    # Exact decimal values of the halfway points that decide the rounding, and their neighbours.
    dmax = sys.float_info.max
    half_max = Fraction(dmax) + Fraction(2 ** 970)
    texts += [exact_decimal(half_max), exact_decimal(half_max - Fraction(1, 10 ** 5)),
              exact_decimal(half_max) + "1"]
    half_min = Fraction(1, 2 ** 1075)  # half the smallest denormal: a tie that goes to 0
    texts += [exact_decimal(half_min), exact_decimal(half_min) + "1", "-" + exact_decimal(half_min) + "1"]
    ext = EXT_OVERFLOW
    texts += [str(ext.numerator), str(ext.numerator - 1), str(ext.numerator + 1),
              str(ext.numerator)[:1] + "." + str(ext.numerator)[1:40] + "e4932",
              "-" + str(ext.numerator)]

    for _ in range(600):
        # Midpoints between neighbouring doubles, exactly and just off.
        x = from_bits(rng.getrandbits(63))
        if math.isnan(x) or math.isinf(x):
            continue
        y = next_up(x)
        if math.isinf(y):
            continue
        mid = (Fraction(x) + Fraction(y)) / 2
        text = exact_decimal(mid)
        choice = rng.randrange(3)
        if choice == 1:
            text += "0000001"
        elif choice == 2:
            text = exact_decimal(mid - Fraction(1, 10 ** 30) * mid)[:60]
        texts.append(text)

    for _ in range(1500):
        # Ordinary numbers in many shapes.
        x = from_bits(rng.getrandbits(64))
        if math.isnan(x) or math.isinf(x):
            x = rng.uniform(-1000, 1000)
        shape = rng.randrange(6)
        if shape == 0:
            text = repr(x)
        elif shape == 1:
            text = "%.*e" % (rng.randint(0, 25), x)
        elif shape == 2:
            text = "%.*f" % (rng.randint(0, 12), rng.uniform(-1e6, 1e6))
        elif shape == 3:
            text = "%.*fE%d" % (rng.randint(0, 30), rng.uniform(-10, 10), rng.randint(-340, 340))
        elif shape == 4:
            mant = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 60)))
            cut = rng.randint(0, len(mant))
            text = mant[:cut] + "." + mant[cut:]
            if rng.random() < 0.7:
                text += rng.choice("eE") + rng.choice(["", "+", "-"]) + "0" * rng.randint(0, 3) + \
                    str(rng.randint(0, 520))
        else:
            text = str(rng.randint(-10 ** 20, 10 ** 20))
        if rng.random() < 0.3:
            text = " " * rng.randint(1, 3) + text
        if rng.random() < 0.3:
            text = text + " " * rng.randint(1, 3)
        if rng.random() < 0.1 and text.lstrip(" ")[:1] not in "+-":
            text = text.replace(text.lstrip(" "), "+" + text.lstrip(" "), 1)
        texts.append(text.replace("inf", "1").replace("nan", "1"))

    for _ in range(1500):
        # Fuzz from a small alphabet: most are failures, some are odd valid forms.
        alphabet = "0123456789  +-..eE\t,x"
        texts.append("".join(rng.choice(alphabet) for _ in range(rng.randint(1, 8))))
    return texts


def parse_cases(rng):
    cases = []
    seen = set()
    for sep in [".", ",", "\u00b7"]:
        for text in parse_texts(rng) if sep == "." else parse_texts(rng)[:900]:
            if sep != "." and rng.random() < 0.5:
                text = text.replace(".", sep)
            key = (sep, text)
            if key in seen:
                continue
            seen.add(key)
            kind, bits = parse_expect(text, sep)
            cases.append((sep, kind, text, bits))
    return cases


# ---------------------------------------------------------------------------------------------
# Pad formulas, in the program's order of operations, with its failure rules

class Failure(Exception):
    pass


def checked(x):
    if math.isinf(x):
        raise Failure("overflow")
    if math.isnan(x):
        raise Failure("invalid")
    return x


def div(a, b):
    if b == 0:
        raise Failure("invalid" if a == 0 else "zerodiv")
    return checked(a / b)


def log10(x):
    if x < 0:
        raise Failure("invalid")
    if x == 0:
        raise Failure("zerodiv")
    return math.log10(x)


def round_mantissa(value, bits):
    """Fraction rounded to `bits` significant bits, to nearest, ties to even (no range limit)."""
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    value = abs(value)
    e = value.numerator.bit_length() - value.denominator.bit_length() - bits
    while value / Fraction(2) ** e >= 2 ** bits:
        e += 1
    while value / Fraction(2) ** e < 2 ** (bits - 1):
        e -= 1
    q = value / Fraction(2) ** e
    m = q.numerator // q.denominator
    rest = q - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return sign * m * Fraction(2) ** e


def extended(value):
    """The 80-bit extended format's rounding (64-bit mantissa)."""
    return round_mantissa(value, 64)


def exact_exp(t):
    with decimal.localcontext() as ctx:
        ctx.prec = 120
        return Fraction((Decimal(t.numerator) / Decimal(t.denominator)).exp())


with decimal.localcontext() as _ctx:
    _ctx.prec = 120
    LN10 = extended(Fraction(Decimal(10).ln()))


def parallel(a, b):
    # Product, sum and quotient with a 64-bit mantissa, then rounded to double.
    product = extended(Fraction(a) * Fraction(b))
    total = extended(Fraction(a) + Fraction(b))
    if total == 0:
        raise Failure("invalid" if product == 0 else "zerodiv")
    q = extended(product / total)
    x = round_to_double(abs(q))
    if x is None:
        raise Failure("overflow")
    return -x if q < 0 else x


def db_to_ratio(A):
    # K is worked out with a 64-bit mantissa (ln 10 * A / 20 and its exponential, each rounded
    # to extended) and then rounded to double.
    t = extended(extended(LN10 * Fraction(A)) / 20)
    k = extended(exact_exp(t))
    if k >= DBL_OVERFLOW:
        raise Failure("overflow")
    return round_to_double(k)


def pi_pad(Z, A):
    K = db_to_ratio(A)
    shunt = div(checked(checked(1.0 + K) * Z), checked(1.0 - K))
    series = div(checked(checked(1.0 - checked(K * K)) * Z), checked(2.0 * K))
    return K, shunt, series


def t_pad(Z, A):
    K = db_to_ratio(A)
    series = div(checked(checked(1.0 - K) * Z), checked(1.0 + K))
    shunt = div(checked(checked(2.0 * K) * Z), checked(1.0 - checked(K * K)))
    return K, series, shunt


def pi_attenuation(Z, R2, R3):
    P = parallel(Z, R3)
    ratio = div(P, checked(P + R2))
    return checked(20.0 * log10(ratio))


def t_attenuation(Z, R1, R2, R3):
    S = checked(Z + R3)
    P = parallel(S, R2)
    ratio1 = div(P, checked(P + R1))
    ratio = div(checked(ratio1 * Z), checked(Z + R3))
    return checked(20.0 * log10(ratio))


def formula_cases(rng):
    def impedance():
        return rng.choice([50.0, 75.0, 600.0, 300.0, rng.uniform(1, 1000), rng.uniform(1e-3, 1e6)])

    def attenuation():
        return rng.choice([-20.0, -15.9, -3.0, -6.0, -10.0, -0.001, -400.0, 6.0, 20.0,
                           rng.uniform(-120, 0), rng.uniform(-120, 0), rng.uniform(-1, 0),
                           rng.uniform(0, 40), float(rng.randint(-100, 0)),
                           rng.uniform(-7000, -6000), rng.uniform(6000, 7000)])

    def resistor():
        return rng.choice([0.0, 10.1, 40.9, 68.0, 150.0, rng.uniform(0, 1000), rng.uniform(0, 10),
                           rng.uniform(-100, 100), rng.uniform(0, 1e6)])

    cases = []

    def run(name, args, fn):
        try:
            result = fn(*args)
            if not isinstance(result, tuple):
                result = (result,)
            outcome = " ".join(hex_of(r) for r in result)
        except Failure as failure:
            outcome = "error " + str(failure)
        cases.append((name, " ".join(hex_of(a) for a in args), outcome))

    fixed = [("parallel", (0.0, 0.0)), ("parallel", (0.0, 5.0)), ("parallel", (50.0, 50.0)),
             ("parallel", (-5.0, 5.0)), ("t", (1e300, -1e-14)), ("parallel", (1e300, 1e300)),
             ("parallel", (1e-300, 1e-300)), ("parallel", (0.1, 0.1)), ("parallel", (1e308, -1e-308)),
             ("dbtoratio", (0.0,)), ("dbtoratio", (-20.0,)), ("dbtoratio", (6200.0,)),
             ("dbtoratio", (-7000.0,)), ("pi", (50.0, 0.0)), ("pi", (0.0, 0.0)), ("t", (50.0, 0.0)),
             ("t", (0.0, 0.0)), ("pi", (50.0, -400.0)), ("pi", (1e300, -400.0)),
             ("pi", (50.0, -6200.0)), ("t", (50.0, -7000.0)), ("pi", (50.0, -7000.0)),
             ("t", (50.0, -20.0)), ("pi", (50.0, -15.9)), ("piatt", (50.0, 150.0, 68.0)),
             ("piatt", (50.0, 150.0, 0.0)), ("piatt", (50.0, -150.0, 68.0)),
             ("tatt", (50.0, 40.9, 10.1, 40.9)), ("tatt", (50.0, 40.9, 0.0, 40.9)),
             ("tatt", (0.0, 0.0, 0.0, 0.0))]
    functions = {"parallel": parallel, "dbtoratio": db_to_ratio, "pi": pi_pad, "t": t_pad,
                 "piatt": pi_attenuation, "tatt": t_attenuation}
    for name, args in fixed:
        run(name, args, functions[name])
    for _ in range(80):
        run("parallel", (resistor(), resistor()), parallel)
        run("dbtoratio", (attenuation(),), db_to_ratio)
        run("pi", (impedance(), attenuation()), pi_pad)
        run("t", (impedance(), attenuation()), t_pad)
        run("piatt", (impedance(), resistor(), resistor()), pi_attenuation)
        run("tatt", (impedance(), resistor(), resistor(), resistor()), t_attenuation)
    return cases


# ---------------------------------------------------------------------------------------------

def escape(text):
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\":
            out.append("\\\\")
        elif c == "\t":
            out.append("\\t")
        elif 0x20 <= byte < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02x" % byte)
    return "".join(out)


HEADER = "# Generated by tools/reference/make_calc_reference.py; do not edit by hand.\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "tests", "calc", "data")
    os.makedirs(out_dir, exist_ok=True)

    rng = random.Random(SEED)
    fmt, interesting = format_cases(rng)
    with open(os.path.join(out_dir, "format_one_decimal.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write(HEADER)
        f.write("# bits<TAB>text (separator '.')\n")
        for bits, text in fmt:
            f.write("%s\t%s\n" % (bits, text))

    rng = random.Random(SEED + 1)
    parse = parse_cases(rng)
    with open(os.path.join(out_dir, "parse_number.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write(HEADER)
        f.write("# separator<TAB>ok|convert|overflow<TAB>text<TAB>bits (ok only)\n")
        for sep, kind, text, bits in parse:
            f.write("%s\t%s\t%s\t%s\n" % (escape(sep), kind, escape(text), bits))

    rng = random.Random(SEED + 2)
    formulas = formula_cases(rng)
    with open(os.path.join(out_dir, "formulas.txt"), "w", encoding="ascii", newline="\n") as f:
        f.write(HEADER)
        f.write("# operation<TAB>argument bits<TAB>result bits | error zerodiv|invalid|overflow\n"
                "# pi: K shunt series; t: K series shunt; parallel, dbtoratio, piatt, tatt: value\n")
        for name, args, outcome in formulas:
            f.write("%s\t%s\t%s\n" % (name, args, outcome))

    kinds = {}
    for _, kind, _, _ in parse:
        kinds[kind] = kinds.get(kind, 0) + 1
    print("format_one_decimal: %d cases (%d where 19 rounded digits would differ)" % (len(fmt), interesting))
    print("parse_number: %d cases %s" % (len(parse), kinds))
    print("formulas: %d cases" % len(formulas))


if __name__ == "__main__":
    main()

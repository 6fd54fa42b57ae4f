#pragma once

#include <string>

// Numbers as the edit fields show them. Texts are UTF-8.

// The decimal separator that ParseNumber accepts and FormatOneDecimal writes: the first
// character (code point) of the given regional decimal symbol, or a full stop when the
// symbol is empty or not valid UTF-8.
void SetDecimalSeparator(const std::string &symbol);
const std::string &DecimalSeparator();

// Reads a number: spaces around it, an optional sign, digits with at most one separator, an
// optional exponent (E or e, optional sign, digits; a bare exponent letter is ignored).
// Throws EConvertError "'<text>' is not a valid floating point value" for anything else, and
// EOverflow for a number beyond the range of a double. A number too small for a double
// reads as 0.
double ParseNumber(const std::string &text);

// Fixed notation with one decimal, from the value's exact decimal expansion rounded first to
// 18 significant digits and then to one decimal, both times half away from zero. No minus
// zero. From 1E18 on: up to 18 significant digits and a decimal exponent ("2.5E21").
std::string FormatOneDecimal(double x);

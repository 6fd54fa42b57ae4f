#pragma once

// Texts as the standard values window writes them, for its tests.
#include <QString>

#include <string>

inline QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

// The ideal line keeps each value on one line.
inline QString Unbroken(QString text) {
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

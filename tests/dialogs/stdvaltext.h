#pragma once

// Texts as the standard values window writes them, for its tests.
#include <QFile>
#include <QString>

#include <string>

inline QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

// The ideal line keeps each value on one line.
inline QString Unbroken(QString text) {
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

// A saved file's text, or what kept it from being read.
inline QString ReadAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

#pragma once

#include <QLocale>
#include <QString>

// Puts the standard values window and its menu item into the language of a locale: Chinese
// under zh_CN, English otherwise (with its plural forms: "1 choice", "10 choices"). The main
// window's own texts, the π and T dialogs and padcalc-cli have no translations and stay as they
// are. Replaces the translation installed before; returns the language installed ("zh_CN",
// "en").
QString InstallWindowTranslation(const QLocale &locale);

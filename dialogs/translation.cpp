#include "dialogs/translation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

QString InstallWindowTranslation(const QLocale &locale) {
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QStringLiteral(":/i18n");
    // The locale's language where there is a translation for it (zh_CN, and en for every
    // English), else English.
    if (!translator->load(locale, QStringLiteral("padcalc"), QStringLiteral("_"), folder) &&
        !translator->load(QStringLiteral("padcalc_en"), folder)) {
        delete translator;
        return QString();
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return translator->language();
}

/*
 * Connects the calculator's number text to the platform layer so that its decimal symbol follows
 * the regional setting, and gives the desktop the app id and version.
 */
#include "app/startup.h"

#include "calc/numtext.h"
#include "dialogs/errortext.h"

void ConnectNumberText(TApplication &app) {
    InstallCalcMessageReader();
    app.SetDecimalSymbolHandler(
        [](const QString &symbol) { SetDecimalSeparator(symbol.toStdString()); });
}

void SetDesktopIdentity(TApplication &app) {
    app.setDesktopFileName(QStringLiteral(PADCALC_APP_ID));
    app.setApplicationVersion(QStringLiteral(PADCALC_VERSION));
}

#include "app/startup.h"

#include "calc/numtext.h"

void ConnectNumberText(TApplication &app) {
    app.SetDecimalSymbolHandler(
        [](const QString &symbol) { SetDecimalSeparator(symbol.toStdString()); });
}

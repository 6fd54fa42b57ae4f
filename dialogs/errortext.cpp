/*
 * Reads a calculator Exception's whole message through Message(), any other exception through
 * DefaultExceptionMessage, and installs that reader.
 */
#include "dialogs/errortext.h"

#include "calc/errors.h"
#include "platform/application.h"

QString CalcExceptionMessage(const std::exception &e) {
    if (const auto *calc = dynamic_cast<const Exception *>(&e))
        return QString::fromStdString(calc->Message());
    return DefaultExceptionMessage(e);
}

void InstallCalcMessageReader() {
    SetExceptionMessageReader(CalcExceptionMessage);
}

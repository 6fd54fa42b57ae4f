#include "Main.h"

#include "application.h"

#include <QIcon>

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
    FormMain = new TFormMain;
    FormMain->show();
    const int result = app.exec();
    // The window and all it owns go before the application object.
    delete FormMain;
    FormMain = nullptr;
    return result;
}

#include "app/Main.h"

#include "app/startup.h"
#include "dialogs/translation.h"

#include <QIcon>

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    ConnectNumberText(app);
    SetDesktopIdentity(app);
    // The standard values window and its menu item follow the locale; nothing else has a
    // translation.
    InstallWindowTranslation(QLocale());
    // The main window carries the icon itself; this gives it to the windows without an owner
    // too (the message boxes) and to the taskbar entry.
    app.setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
    FormMain = new TFormMain;
    FormMain->show();
    const int result = app.exec();
    // The window and all it owns go before the application object.
    delete FormMain;
    FormMain = nullptr;
    return result;
}

// Prints the font families that the windows with a fixed layout ask for, in their order, a
// line "window<TAB>family" each; check_font_depends.sh requires the package of the first one
// that Debian installs.
#include "app/Main.h"

#include "dialogs/pimpedec.h"
#include "dialogs/timpdec.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv) {
    // Nothing is shown: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFormMain main;
    TFormPI pi(&main);
    TFormT t(&main);
    QTextStream out(stdout);
    for (const QWidget *window :
         {static_cast<QWidget *>(&main), static_cast<QWidget *>(&pi), static_cast<QWidget *>(&t)}) {
        for (const QString &family : window->font().families())
            out << window->objectName() << '\t' << family << '\n';
    }
    return 0;
}

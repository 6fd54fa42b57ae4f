// The program's start-up wiring: the number text follows the regional decimal symbol, and its
// messages reach the error display whole.
#include "app/startup.h"
#include "calc/errors.h"
#include "calc/numtext.h"

#include <QFile>
#include <QLocale>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Run with LC_ALL=de_DE.UTF-8: Qt takes the system locale from the environment.
    void separatorFollowsTheRegionalSettings() {
        ConnectNumberText(*static_cast<TApplication *>(qApp));
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        QCOMPARE(DecimalSeparator(), std::string(","));
        QCOMPARE(ParseNumber("2,5"), 2.5);

        SetDecimalSeparator(".");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(DecimalSeparator(), std::string(","));
    }

    // The desktop finds the launcher, and through it the icon, by this name; the title the
    // windows and error boxes show stays the program file's.
    void desktopIdentity() {
        const QString title = QCoreApplication::applicationName();
        SetDesktopIdentity(*static_cast<TApplication *>(qApp));
        const QString launcher = QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
        QVERIFY2(QFile::exists(QStringLiteral(PADCALC_DIST_DIR "/") + launcher),
                 qPrintable(launcher));
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
        QCOMPARE(QCoreApplication::applicationName(), title);
        QCOMPARE(title, ApplicationTitle());
    }

    void calcMessagesAreReadWhole() {
        ConnectNumberText(*static_cast<TApplication *>(qApp));
        const std::string text("1\0"
                               "2",
                               3);
        try {
            ParseNumber(text);
            QFAIL("no error");
        } catch (const std::exception &e) {
            QCOMPARE(ExceptionMessage(e), QString::fromStdString("'" + text +
                                                                 "' is not a valid "
                                                                 "floating point value"));
        }
        QCOMPARE(ExceptionMessage(std::runtime_error("plain")), QStringLiteral("plain"));
    }
};

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"

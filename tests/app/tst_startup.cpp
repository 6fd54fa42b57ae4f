// The program's start-up wiring: the number text follows the regional decimal symbol.
#include "app/startup.h"
#include "calc/numtext.h"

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
};

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"

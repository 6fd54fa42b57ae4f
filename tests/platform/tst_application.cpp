// The application object: what escapes an event handler is shown and the program goes on, and
// the decimal separator follows the regional settings.
#include "application.h"
#include "errors.h"
#include "numtext.h"

#include <QLocale>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

class Thrower : public QWidget {
public:
    int handled = 0;

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User) {
            ++handled;
            throw EZeroDivide();
        }
        return QWidget::event(e);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

    std::vector<MessageBoxRequest> shown;

private slots:
    void init() {
        shown.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
    }
    void cleanup() { SetMessageBoxHook(nullptr); }

    void exceptionEscapingAnEventIsShownAndTheProgramGoesOn() {
        Thrower w;
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&w, &first);
        QCoreApplication::postEvent(&w, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&w, QEvent::User);

        QCOMPARE(w.handled, 2);
        QCOMPARE(shown.size(), size_t(2));
        for (const MessageBoxRequest &r : shown) {
            QCOMPARE(r.text, QStringLiteral("Floating point division by zero."));
            QCOMPARE(r.caption, ApplicationTitle());
            QCOMPARE(r.icon, QMessageBox::Critical);
        }
    }

    void guardedHandlerShowsTheMessage() {
        bool after = false;
        RunGuarded([] { ParseNumber("x"); });
        RunGuarded([&] { after = true; });
        QVERIFY(after);
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].text, QStringLiteral("'x' is not a valid floating point value."));
    }

    void titleComesFromTheProgramFile() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_application"));
    }

    // Run with LC_ALL=de_DE.UTF-8: Qt takes the system locale from the environment.
    void separatorFollowsTheRegionalSettings() {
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
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"

// The application object: what escapes an event handler is shown and the program goes on, and
// the regional decimal symbol reaches whoever listens for it.
#include "platform/application.h"

#include <QLocale>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <vector>

namespace {

// A widget whose User events throw after counting themselves, so a test can tell the handler ran
// even though the exception left it.
class Thrower : public QWidget {
public:
    // Counts User events reached, including the ones that then throw.
    int handled = 0;

protected:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User) {
            ++handled;
            throw std::runtime_error("Floating point division by zero");
        }
        // Every other event takes the normal QWidget path, so only User events throw.
        return QWidget::event(e);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

    std::vector<MessageBoxRequest> shown;

private slots:
    // Each test starts with an empty list and a hook that records message-box requests instead of
    // showing them; cleanup removes the hook because it captures this.
    void init() {
        shown.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
    }
    void cleanup() { SetMessageBoxHook(nullptr); }

    void exceptionEscapingAnEventIsShownAndTheProgramGoesOn() {
        Thrower w;
        QEvent first(QEvent::User);
        // One event is sent at once and one is posted and then delivered, covering both paths; a
        // count of 2 shows the first throw did not stop the second.
        QCoreApplication::sendEvent(&w, &first);
        QCoreApplication::postEvent(&w, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&w, QEvent::User);

        QCOMPARE(w.handled, 2);
        QCOMPARE(shown.size(), size_t(2));
        for (const MessageBoxRequest &r : shown) {
            // The shown text is what() with a full stop appended, under the application title, as
            // a critical box.
            QCOMPARE(r.text, QStringLiteral("Floating point division by zero."));
            QCOMPARE(r.caption, ApplicationTitle());
            QCOMPARE(r.icon, QMessageBox::Critical);
        }
    }

    void guardedHandlerShowsTheMessage() {
        bool after = false;
        // RunGuarded catches the throw, shows it and returns, so the next guarded call still runs.
        RunGuarded([] { throw std::invalid_argument("'x' is not a valid floating point value"); });
        RunGuarded([&] { after = true; });
        QVERIFY(after);
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].text, QStringLiteral("'x' is not a valid floating point value."));
    }

    // The display reads messages through the installed reader and still appends the full stop;
    // an empty reader brings back what() as UTF-8.
    void messageReaderIsReplaceable() {
        // what() holds UTF-8 bytes, and ExceptionMessage reads them as UTF-8.
        const std::runtime_error e("cut \xC2\xB7 here");
        QCOMPARE(ExceptionMessage(e), QStringLiteral("cut · here"));

        // The reader returns text with an embedded NUL to show the message is kept whole past it;
        // previous is empty because no reader was installed before.
        const ExceptionMessageReader previous =
            SetExceptionMessageReader([](const std::exception &) {
                return QStringLiteral("a") + QChar(0) + QStringLiteral("b");
            });
        QVERIFY(!previous);
        ShowException(e);
        RunGuarded([&] { throw e; });
        QCOMPARE(shown.size(), size_t(2));
        for (const MessageBoxRequest &r : shown)
            QCOMPARE(r.text, QStringLiteral("a") + QChar(0) + QStringLiteral("b."));

        // Clearing returns the reader that was installed, which is non-empty, and the default
        // UTF-8 reading comes back.
        QVERIFY(SetExceptionMessageReader(nullptr));
        ShowException(e);
        QCOMPARE(shown.back().text, QStringLiteral("cut · here."));
    }

    void titleComesFromTheProgramFile() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_application"));
    }

    // Run with LC_ALL=de_DE.UTF-8: Qt takes the system locale from the environment.
    void decimalSymbolIsToldAtOnceAndOnEveryLocaleChange() {
        // qApp is the TApplication built in main.
        auto *app = static_cast<TApplication *>(qApp);
        QStringList told;
        // Installing a handler calls it at once with the current symbol, before any locale change.
        app->SetDecimalSymbolHandler([&](const QString &symbol) { told << symbol; });
        QCOMPARE(told, QStringList{QStringLiteral(",")});

        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(told, (QStringList{QStringLiteral(","), QStringLiteral(",")}));

        // Once the handler is cleared, a locale change reaches no one, so the list stays at two.
        app->SetDecimalSymbolHandler(nullptr);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(told.size(), 2);
    }
};

int main(int argc, char **argv) {
    // The TApplication must exist before qExec; its name comes from argv[0].
    TApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"

/*
 * Holds the process-wide helpers: the program title taken from its file name, modal message boxes,
 * the reading of exception messages, the layout font, and the application object. The box hook and
 * the exception reader are function-local statics, and each setter swaps a new function in and
 * hands back the old one. ShowException reads the message through the current reader, finishes its
 * text, captions it with the title and sends it through ShowMessageBox, where a hook can take the
 * place of the real box. TApplication::notify wraps the delivery of every event, so a
 * std::exception from any handler ends up in that display.
 */
#include "platform/application.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace {

// Built on first call, so a setter called from any point in the program finds it already
// constructed.
MessageBoxHook &Hook() {
    static MessageBoxHook hook;
    return hook;
}

ExceptionMessageReader &Reader() {
    static ExceptionMessageReader reader;
    return reader;
}

// QMessageBox centres itself on its parent or the active window; ours sit in the middle of
// the screen.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The base show runs first, so frameGeometry already holds the box's final size when it is
    // centred in the screen's available area; without a primary screen, Qt's own placement stays.
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
};

} // namespace

QString ApplicationTitleFromPath(const QString &programPath) {
    QString name = QFileInfo(programPath).fileName();
    // Cuts at the first dot, so "pad.calc.exe" gives "pad".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // A one-character name stays as it is.
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ApplicationTitle() {
    QString path = QCoreApplication::applicationFilePath();
    // Falls back to argv[0] when Qt cannot find the executable's path.
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QCoreApplication::arguments().constFirst();
    return ApplicationTitleFromPath(path);
}

QString ExceptionDisplayText(const QString &message) {
    // Compares UTF-16 code units: "Error" (r > '.') gives "Error.", while "failed!" ('!' is below
    // '.') and "Done." stay unchanged.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    // After the swap, the parameter holds the previous hook and is returned.
    std::swap(Hook(), hook);
    return hook;
}

void ShowMessageBox(const MessageBoxRequest &request) {
    // An installed hook takes over completely, and no box is built or run.
    if (Hook()) {
        Hook()(request);
        return;
    }
    CentredMessageBox box(request.icon, request.caption, request.text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

ExceptionMessageReader SetExceptionMessageReader(ExceptionMessageReader reader) {
    std::swap(Reader(), reader);
    return reader;
}

QString DefaultExceptionMessage(const std::exception &e) {
    return QString::fromUtf8(e.what());
}

QString ExceptionMessage(const std::exception &e) {
    return Reader() ? Reader()(e) : DefaultExceptionMessage(e);
}

void ShowException(const std::exception &e) {
    ShowMessageBox(
        {ApplicationTitle(), ExceptionDisplayText(ExceptionMessage(e)), QMessageBox::Critical});
}

void SetLayoutFont(QWidget *window, int pixelHeight) {
    QFont font = window->font();
    font.setFamilies({font.family(), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelHeight);
    window->setFont(font);
}

QString RegionalDecimalSymbol() {
    return QLocale::system().decimalPoint();
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle());
}

void TApplication::SetDecimalSymbolHandler(DecimalSymbolHandler handler) {
    FDecimalSymbolHandler = std::move(handler);
    // Reports the current symbol at once, so a new listener does not wait for a locale change.
    if (FDecimalSymbolHandler)
        FDecimalSymbolHandler(RegionalDecimalSymbol());
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    // Runs on every delivery of a LocaleChange, before the receiver sees it, so one change sent to
    // several receivers calls the handler several times.
    if (event->type() == QEvent::LocaleChange && FDecimalSymbolHandler)
        FDecimalSymbolHandler(RegionalDecimalSymbol());
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // Only reached after an exception, and then the event counts as not handled.
    return false;
}

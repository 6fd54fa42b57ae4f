#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The program's title, as the taskbar and the error boxes show it: the program file's name
// without its folder, cut at its first full stop, the first character as it is and the rest in
// lower case ("PADCALC.EXE" gives "Padcalc").
QString ApplicationTitleFromPath(const QString &programPath);
QString ApplicationTitle();

// The text of the default exception display: the message, with a full stop appended when it
// is not empty and its last character sorts after the full stop.
QString ExceptionDisplayText(const QString &message);

struct MessageBoxRequest {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Every modal message box of the program goes through here. Tests install a hook that records
// the request instead of showing a box; SetMessageBoxHook returns the previous hook.
using MessageBoxHook = std::function<void(const MessageBoxRequest &)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// A modal box with one OK button, which Enter, Escape and the close box all trigger, centred
// on the screen. Returns when it is dismissed.
void ShowMessageBox(const MessageBoxRequest &request);

// How the default exception display reads an exception's message. The default reader takes
// what() as UTF-8; a layer whose messages may hold a NUL installs one that reads them whole.
// An empty reader restores the default; SetExceptionMessageReader returns the previous one.
using ExceptionMessageReader = std::function<QString(const std::exception &)>;
ExceptionMessageReader SetExceptionMessageReader(ExceptionMessageReader reader);
QString DefaultExceptionMessage(const std::exception &e);
// The message as the current reader reads it.
QString ExceptionMessage(const std::exception &e);

// The default exception display: the message in a modal box captioned with the application
// title, with the stop icon and OK. The program goes on afterwards.
void ShowException(const std::exception &e);

// Runs a handler; whatever it throws goes to the default exception display.
template <class F> void RunGuarded(F &&handler) {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

// Gives a window its layout font: the family the layout names at the given character height in
// pixels. Where that family is missing, a sans serif of similar width stands in, so the texts
// fit the fields and labels they were laid out for; glyphs such as the Chinese captions come
// from whichever installed font has them.
void SetLayoutFont(QWidget *window, int pixelHeight);

// The decimal symbol of the user's regional settings.
QString RegionalDecimalSymbol();

// The application object: titles itself from the program file, shows whatever escapes an
// event handler in the default exception display instead of ending the program, and tells
// whoever listens the regional decimal symbol, once when they start listening and again
// whenever the platform announces a locale change.
class TApplication : public QApplication {
public:
    using DecimalSymbolHandler = std::function<void(const QString &symbol)>;

    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    void SetDecimalSymbolHandler(DecimalSymbolHandler handler);

private:
    DecimalSymbolHandler FDecimalSymbolHandler;
};

#pragma once

// What the standard values window's tests share: a window opened afresh for each test with
// message boxes caught instead of shown, and the ways a user reaches its widgets.
#include "calc/numtext.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

class TStdValuesDriver {
protected:
    std::unique_ptr<TFormStd> dialog;
    std::vector<MessageBoxRequest> shown;

    // Opens the window with a full stop for the decimal symbol; false if it never showed.
    bool Open() {
        SetDecimalSeparator(".");
        shown.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
        dialog = std::make_unique<TFormStd>(nullptr);
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }
    // Closes it and puts back what Open changed; false if a message box came up meanwhile.
    bool Close() {
        dialog.reset();
        const bool quiet = shown.empty();
        SetMessageBoxHook(nullptr);
        SetDecimalSeparator(".");
        return quiet;
    }

    template <class W = QLineEdit> W *Child(const char *name) const {
        W *w = dialog->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QTableWidget *Table() const { return Child<QTableWidget>("TableChoices"); }
    QString Status() const { return Child<QLabel>("LabelStatus")->text(); }
    static bool Marked(const QLineEdit *edit) { return edit->property("invalid").toBool(); }

    // Selects the field's text and types over it, as a user would.
    void Retype(const char *field, const QString &text) {
        QLineEdit *edit = Child(field);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
};

#pragma once

// What the standard values window's tests share: a window opened afresh for each test with
// message boxes caught instead of shown and the program's English installed, and the ways a
// user reaches its widgets.
#include "calc/numtext.h"
#include "controls/responseplot.h"
#include "dialogs/choicesmodel.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/translation.h"
#include "platform/application.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

class TStdValuesDriver {
protected:
    std::unique_ptr<TFormStd> dialog;
    std::vector<MessageBoxRequest> shown;

    // Opens the window with a full stop for the decimal symbol; false if it never showed.
    bool Open(StandardValuesMemory *memory = nullptr) {
        SetDecimalSeparator(".");
        InstallWindowTranslation(QLocale::c());
        shown.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
        dialog = std::make_unique<TFormStd>(nullptr, memory);
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get()) && Settled();
    }
    // Closes it and puts back what Open changed; false if a message box came up meanwhile.
    bool Close() {
        dialog.reset();
        const bool quiet = shown.empty();
        SetMessageBoxHook(nullptr);
        SetDecimalSeparator(".");
        return quiet;
    }
    // Waits until the band's choices are in (with a case) and the plots show the latest
    // sweep; false if they never were.
    bool Settled() const {
        return QTest::qWaitFor(
            [this] { return !dialog->Design()->BandBusy() && !dialog->Panel()->Busy(); }, 10000);
    }

    template <class W = QLineEdit> W *Child(const char *name) const {
        W *w = dialog->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QTableView *Table() const { return dialog->Table(); }
    TResponsePlot *Plot() const { return dialog->Panel()->LossPlot(); }
    // A cell as the table shows it, sorted.
    QString Cell(int row, int column) const {
        return dialog->Proxy()->index(row, column).data().toString();
    }
    int Rows() const { return dialog->Proxy()->rowCount(); }
    int Columns() const { return dialog->Proxy()->columnCount(); }
    QString Heading(int column) const {
        return dialog->Proxy()
            ->headerData(column, Qt::Horizontal, ChoicesModel::HeadingRole)
            .toString();
    }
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

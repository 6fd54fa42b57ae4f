#pragma once

#include "calc/stdvalues.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace Ui {
class FormStd;
}

// Standard values: the buildable pads nearest the ideal pad, with what each really does. It
// recalculates on every change of a field; text that is not a number marks its field and is
// named in the status line, and nothing is thrown or shown in a box.
class TFormStd : public QDialog {
    Q_OBJECT

public:
    explicit TFormStd(QWidget *owner);
    ~TFormStd() override;

    // Reads the fields, searches and fills the ideal values, the table and the status line.
    void Recalculate();
    // The table as tab-separated text under a line that names the pad and its impedances, in
    // the order shown.
    QString TableText() const;
    // Puts TableText on the clipboard.
    void ButtonCopyClick();
    void ButtonCloseClick();

    // What the last search was asked and found; empty choices when a field was not a number.
    const PadRequest &LastRequest() const { return FRequest; }
    const PadSearch &LastSearch() const { return FSearch; }
    // The radio button that picks a topology ("RadioPi" for the pi pad).
    QRadioButton *TopologyButton(Topology topology) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowLossField(const TopologyInfo &info);
    std::optional<double> ReadField(QLineEdit *edit, const QString &name, bool optional,
                                    QStringList &problems);
    void MarkField(QLineEdit *edit, bool bad);
    void FillTable();
    Topology ChosenTopology() const;

    std::unique_ptr<Ui::FormStd> ui;
    PadRequest FRequest;
    PadSearch FSearch;
    // The user's loss, kept while the field shows the least loss of a minimum-loss pad.
    QString FUserLoss;
    bool FShowingLeastLoss = false;
};

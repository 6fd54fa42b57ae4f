#pragma once

#include "calc/rfmodel.h"
#include "calc/stdvalues.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class TResponsePlot;

namespace Ui {
class FormStd;
}

// Standard values: the buildable pads nearest the ideal pad, with what each really does, at
// DC and over a frequency sweep with the parts' parasitics. It recalculates on every change of
// a field; text that is not a number marks its field and is named in the status line, and
// nothing is thrown or shown in a box.
class TFormStd : public QDialog {
    Q_OBJECT

public:
    explicit TFormStd(QWidget *owner);
    ~TFormStd() override;

    // Reads the fields, searches and fills the ideal values, the table, the plot and the
    // status line.
    void Recalculate();
    // The table as tab-separated text under a line that names the pad and its impedances, in
    // the order shown.
    QString TableText() const;
    // Puts TableText on the clipboard.
    void ButtonCopyClick();
    // Puts the plot's picture on the clipboard.
    void ButtonCopyPlotClick();
    // Ask for a file and write the plotted pad's S-parameters, or its ngspice netlist, there.
    void ButtonSaveTouchstoneClick();
    void ButtonSaveNetlistClick();
    void ButtonCloseClick();

    // Asks where to save: (parent, caption, suggested path, filter) -> the path, or empty when
    // the user cancels. QFileDialog::getSaveFileName unless set; an empty one restores it.
    using SaveFileChooser =
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    void SetSaveFileChooser(SaveFileChooser chooser);

    // What the last search was asked and found; empty choices when a field was not a number.
    const PadRequest &LastRequest() const { return FRequest; }
    const PadSearch &LastSearch() const { return FSearch; }
    // The radio button that picks a topology ("RadioPi" for the pi pad).
    QRadioButton *TopologyButton(Topology topology) const;

    // The chosen case size; nothing for ideal parts or custom parasitics.
    std::optional<CaseSize> ChosenCase() const;
    // The parasitics and the sweep as last read; nothing while one of their fields is bad.
    const std::optional<Parasitics> &LastParasitics() const { return FParasitics; }
    const std::optional<Sweep> &LastSweep() const { return FSweep; }
    // The choice of the table's current row, as the plot and the saved files show it.
    const PadChoice *PlottedChoice() const;
    std::optional<BuiltPad> PlottedPad() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowLossField(const TopologyInfo &info);
    std::optional<double> ReadField(QLineEdit *edit, const QString &name, bool optional,
                                    QStringList &problems);
    std::optional<double> ReadFrequency(QLineEdit *edit, QStringList &problems);
    void MarkField(QLineEdit *edit, bool bad);
    void Complain(QLineEdit *edit, const QString &message, QStringList &problems);
    void ShowParasitics();
    void ReadParts(QStringList &problems);
    void ReadSweep(QStringList &problems);
    // Fills the table; says which choices overload their parts, if any do.
    QString FillTable();
    // Moves the current row to the choice of the given rank, or to the first row.
    void SelectRank(int rank);
    int CurrentRank() const;
    void UpdatePlot();
    void ShowStatus();
    void SaveFile(const QString &caption, const QString &suffix, const QString &filter,
                  const std::function<std::string(const BuiltPad &, const QString &)> &text);
    Topology ChosenTopology() const;
    // "0402 parts", "custom parasitics", "ideal parts".
    std::string PartsKindAscii() const;

    std::unique_ptr<Ui::FormStd> ui;
    PadRequest FRequest;
    PadSearch FSearch;
    // The request FSearch answers: a change of the sweep, the case or the decimal symbol does
    // not search again.
    std::optional<PadRequest> FSearched;
    // The user's loss, kept while the field shows the least loss of a minimum-loss pad.
    QString FUserLoss;
    bool FShowingLeastLoss = false;

    // The combo's entry the parasitic fields show, and the user's own values, kept while a
    // case shows its values in their place.
    int FPartsShown = -1;
    QStringList FCustomParts;
    std::optional<Parasitics> FParasitics;
    std::optional<double> FAmbient;
    std::optional<Sweep> FSweep;
    // The frequencies of FSweep, made once per sweep.
    std::vector<double> FFrequencies;
    std::optional<Sweep> FFrequenciesOf;
    bool FFilling = false;
    // What the table was last filled with besides the search, and what it found overloaded.
    struct TableInputs {
        std::optional<CaseSize> size;
        std::optional<double> ambient;
        std::string separator;
        bool operator!=(const TableInputs &o) const {
            return size != o.size || ambient != o.ambient || separator != o.separator;
        }
    };
    std::optional<TableInputs> FTableShows;
    QString FLoad;

    QString FStatus;
    QString FNote;
    SaveFileChooser FChooser;
    QString FSaveFolder;
};

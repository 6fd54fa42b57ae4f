#pragma once

#include "dialogs/responsepanel.h"
#include "dialogs/stdvaldesign.h"

#include <QDialog>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLineEdit;
class QRadioButton;
class QTableView;
class ChoicesModel;
class ChoicesProxy;
class AdviceModel;

namespace Ui {
class FormStd;
}

// What the standard values window keeps for the rest of the run, owned by whoever opens it:
// the program stores nothing, but closing the window and opening it again shows it as it was.
struct StandardValuesMemory {
    DesignInputs inputs = DesignInputs::Defaults();
    QString saveFolder;
    // The columns the user showed or hid, by ChoicesModel::ColumnIdRole; the rest as by default.
    std::map<QString, bool> columns;
    int tab = 0;
};

// Standard values: the buildable pads nearest the ideal pad, with what each really does, at DC
// and over a frequency sweep with the parts' parasitics. The window wires the design (fields
// in, search out), the table of its choices and the response panel (plots and files) together.
// Nothing is ever shown in a box: what is wrong marks its field and is named in the status line.
class TFormStd : public QDialog {
    Q_OBJECT

public:
    // Without a memory it starts from the defaults and forgets on closing.
    explicit TFormStd(QWidget *owner, StandardValuesMemory *memory = nullptr);
    ~TFormStd() override;

    // The Select menu's item that opens it, in the window's language.
    static QString MenuText();

    StandardValuesDesign *Design() const { return FDesign; }
    ChoicesModel *Model() const { return FModel; }
    ChoicesProxy *Proxy() const { return FProxy; }
    ResponsePanel *Panel() const;
    QTableView *Table() const;
    // The radio button that picks a topology ("RadioPi" for the π pad).
    QRadioButton *TopologyButton(Topology topology) const;

    // What the design last asked and found.
    const PadRequest &LastRequest() const { return FDesign->Request(); }
    const PadSearch &LastSearch() const { return FDesign->Search(); }
    // The choice of the selected row, as the plot and the saved files show it; rank 0 and no
    // choice without a selection.
    int SelectedRank() const;
    const PadChoice *PlottedChoice() const;
    // Selects the row of a rank, wherever the sort has put it.
    void SelectRank(int rank);

    // The table as tab-separated text under a line that names the pad, in the order and with
    // the columns shown.
    QString TableText() const;
    // Puts TableText on the clipboard; with no choices, nothing, and the status says why.
    void CopyTable();
    // Every field and the choice of columns as they are at first.
    void RestoreDefaults();

    // Up to four rows drawn beside the selected one, each in its own colour.
    static constexpr std::size_t kMaxPins = 4;
    void TogglePin(int rank);
    void UnpinAll();
    // Ranks in the order pinned.
    std::vector<int> Pins() const;

    // Whether a column shows: the user's choice for the run, or the model's default.
    bool ColumnShown(int column) const;
    void SetColumnShown(int column, bool shown);

    // What the window asks the user, through the response panel: where to save, which file to
    // open, a case's name.
    void SetSaveFileChooser(ResponsePanel::SaveFileChooser chooser);
    void SetOpenFileChooser(ResponsePanel::OpenFileChooser chooser);
    void SetTextAsker(ResponsePanel::TextAsker asker);

    // The Advice tab's grid, and the tab's index.
    AdviceModel *Advice() const { return FAdvice; }
    QTableView *AdviceTable() const { return FAdviceTable; }
    int AdviceTab() const { return FAdviceTab; }

protected:
    void changeEvent(QEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildTopologyButtons();
    void BuildTabOrder();
    void Wire();
    void Recall(const StandardValuesMemory &memory);
    // The design into the widgets: fields, marks, drawing, ideal values, table, plot, status.
    void ShowDesign();
    void ShowFields();
    void AfterReset();
    void ApplyColumns();
    void FitColumns();
    // Room for the table's columns: grows the window where the screen has room.
    void FitToContent();
    void HeaderMenu(const QPoint &at);
    void UpdateResponse();
    void ShowStatus();
    void Note(const QString &text);
    QColor PinColour(int slot) const;
    void BuildRequirementFields();
    // The Advice tab, the yields into the table: after Wire, whose tab handler runs first.
    void WireBand();

    std::unique_ptr<Ui::FormStd> ui;
    StandardValuesDesign *FDesign = nullptr;
    ChoicesModel *FModel = nullptr;
    ChoicesProxy *FProxy = nullptr;
    StandardValuesMemory *FMemory = nullptr;
    std::array<QLineEdit *, kDesignFieldCount> FEdits{};
    std::vector<QRadioButton *> FTopologyButtons;
    // While the window writes the design into its widgets: their signals are not the user's.
    bool FShowing = false;
    // The selected rank, and the search it belongs to.
    int FSelected = 0;
    int FSelectedGeneration = -1;
    // The parts of the choices shown, to tell new choices from the same ones found again.
    std::vector<std::array<PositionValue, kMaxPositions>> FChoices;
    // Pinned ranks with their colour slots, for the search they belong to.
    std::vector<std::pair<int, int>> FPins;
    std::map<QString, bool> FColumns;
    // What a save or a copy did, shown until the next change of a field.
    QString FNote;

    QLineEdit *FEditLossTolerance = nullptr;
    QLineEdit *FEditMinReturnLoss = nullptr;
    AdviceModel *FAdvice = nullptr;
    QTableView *FAdviceTable = nullptr;
    int FAdviceTab = -1;
};

// The standard values window's part in designing for a band: the requirement fields, the
// yields into the table and the Advice tab.
#include "dialogs/stdvaldlg.h"

#include "ui_stdvaldlg.h"

#include "dialogs/advicemodel.h"
#include "dialogs/choicesmodel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void TFormStd::BuildRequirementFields() {
    // Under the ideal values, where the window has room. Alt and a digit, as the pads have:
    // the letters are taken.
    const std::pair<const char *, QString> fields[] = {
        {"LossTolerance", tr("&7 ± loss (dB):")},
        {"MinReturnLoss", tr("&8 Least return loss (dB):")}};
    QLineEdit **edits[] = {&FEditLossTolerance, &FEditMinReturnLoss};
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("RequirementLayout"));
    auto *title = new QLabel(tr("Requirement over the sweep:"), this);
    title->setObjectName(QStringLiteral("LabelRequirement"));
    grid->addWidget(title, 0, 0, 1, 2);
    // Before the spacer that takes the column's room.
    ui->PictureLayout->insertLayout(2, grid);
    int row = 1;
    for (std::size_t i = 0; i < std::size(fields); ++i, ++row) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit") + QLatin1String(fields[i].first));
        auto *label = new QLabel(fields[i].second, this);
        label->setObjectName(QStringLiteral("Label") + QLatin1String(fields[i].first));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        *edits[i] = edit;
    }
}

void TFormStd::WireBand() {
    FAdvice = new AdviceModel(this);
    FAdviceTable = new QTableView(this);
    FAdviceTable->setObjectName(QStringLiteral("TableAdvice"));
    FAdviceTable->setAccessibleName(tr("Advice: each pad with each case size over the band"));
    FAdviceTable->setModel(FAdvice);
    FAdviceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FAdviceTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FAdviceTable->setTabKeyNavigation(false);
    FAdviceTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows and columns share the page: a cell takes two lines, not a scroll bar.
    FAdviceTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->StackResults->addWidget(FAdviceTable);
    FAdviceTab = ui->TabResults->addTab(tr("&9 Advice"));
    setTabOrder(ui->TableChoices, FAdviceTable);

    connect(ui->TabResults, &QTabBar::currentChanged, this, [this](int tab) {
        // After the other tabs' handler: the advice has a page of its own.
        if (tab == FAdviceTab)
            ui->StackResults->setCurrentWidget(FAdviceTable);
        FDesign->SetAdviceWanted(tab == FAdviceTab);
    });
    // A yield is wider than the "…" its column was fitted to.
    connect(FDesign, &StandardValuesDesign::YieldFound, this, [this](int rank) {
        FModel->ShowYield(*FDesign, rank);
        FitColumns();
    });
    // The cell of the pad and parts in the window is the grid's current one.
    const auto showChosen = [this] {
        const std::vector<AdviceCell> &cells = FDesign->AdviceGrid();
        const auto chosen = std::find_if(cells.begin(), cells.end(), [this](const AdviceCell &c) {
            return c.topology == FDesign->Inputs().topology &&
                   c.case_size == FDesign->ChosenCase() &&
                   FDesign->Inputs().parts != PartsKind::Custom;
        });
        if (chosen == cells.end())
            FAdviceTable->clearSelection();
        else
            FAdviceTable->setCurrentIndex(FAdvice->IndexOf(std::size_t(chosen - cells.begin())));
    };
    connect(FDesign, &StandardValuesDesign::AdviceFound, this, [this, showChosen](int cell) {
        FAdvice->Show(*FDesign, cell);
        if (cell < 0)
            showChosen();
    });
    connect(FDesign, &StandardValuesDesign::Changed, this, showChosen);
    // Clicked, or Enter on a cell.
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::activated}) {
        connect(FAdviceTable, signal, this, [this](const QModelIndex &index) {
            if (const std::optional<std::size_t> cell = FAdvice->CellAt(index))
                FDesign->ChooseAdvice(*cell);
        });
    }
    FAdvice->Show(*FDesign);
}

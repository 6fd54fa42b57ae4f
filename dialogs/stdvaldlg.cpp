/*
 * Builds the standard values window and keeps its widgets and a StandardValuesDesign in step in
 * both directions. User edits go through the lambdas set up in Wire into the design's setters. The
 * design's Changed signal calls ShowDesign, which writes the fields, drawing, table and plot back
 * with FShowing set, so the widgets' own signals are not taken as user edits. The table shows
 * ChoicesModel through ChoicesProxy. The selected rank with its search generation, and the pinned
 * ranks, decide what UpdateResponse sends to the ResponsePanel. Column choices live in FColumns by
 * column id, and done copies inputs, save folder, columns and tab back into the optional
 * StandardValuesMemory.
 */
#include "dialogs/stdvaldlg.h"

#include "ui_stdvaldlg.h"

#include "calc/padtext.h"
#include "controls/responseplot.h"
#include "dialogs/choicesmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

// The case combo's entries besides the case sizes.
constexpr int kIdealParts = -1;
constexpr int kCustomParts = -2;

// The tint of a marked field, from the colour it is drawn on.
QColor MarkedBase(const QColor &base) {
    // Red moves halfway towards full while green and blue drop to 60%, so the tint shows on light
    // and dark bases alike: white (1, 1, 1) gives (1.0, 0.6, 0.6), black (0, 0, 0) gives (0.5, 0,
    // 0).
    return QColor::fromRgbF(float(0.5 + 0.5 * base.redF()), float(0.6 * base.greenF()),
                            float(0.6 * base.blueF()));
}

// Room left for a window manager's frame and title bar before the window has them.
const QSize kDecoration(16, 40);

// Each pin takes a colour slot from 0 to kMaxPins - 1 (TogglePin hands out the lowest free one),
// and PinColour asks the panel for that slot, so the panel must have at least this many colours.
static_assert(TFormStd::kMaxPins <= ResponsePanel::kPinColours);

QString Topo(const char *words) {
    // The topology's button and title texts are translated under their own "topology" context, not
    // the dialog's.
    return QCoreApplication::translate("topology", words);
}

// The ideal line wraps between values, never inside one.
QString Unbroken(QString text) {
    // Takes the text by value and returns the altered copy; UpdateResponse applies it to each
    // "name = value" part of the plot caption.
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

} // namespace

TFormStd::TFormStd(QWidget *owner, StandardValuesMemory *memory)
    : QDialog(owner), ui(std::make_unique<Ui::FormStd>()), FMemory(memory) {
    // Every ui-> widget used below exists only after setupUi.
    ui->setupUi(this);
    FDesign = new StandardValuesDesign(this);
    FModel = new ChoicesModel(this);
    FProxy = new ChoicesProxy(this);
    // The table is given the proxy, so a view row must be mapped through FProxy->Rank to reach a
    // choice's rank.
    FProxy->setSourceModel(FModel);
    // FEdits below takes FEditLossTolerance and FEditMinReturnLoss, which stay null until set, so
    // the requirement fields are built first.
    BuildRequirementFields();
    // The order must match DesignField: index i is cast to DesignField(i) here, in Wire and in
    // ShowFields, so a swapped entry would send one field's text to another.
    FEdits = {ui->EditZ,    ui->EditZOut,   ui->EditLoss,       ui->EditTolerance, ui->EditPower,
              ui->EditLs,   ui->EditCp,     ui->EditCg,         ui->EditAmbient,   ui->EditStart,
              ui->EditStop, ui->EditPoints, FEditLossTolerance, FEditMinReturnLoss};
    for (std::size_t i = 0; i < kDesignFieldCount; ++i) {
        FEdits[i]->setAccessibleName(StandardValuesDesign::FieldName(DesignField(i)));
        // Wide enough for "2.4835 GHz": the table and the plot take the rest.
        FEdits[i]->setMaximumWidth(
            FEdits[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000.000 GHz")) +
            2 * FEdits[i]->fontMetrics().averageCharWidth());
    }
    // Each combo entry carries its enum as int data; Wire reads it back with currentData and
    // ShowFields finds the entry with findData.
    for (ESeries series : kAllSeries)
        ui->ComboSeries->addItem(QString::fromLatin1(SeriesName(series)), int(series));
    // Ideal comes first, the case sizes follow, and Custom is last; the two negative codes tell
    // those two apart from a case size in Wire and ShowFields.
    ui->ComboCase->addItem(tr("Ideal"), kIdealParts);
    for (CaseSize size : kAllCaseSizes)
        ui->ComboCase->addItem(QString::fromLatin1(DescribeCase(size).name), int(size));
    ui->ComboCase->addItem(tr("Custom"), kCustomParts);
    ui->TabResults->setExpanding(false);
    // Tab 0 is the table; tabs 1 and 2 both show the response panel, as its views 0 and 1 (see the
    // currentChanged handler in Wire).
    ui->TabResults->addTab(tr("Standar&d choices"));
    ui->TabResults->addTab(tr("Fre&quency response"));
    ui->TabResults->addTab(tr("Phase and group dela&y"));
    BuildTopologyButtons();
    for (QComboBox *combo : {ui->ComboSeries, ui->ComboCase})
        combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    QTableView *table = ui->TableChoices;
    table->setModel(FProxy);
    table->verticalHeader()->hide();
    // A line of text a row, and headings in the body's weight: a selected row would make every
    // heading bold and wider.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() +
                                                   table->fontMetrics().height() / 2);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table opens sorted by rank, column 0, best first.
    table->sortByColumn(0, Qt::AscendingOrder);
    // The model marks cells in the same tint the fields use, taken from the table's own base
    // colour.
    FModel->SetWarningColour(MarkedBase(table->palette().color(QPalette::Base)));

    // Wire runs before Recall, so whatever the design signals while taking the remembered inputs
    // already reaches ShowDesign; without a memory ShowDesign is called directly.
    Wire();
    WireBand();
    // Comes after the topology buttons and requirement fields are built, since it chains them into
    // the order.
    BuildTabOrder();
    if (FMemory)
        Recall(*FMemory);
    else
        ShowDesign();

    // The loss is what one changes most; typing replaces it.
    ui->EditLoss->setFocus();
    ui->EditLoss->selectAll();
    // As large as the content, where the screen has room; the table scrolls in a smaller
    // window.
    QSize size = sizeHint();
    // Example: a hint of 2000 × 900 on a screen with 1920 × 1040 available gives 1904 × 900, as
    // the bound is 1904 × 1000.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - kDecoration);
    resize(size);
}

TFormStd::~TFormStd() = default;

QString TFormStd::MenuText() {
    return tr("&Standard values…");
}

ResponsePanel *TFormStd::Panel() const {
    return ui->PanelResponse;
}

QTableView *TFormStd::Table() const {
    return ui->TableChoices;
}

void TFormStd::BuildTopologyButtons() {
    auto *grid = static_cast<QGridLayout *>(ui->TopologyGroup->layout());
    // Alt and the topology's place in the list: a digit never clashes with a field's letter,
    // and the next topology takes the next one.
    constexpr int kColumns = 3;
    // Buttons are numbered from 1 in kAllTopologies order, so the third one reads "&3 …" and takes
    // Alt+3.
    for (std::size_t i = 0; i < kTopologyCount; ++i) {
        const TopologyInfo &info = Describe(kAllTopologies[i]);
        auto *radio = new QRadioButton(
            tr("&%1 %2", "digit, topology").arg(i + 1).arg(Topo(info.button)), ui->TopologyGroup);
        radio->setObjectName(QStringLiteral("Radio") + QString::fromLatin1(info.id));
        radio->setAccessibleName(tr("%1 pad").arg(Topo(info.title)));
        radio->installEventFilter(this);
        // Filled row by row, three to a row: button 4 (i = 4) lands in row 1, column 1.
        grid->addWidget(radio, int(i) / kColumns, int(i) % kColumns);
        FTopologyButtons.push_back(radio);
        // toggled fires for the button losing the check and for the one gaining it, so both fix
        // their focus policy here; only the one turned on, outside ShowDesign, changes the design.
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the checked button is a Tab stop: Tab and Shift+Tab land on it, the arrow
            // keys move within the group.
            FTopologyButtons[i]->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
            if (on && !FShowing)
                FDesign->SetTopology(kAllTopologies[i]);
        });
        // All start as click-only; the toggled handler makes the checked one a Tab stop once
        // ShowFields checks it.
        radio->setFocusPolicy(Qt::ClickFocus);
    }
    // The empty fourth column takes the spare width, keeping the buttons packed to the left.
    grid->setColumnStretch(kColumns, 1);
}

void TFormStd::BuildTabOrder() {
    // The topology buttons come first, yet only the checked one has StrongFocus, so Tab stops on
    // just one of them.
    std::vector<QWidget *> order(FTopologyButtons.begin(), FTopologyButtons.end());
    ResponsePanel *panel = Panel();
    const QList<QWidget *> rest = {ui->EditZ,
                                   ui->EditZOut,
                                   ui->EditLoss,
                                   ui->ComboSeries,
                                   ui->CheckPairs,
                                   ui->EditTolerance,
                                   ui->EditPower,
                                   ui->ComboCase,
                                   ui->EditLs,
                                   ui->EditCp,
                                   ui->EditCg,
                                   ui->EditAmbient,
                                   ui->EditStart,
                                   ui->EditStop,
                                   ui->EditPoints,
                                   ui->CheckLog,
                                   FEditLossTolerance,
                                   FEditMinReturnLoss,
                                   ui->TabResults,
                                   ui->TableChoices,
                                   panel->findChild<QWidget *>(QStringLiteral("ButtonCopyPlot")),
                                   panel->findChild<QWidget *>(QStringLiteral("ButtonSave")),
                                   panel->findChild<QWidget *>(QStringLiteral("ButtonMeasurement")),
                                   panel->LossPlot(),
                                   panel->PhasePlot(),
                                   ui->ButtonCopy,
                                   ui->ButtonDefaults,
                                   ui->ButtonClose};
    order.insert(order.end(), rest.begin(), rest.end());
    // Chains the list pairwise: order[0] before order[1], order[1] before order[2], and so on to
    // the Close button.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFormStd::Wire() {
    for (std::size_t i = 0; i < kDesignFieldCount; ++i) {
        // Each field's index is captured, so its lambda knows which DesignField it feeds.
        connect(FEdits[i], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            const DesignField field = DesignField(i);
            // Signals raised while ShowDesign writes the fields, and text in fields the design
            // does not take as input, are dropped.
            if (!FShowing && FDesign->Editable(field))
                FDesign->SetText(field, text);
        });
    }
    // ShowFields also sets this index, and that is why FShowing is checked.
    connect(ui->ComboSeries, &QComboBox::currentIndexChanged, this, [this] {
        if (!FShowing)
            FDesign->SetSeries(ESeries(ui->ComboSeries->currentData().toInt()));
    });
    connect(ui->CheckPairs, &QCheckBox::toggled, this, [this](bool on) {
        if (!FShowing)
            FDesign->SetPairs(on);
    });
    connect(ui->ComboCase, &QComboBox::currentIndexChanged, this, [this] {
        if (FShowing)
            return;
        // The reverse of the mapping in ShowFields: the negative codes pick Ideal or Custom, any
        // other value is a CaseSize.
        const int entry = ui->ComboCase->currentData().toInt();
        if (entry == kIdealParts)
            FDesign->SetParts(PartsKind::Ideal);
        else if (entry == kCustomParts)
            FDesign->SetParts(PartsKind::Custom);
        else
            FDesign->SetParts(PartsKind::Case, CaseSize(entry));
    });
    connect(ui->CheckLog, &QCheckBox::toggled, this, [this](bool on) {
        if (!FShowing)
            FDesign->SetLogarithmic(on);
    });
    // The only way back from the design: every accepted change is redrawn in full by ShowDesign.
    connect(FDesign, &StandardValuesDesign::Changed, this, [this] { ShowDesign(); });

    connect(ui->TabResults, &QTabBar::currentChanged, this, [this](int tab) {
        // The stack has two pages: page 0 for the table, page 1 for the panel that both plot tabs
        // share.
        ui->StackResults->setCurrentIndex(tab == 0 ? 0 : 1);
        if (tab > 0)
            Panel()->SetView(tab - 1);
    });

    QTableView *table = ui->TableChoices;
    // A reset drops the selection and column widths, so AfterReset puts them back.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { AfterReset(); });
    // The plot follows the selected row, not the current cell: Ctrl and an arrow key move
    // through the table without changing what is plotted.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (FShowing)
            return;
        const QModelIndexList rows = ui->TableChoices->selectionModel()->selectedRows();
        if (rows.isEmpty())
            return;
        // The view row goes through the proxy to the rank, and the generation ties that rank to
        // the search it came from.
        FSelected = FProxy->Rank(rows.front().row());
        FSelectedGeneration = FDesign->SearchGeneration();
        UpdateResponse();
    });
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { FitColumns(); });
    connect(table->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &at) { HeaderMenu(at); });

    auto *pin = new QAction(tr("Pin to the plot"), table);
    pin->setObjectName(QStringLiteral("ActionPin"));
    // With WidgetShortcut, Insert works only while the table has the focus; it acts on the current
    // cell's row, which need not be the selected one.
    pin->setShortcut(QKeySequence(Qt::Key_Insert));
    pin->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(pin);
    connect(pin, &QAction::triggered, this, [this] {
        const QModelIndex current = ui->TableChoices->currentIndex();
        if (current.isValid())
            TogglePin(FProxy->Rank(current.row()));
    });
    auto *unpin = new QAction(tr("Unpin all"), table);
    unpin->setObjectName(QStringLiteral("ActionUnpinAll"));
    table->addAction(unpin);
    connect(unpin, &QAction::triggered, this, [this] { UnpinAll(); });

    ResponsePanel *panel = Panel();
    connect(panel, &ResponsePanel::Note, this, [this](const QString &text) { Note(text); });
    // Parasitics offered by the panel go straight into the design, which then signals Changed like
    // any other input.
    connect(panel, &ResponsePanel::UseParasitics, FDesign,
            &StandardValuesDesign::SetCustomParasitics);
    connect(ui->ButtonCopy, &QPushButton::clicked, this, [this] { CopyTable(); });
    connect(ui->ButtonDefaults, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    connect(ui->ButtonClose, &QPushButton::clicked, this, [this] { reject(); });
    // A field's own copy wins while it has the focus; a plot copies its picture; anywhere else
    // Ctrl+C copies the table.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    // Covers the dialog and its children, while a focused line edit's own Ctrl+C is handled first.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        auto *plot = qobject_cast<TResponsePlot *>(QApplication::focusWidget());
        // A plot with no actions falls back to copying the table.
        if (plot && !plot->actions().isEmpty())
            plot->actions().front()->trigger();
        else
            CopyTable();
    });
}

void TFormStd::Recall(const StandardValuesMemory &memory) {
    // The columns are set before SetInputs, so the table the new inputs bring shows the remembered
    // ones.
    FColumns = memory.columns;
    Panel()->SetSaveFolder(memory.saveFolder);
    // A stored tab outside the bar is clamped: 5 with three tabs gives 2, and -1 gives 0.
    ui->TabResults->setCurrentIndex(std::clamp(memory.tab, 0, ui->TabResults->count() - 1));
    FDesign->SetInputs(memory.inputs);
}

void TFormStd::done(int result) {
    // done runs on accept and reject alike, including the Close button's reject, so the memory is
    // written however the window closes.
    if (FMemory) {
        FMemory->inputs = FDesign->Inputs();
        FMemory->saveFolder = Panel()->SaveFolder();
        FMemory->columns = FColumns;
        FMemory->tab = ui->TabResults->currentIndex();
    }
    QDialog::done(result);
}

QRadioButton *TFormStd::TopologyButton(Topology topology) const {
    // FTopologyButtons was filled in kAllTopologies order, so the same index finds the button; a
    // topology not in the list gives nullptr.
    for (std::size_t i = 0; i < kTopologyCount; ++i) {
        if (kAllTopologies[i] == topology)
            return FTopologyButtons[i];
    }
    return nullptr;
}

bool TFormStd::eventFilter(QObject *watched, QEvent *event) {
    auto *radio = qobject_cast<QRadioButton *>(watched);
    // Only key presses on the topology buttons are handled here; every other event goes to
    // QDialog.
    if (!radio || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The arrow keys pick the next or the previous topology, round the list.
    const int key = static_cast<QKeyEvent *>(event)->key();
    int step = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    else if (key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    if (step == 0)
        return QDialog::eventFilter(watched, event);
    const auto at = std::find(FTopologyButtons.begin(), FTopologyButtons.end(), radio);
    const int n = int(FTopologyButtons.size());
    QRadioButton *next =
        FTopologyButtons[std::size_t((int(at - FTopologyButtons.begin()) + step + n) % n)];
    // Checking the button fires its toggled handler, which passes the topology to the design.
    next->setChecked(true);
    next->setFocus(Qt::TabFocusReason);
    // Returning true keeps the radio button from also handling the arrow itself.
    return true;
}

void TFormStd::ShowFields() {
    const DesignInputs &inputs = FDesign->Inputs();
    for (std::size_t i = 0; i < kDesignFieldCount; ++i) {
        const DesignField field = DesignField(i);
        QLineEdit *edit = FEdits[i];
        const QString shown = FDesign->ShownText(field);
        // setText is skipped when the text already matches, so the cursor and selection of a field
        // being typed in stay put and no textChanged is raised.
        if (edit->text() != shown)
            edit->setText(shown);
        const bool editable = FDesign->Editable(field);
        if (field == DesignField::Loss) {
            // Loss is disabled when the design does not take it, while the other fields stay
            // readable and selectable as read-only.
            edit->setEnabled(editable);
        } else {
            edit->setReadOnly(!editable);
            // A case's parasitics are there to be read, not a stop on the way through.
            edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
        }
        edit->setPlaceholderText(FDesign->Placeholder(field));
        edit->setAccessibleDescription(FDesign->Description(field));
        const bool marked = FDesign->Marked(field);
        // The "invalid" property records the mark last drawn, so the palette is replaced only when
        // the mark changes.
        if (edit->property("invalid").toBool() != marked) {
            edit->setProperty("invalid", marked);
            // A default QPalette starts from the application's colours, so clearing the mark
            // returns the field to the usual base colour.
            QPalette palette;
            if (marked)
                palette.setColor(QPalette::Base, MarkedBase(palette.color(QPalette::Base)));
            edit->setPalette(palette);
        }
    }
    TopologyButton(inputs.topology)->setChecked(true);
    ui->ComboSeries->setCurrentIndex(ui->ComboSeries->findData(int(inputs.series)));
    ui->CheckPairs->setChecked(inputs.pairs);
    // The reverse of the mapping in Wire's ComboCase handler.
    const int entry = inputs.parts == PartsKind::Ideal    ? kIdealParts
                      : inputs.parts == PartsKind::Custom ? kCustomParts
                                                          : int(inputs.caseSize);
    ui->ComboCase->setCurrentIndex(ui->ComboCase->findData(entry));
    ui->CheckLog->setChecked(inputs.logarithmic);
}

void TFormStd::ShowDesign() {
    // Set for the whole write-back, so the signals of the widgets it changes are not taken as user
    // edits.
    FShowing = true;
    ShowFields();
    const PadRequest &request = FDesign->Request();
    ui->PadDrawing->SetPad(request.topology, request.z1, request.LoadOhms());
    ui->LabelIdeal->setText(FDesign->IdealText());
    // New choices: a new row and no pins. The same ones again (the power added, say, or the
    // loss typed anew) keep both, as does a reset of the table (AfterReset); no choices on the
    // way there change nothing.
    if (FDesign->SearchGeneration() != FSelectedGeneration && !FDesign->Search().choices.empty()) {
        std::vector<std::array<PositionValue, kMaxPositions>> choices;
        for (const PadChoice &c : FDesign->Search().choices)
            choices.push_back(c.positions);
        // The four-iterator std::equal also needs both lists to be the same length; positions are
        // compared with SamePosition, not ==.
        const bool same =
            std::equal(choices.begin(), choices.end(), FChoices.begin(), FChoices.end(),
                       [](const auto &a, const auto &b) {
                           return std::equal(a.begin(), a.end(), b.begin(), SamePosition);
                       });
        FChoices = std::move(choices);
        if (same) {
            // The same choices: the selection and pins carry over by adopting the new generation,
            // which AfterReset checks before reselecting.
            FSelectedGeneration = FDesign->SearchGeneration();
        } else {
            FSelected = 0;
            FPins.clear();
        }
    }
    // The model is refilled while FShowing is still set, so any selection changes it causes do not
    // reach the selection handler.
    FModel->Show(*FDesign);
    FShowing = false;
    // With no row chosen, the top row in the current sort is selected and plotted; otherwise the
    // plot is refreshed for the kept rank.
    if (FSelected == 0 && FProxy->rowCount() > 0)
        SelectRank(FProxy->Rank(0));
    else
        UpdateResponse();
    // A change clears any note, so the status line goes back to the design's own status.
    FNote.clear();
    ShowStatus();
}

void TFormStd::AfterReset() {
    ApplyColumns();
    // The same choices keep the row the user picked.
    if (FSelected > 0 && FSelectedGeneration == FDesign->SearchGeneration())
        SelectRank(FSelected);
}

void TFormStd::SelectRank(int rank) {
    // RowOf finds where the sort put the rank; a negative row means it is not in the table.
    const int row = FProxy->RowOf(rank);
    QTableView *table = ui->TableChoices;
    if (row < 0) {
        table->clearSelection();
        FSelected = 0;
        UpdateResponse();
        return;
    }
    const QModelIndex index = FProxy->index(row, 0);
    // The whole row is selected and made current, so Insert pins the same row that is plotted.
    table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    // The signal does not come when the same row is selected again.
    FSelected = rank;
    FSelectedGeneration = FDesign->SearchGeneration();
    UpdateResponse();
}

int TFormStd::SelectedRank() const {
    return FSelected;
}

const PadChoice *TFormStd::PlottedChoice() const {
    const PadSearch &search = FDesign->Search();
    // Ranks count from 1: rank 3 is choices[2]; rank 0, a rank past the end or a failed search
    // gives no choice.
    if (!search.ok() || FSelected < 1 || std::size_t(FSelected) > search.choices.size())
        return nullptr;
    return &search.choices[std::size_t(FSelected) - 1];
}

QColor TFormStd::PinColour(int slot) const {
    return Panel()->PinColour(slot);
}

void TFormStd::TogglePin(int rank) {
    // Pinning a rank already pinned unpins it, which frees its colour slot.
    const auto pinned =
        std::find_if(FPins.begin(), FPins.end(), [rank](const auto &p) { return p.first == rank; });
    if (pinned != FPins.end()) {
        FPins.erase(pinned);
    } else if (FPins.size() == kMaxPins) {
        Note(tr("Up to %n rows can be pinned: unpin one first", nullptr, int(kMaxPins)));
        return;
    } else if (rank >= 1 && rank <= FModel->rowCount()) {
        // The lowest free colour, so that the others keep theirs.
        int slot = 0;
        // Lowest free slot: with slots 0 and 2 in use, the loop stops at 1.
        while (std::any_of(FPins.begin(), FPins.end(),
                           [slot](const auto &p) { return p.second == slot; }))
            ++slot;
        FPins.emplace_back(rank, slot);
    }
    UpdateResponse();
}

void TFormStd::UnpinAll() {
    FPins.clear();
    UpdateResponse();
}

std::vector<int> TFormStd::Pins() const {
    std::vector<int> ranks;
    for (const auto &[rank, slot] : FPins)
        ranks.push_back(rank);
    return ranks;
}

void TFormStd::UpdateResponse() {
    std::vector<std::pair<int, QColor>> marks;
    for (const auto &[rank, slot] : FPins)
        marks.emplace_back(rank, PinColour(slot));
    // The table marks pinned rows in their colours even when nothing can be plotted.
    FModel->SetPins(marks);

    ResponsePanel *panel = Panel();
    const std::optional<BuiltPad> pad = FDesign->Pad(FSelected);
    const std::optional<Sweep> &sweep = FDesign->FrequencySweep();
    // Without a built pad for the selected rank or a valid sweep, the panel is cleared with the
    // design's reason, or "no choice selected" when it gives none.
    if (!pad || !sweep) {
        const QString why = FDesign->CannotSave();
        panel->Clear(why.isEmpty() ? tr("no choice selected") : why);
        return;
    }
    ResponseJob job;
    job.sweep = *sweep;
    job.partsKind = FDesign->PartsKindAscii();
    job.fields = FDesign->Fields();
    job.powerW = FDesign->Request().power_w;
    job.ambientC = FDesign->Ambient();
    job.ambientProblem = FDesign->Problem(DesignField::Ambient);
    if (const std::optional<BandTarget> target = FDesign->Target())
        job.requirement = RequirementOnPlot(*target, *sweep);
    // The selected pad goes first with an invalid QColor, so its colour is left to the panel.
    job.pads.push_back({FSelected, *pad, QColor()});
    for (const auto &[rank, colour] : marks) {
        // A pinned row that is also the selected one is drawn only once, as the selection.
        if (rank == FSelected)
            continue;
        // A pinned rank the design cannot build is left out of the plot.
        if (const std::optional<BuiltPad> pinned = FDesign->Pad(rank))
            job.pads.push_back({rank, *pinned, colour});
    }
    const TopologyInfo &info = Describe(pad->topology);
    QStringList parts;
    for (std::size_t i = 0; i < info.count; ++i)
        parts << Unbroken(
            QStringLiteral("%1 = %2").arg(QString::fromLatin1(info.positions[i].name),
                                          WithDecimalSymbol(FormatPosition(pad->positions[i]))));
    // With rank 2 it reads "#2: " and then the positions joined by ", ", then "; " and the parts
    // kind.
    const QString caption =
        tr("#%1: %2; %3")
            .arg(FSelected)
            .arg(parts.join(QStringLiteral(", ")), QString::fromStdString(job.partsKind));
    panel->Show(job, caption);
}

void TFormStd::ApplyColumns() {
    QTableView *table = ui->TableChoices;
    // Column 0 is always shown, and the rest follow FColumns or the model's default.
    for (int column = 0; column < FModel->columnCount(); ++column)
        table->setColumnHidden(column, !ColumnShown(column));
    FitColumns();
}

void TFormStd::FitColumns() {
    // As wide as the cells or the heading in the header's own font: QHeaderView measures every
    // heading in bold and with room for a sort arrow, which only the sorted column shows.
    QTableView *table = ui->TableChoices;
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    QStyleOptionHeader option;
    option.initFrom(header);
    // PM_HeaderMargin is counted on both sides of the heading.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    const int arrow =
        header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header) + margin;
    for (int column = 0; column < FProxy->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const QString heading = FProxy->headerData(column, Qt::Horizontal).toString();
        int width = metrics.size(0, heading).width() + margin;
        // Only the sorted column gets room for the arrow.
        if (header->sortIndicatorSection() == column)
            width += arrow;
        header->resizeSection(
            column,
            std::max(width, static_cast<QAbstractItemView *>(table)->sizeHintForColumn(column)));
    }
    FitToContent();
}

bool TFormStd::ColumnShown(int column) const {
    if (column == 0)
        return true; // the rank names the row
    const QString id =
        FModel->headerData(column, Qt::Horizontal, ChoicesModel::ColumnIdRole).toString();
    const auto chosen = FColumns.find(id);
    // A column the user never touched follows the model's default.
    return chosen != FColumns.end() ? chosen->second : FModel->ShownByDefault(column);
}

void TFormStd::SetColumnShown(int column, bool shown) {
    if (column <= 0 || column >= FModel->columnCount())
        return;
    const QString id =
        FModel->headerData(column, Qt::Horizontal, ChoicesModel::ColumnIdRole).toString();
    // Stored by column id rather than index, so the choice keeps to its column.
    FColumns[id] = shown;
    ApplyColumns();
}

void TFormStd::HeaderMenu(const QPoint &at) {
    // The menu lives on the stack; exec blocks until it closes, and the toggled handlers apply
    // each change at once.
    QMenu menu(this);
    for (int column = 1; column < FModel->columnCount(); ++column) {
        QAction *action = menu.addAction(
            FModel->headerData(column, Qt::Horizontal, ChoicesModel::HeadingRole).toString());
        action->setCheckable(true);
        action->setChecked(ColumnShown(column));
        connect(action, &QAction::toggled, this,
                [this, column](bool on) { SetColumnShown(column, on); });
    }
    menu.addSeparator();
    connect(menu.addAction(tr("Default columns")), &QAction::triggered, this, [this] {
        FColumns.clear();
        ApplyColumns();
    });
    // The position comes in the header viewport's coordinates and is mapped to global ones for
    // exec.
    menu.exec(ui->TableChoices->horizontalHeader()->viewport()->mapToGlobal(at));
}

void TFormStd::FitToContent() {
    QTableView *table = ui->TableChoices;
    // Even while hidden, the layouts are told that the table's size hint changed.
    table->updateGeometry();
    if (!isVisible())
        return;
    // Grown by what the table lacks, never shrunk: the user may have made it larger on
    // purpose. (The layouts learn of the table's new size only later.)
    const int lacks = table->sizeHint().width() - table->width();
    if (lacks <= 0)
        return;
    int width = this->width() + lacks;
    if (const QScreen *shown = screen()) {
        // The real frame is measured once shown, but at least kDecoration's width is kept free.
        const QSize frame = frameGeometry().size() - geometry().size();
        width = std::min(width, shown->availableGeometry().width() -
                                    std::max(frame.width(), kDecoration.width()));
    }
    if (width > this->width())
        resize(width, height());
}

QString TFormStd::TableText() const {
    // Only the columns not hidden are copied, in the order the proxy shows.
    return FProxy->Text(FDesign->TableTitle(),
                        [this](int column) { return !ui->TableChoices->isColumnHidden(column); });
}

void TFormStd::CopyTable() {
    const QString why = FDesign->CannotCopy();
    // With nothing to copy, the clipboard is left alone and the reason goes to the status line.
    if (!why.isEmpty()) {
        Note(tr("Nothing to copy: %1").arg(why));
        return;
    }
    QGuiApplication::clipboard()->setText(TableText());
}

void TFormStd::RestoreDefaults() {
    // The user's column choices go too, then the table is redrawn with the defaults.
    FColumns.clear();
    FDesign->SetInputs(DesignInputs::Defaults());
    ApplyColumns();
    // As when the window opens: typing replaces the loss.
    ui->EditLoss->setFocus(Qt::OtherFocusReason);
    ui->EditLoss->selectAll();
}

void TFormStd::SetSaveFileChooser(ResponsePanel::SaveFileChooser chooser) {
    Panel()->SetSaveFileChooser(std::move(chooser));
}

void TFormStd::SetOpenFileChooser(ResponsePanel::OpenFileChooser chooser) {
    Panel()->SetOpenFileChooser(std::move(chooser));
}

void TFormStd::SetTextAsker(ResponsePanel::TextAsker asker) {
    Panel()->SetTextAsker(std::move(asker));
}

void TFormStd::Note(const QString &text) {
    // The note is shown until ShowDesign clears it on the next change.
    FNote = text;
    ShowStatus();
}

void TFormStd::ShowStatus() {
    // What a save or a copy did, until the next change of a field.
    ui->LabelStatus->setText(FNote.isEmpty() ? FDesign->Status() : FNote);
}

void TFormStd::changeEvent(QEvent *event) {
    // The application has read the new decimal symbol by the time a window hears of it.
    if (event->type() == QEvent::LocaleChange) {
        Panel()->ApplyDecimalSymbol();
        FDesign->Recalculate();
    }
    QDialog::changeEvent(event);
}

#include "dialogs/stdvaldlg.h"

#include "ui_stdvaldlg.h"

#include "calc/errors.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "controls/responseplot.h"
#include "dialogs/errortext.h"
#include "dialogs/savetext.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>

namespace {

QString Separated(const std::string &text) {
    return QString::fromStdString(text).replace(QLatin1Char('.'),
                                                QString::fromStdString(DecimalSeparator()));
}

QString PartsText(const PositionValue &value) {
    return Separated(FormatPosition(value));
}

QString OhmsText(double ohms) {
    return Separated(FormatOhms(ohms, 4));
}

// The engine's sentences, in the window's language.
std::string TranslatePattern(const char *pattern) {
    return QCoreApplication::translate("padtext", pattern).toStdString();
}

// "Loss (dB)", "VSWR".
QString Heading(const FigureColumn &column) {
    QString name = QCoreApplication::translate("padtext", column.name);
    name[0] = name[0].toUpper();
    return *column.unit ? QStringLiteral("%1 (%2)").arg(name, QString::fromUtf8(column.unit))
                        : name;
}

// Sorts by the number behind the text, not by the text.
class TNumberItem : public QTableWidgetItem {
public:
    TNumberItem(const QString &text, double key, bool number = true) : QTableWidgetItem(text) {
        setData(Qt::UserRole, key);
        if (number)
            setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem &other) const override {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// The ideal line wraps between values, never inside one.
QString Unbroken(QString text) {
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

// "R1 shunt"; "R2 series ×2" where a balanced pad has one in each line.
QString PositionHeading(const PositionInfo &position) {
    const QString heading = QStringLiteral("%1 %2").arg(
        QString::fromLatin1(position.name),
        QCoreApplication::translate("padtext", RoleName(position.role)));
    return position.resistors == 2 ? TFormStd::tr("%1 ×2").arg(heading) : heading;
}

// The case combo's entries besides the case sizes.
constexpr int kIdealParts = -1;
constexpr int kCustomParts = -2;

// The tint of a marked field, from the colour it is drawn on.
QColor MarkedBase(const QColor &base) {
    return QColor::fromRgbF(float(0.5 + 0.5 * base.redF()), float(0.6 * base.greenF()),
                            float(0.6 * base.blueF()));
}

// As a loss: a perfect match's return loss is +inf, which the plot draws at its top.
double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
}

QString ChooseWithDialog(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

} // namespace

TFormStd::TFormStd(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::FormStd>()) {
    ui->setupUi(this);
    for (ESeries series : kAllSeries)
        ui->ComboSeries->addItem(QString::fromLatin1(SeriesName(series)), int(series));
    ui->ComboSeries->setCurrentIndex(ui->ComboSeries->findData(int(kDefaultSeries)));

    QTableWidget *table = ui->TableChoices;
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->sortByColumn(0, Qt::AscendingOrder);

    for (QLineEdit *edit :
         {ui->EditZ, ui->EditZOut, ui->EditLoss, ui->EditTolerance, ui->EditPower})
        connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    for (Topology topology : kAllTopologies) {
        connect(TopologyButton(topology), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Recalculate();
        });
    }
    connect(ui->CheckPairs, &QCheckBox::toggled, this, [this] { Recalculate(); });
    connect(ui->ComboSeries, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    connect(ui->ComboPowerUnit, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    connect(ui->ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    connect(ui->ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    // A field's own copy wins while it has the focus; the plot copies its picture; anywhere
    // else Ctrl+C copies the table.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] {
        if (ui->PlotResponse->hasFocus())
            ButtonCopyPlotClick();
        else
            ButtonCopyClick();
    });

    ui->ComboCase->addItem(tr("理想 Ideal"), kIdealParts);
    for (CaseSize size : kAllCaseSizes)
        ui->ComboCase->addItem(QString::fromLatin1(DescribeCase(size).name), int(size));
    ui->ComboCase->addItem(tr("自定义 Custom"), kCustomParts);
    for (QLineEdit *edit : {ui->EditLs, ui->EditCp, ui->EditCg}) {
        edit->setPlaceholderText(QStringLiteral("0"));
        connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    }
    for (QLineEdit *edit : {ui->EditAmbient, ui->EditStart, ui->EditStop, ui->EditPoints})
        connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    connect(ui->ComboCase, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    connect(ui->CheckLog, &QCheckBox::toggled, this, [this] { Recalculate(); });
    // The plot shows the choice of the current row, wherever sorting has put it.
    connect(table, &QTableWidget::currentCellChanged, this, [this] {
        if (!FFilling)
            UpdatePlot();
    });
    ui->PlotResponse->SetLevelUnit(QStringLiteral("dB"));
    auto *copyImage = new QAction(tr("复制图像 Copy image"), ui->PlotResponse);
    copyImage->setObjectName(QStringLiteral("ActionCopyPlot"));
    ui->PlotResponse->addAction(copyImage);
    connect(copyImage, &QAction::triggered, this, [this] { ButtonCopyPlotClick(); });
    connect(ui->ButtonCopyPlot, &QPushButton::clicked, this, [this] { ButtonCopyPlotClick(); });
    connect(ui->ButtonSaveTouchstone, &QPushButton::clicked, this,
            [this] { ButtonSaveTouchstoneClick(); });
    connect(ui->ButtonSaveNetlist, &QPushButton::clicked, this,
            [this] { ButtonSaveNetlistClick(); });
    FChooser = ChooseWithDialog;
    FSaveFolder = QDir::homePath();
    // What a field says of itself, given back when it is no longer marked.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setProperty("plainDescription", edit->accessibleDescription());

    Recalculate();
    // The loss is what one changes most; typing replaces it.
    ui->EditLoss->setFocus();
    ui->EditLoss->selectAll();
    // Room for every column and ten rows without scrolling, where the screen has it; the
    // table scrolls in a smaller window.
    const int frame = 2 * table->frameWidth();
    const QSize room(table->horizontalHeader()->length() +
                         table->verticalScrollBar()->sizeHint().width() + frame,
                     table->horizontalHeader()->height() +
                         10 * table->verticalHeader()->defaultSectionSize() +
                         table->horizontalScrollBar()->sizeHint().height() + frame);
    const QSize grow = (room - table->sizeHint()).expandedTo(QSize(0, 0));
    QSize size = sizeHint() + grow;
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

TFormStd::~TFormStd() = default;

QRadioButton *TFormStd::TopologyButton(Topology topology) const {
    return findChild<QRadioButton *>(QStringLiteral("Radio") +
                                     QString::fromLatin1(Describe(topology).id));
}

Topology TFormStd::ChosenTopology() const {
    for (Topology topology : kAllTopologies) {
        if (TopologyButton(topology)->isChecked())
            return topology;
    }
    return kAllTopologies[0];
}

void TFormStd::MarkField(QLineEdit *edit, bool bad) {
    edit->setProperty("invalid", bad);
    if (!bad) {
        edit->setPalette(QPalette());
        edit->setAccessibleDescription(edit->property("plainDescription").toString());
        return;
    }
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Base, MarkedBase(marked.color(QPalette::Base)));
    edit->setPalette(marked);
}

void TFormStd::Complain(QLineEdit *edit, const QString &message, QStringList &problems) {
    const QString problem = edit->accessibleName() + QStringLiteral(": ") + message;
    MarkField(edit, true);
    edit->setAccessibleDescription(problem);
    problems << problem;
}

std::optional<double> TFormStd::ReadField(QLineEdit *edit, const QString &name, bool optional,
                                          QStringList &problems) {
    MarkField(edit, false);
    const QString text = edit->text();
    if (optional && text.trimmed().isEmpty())
        return std::nullopt;
    try {
        return ParseNumber(text.toStdString());
    } catch (const Exception &e) {
        const QString problem = name + QStringLiteral(": ") + CalcExceptionMessage(e);
        MarkField(edit, true);
        edit->setAccessibleDescription(problem);
        problems << problem;
    }
    return std::nullopt;
}

void TFormStd::ShowLossField(const TopologyInfo &info) {
    if (info.fixed_loss == FShowingLeastLoss)
        return;
    // Not the user's typing: no search of its own.
    const QSignalBlocker quiet(ui->EditLoss);
    if (info.fixed_loss) {
        FUserLoss = ui->EditLoss->text();
        ui->EditLoss->clear();
    } else {
        ui->EditLoss->setText(FUserLoss);
    }
    ui->EditLoss->setProperty("plainDescription",
                              info.fixed_loss
                                  ? tr("Set by the impedances: the least loss that matches both")
                                  : QString());
    MarkField(ui->EditLoss, false);
    ui->EditLoss->setEnabled(!info.fixed_loss);
    ui->EditLoss->setPlaceholderText(info.fixed_loss ? QStringLiteral("—") : QString());
    FShowingLeastLoss = info.fixed_loss;
}

void TFormStd::Recalculate() {
    FRequest.topology = ChosenTopology();
    const TopologyInfo &info = Describe(FRequest.topology);
    FRequest.symmetric = false;
    FRequest.series = ESeries(ui->ComboSeries->currentData().toInt());
    FRequest.pairs = ui->CheckPairs->isChecked();
    ShowLossField(info);
    ui->EditTolerance->setPlaceholderText(
        Separated(SignificantText(SeriesTolerancePct(FRequest.series), 6)));

    QStringList problems;
    const auto z1 = ReadField(ui->EditZ, ui->EditZ->accessibleName(), false, problems);
    const auto z2 = ReadField(ui->EditZOut, ui->EditZOut->accessibleName(), true, problems);
    ui->EditZOut->setPlaceholderText(z1 ? ui->EditZ->text().trimmed() : tr("= input"));
    std::optional<double> least;
    if (problems.isEmpty()) {
        // The impedances turn the minimum-loss pad, whatever the other fields hold.
        FRequest.z1 = *z1;
        FRequest.z2 = z2;
        const double load = FRequest.LoadOhms();
        if (std::isfinite(*z1) && std::isfinite(load) && *z1 > 0.0 && load > 0.0 && *z1 != load)
            least = MinimumLossDb(*z1, load);
    }
    ui->PadDrawing->SetPad(FRequest.topology, FRequest.z1, FRequest.LoadOhms());

    std::optional<double> loss;
    if (info.fixed_loss) {
        const QSignalBlocker quiet(ui->EditLoss);
        ui->EditLoss->setText(least ? Separated(FixedText(*least, 3)) : QString());
    } else {
        loss = ReadField(ui->EditLoss, ui->EditLoss->accessibleName(), false, problems);
    }
    const auto tolerance =
        ReadField(ui->EditTolerance, ui->EditTolerance->accessibleName(), true, problems);
    const auto power = ReadField(ui->EditPower, ui->EditPower->accessibleName(), true, problems);

    // Parts and sweep: they shape the plot, the load and the files, never the search.
    QStringList later;
    ReadParts(later);
    ReadSweep(later);

    const int rank = CurrentRank();
    bool same = false;
    if (problems.isEmpty()) {
        // The other dialogs write a loss as a negative attenuation.
        if (loss)
            FRequest.loss_db = std::abs(*loss);
        FRequest.tolerance_pct = tolerance;
        FRequest.power_w = power;
        if (power && ui->ComboPowerUnit->currentIndex() == 1)
            FRequest.power_w = DbmToWatts(*power);
        same = FSearched && *FSearched == FRequest;
        if (!same) {
            FSearch = FindStandardPads(FRequest);
            FSearched = FRequest;
        }
    } else {
        FSearch = PadSearch{};
        FSearched.reset();
    }

    QList<QLineEdit *> culprits;
    switch (FSearch.problem.error) {
    case PadError::BadImpedance:
        culprits << ui->EditZ;
        break;
    case PadError::BadLoadImpedance:
    case PadError::ImpedancesMustMatch:
    case PadError::ImpedancesMustDiffer:
        culprits << ui->EditZOut;
        break;
    case PadError::NoPadForImpedance:
        // No loss helps: the impedances are too high, too low or too far apart.
        culprits << ui->EditZ;
        if (!ui->EditZOut->text().trimmed().isEmpty() || info.fixed_loss)
            culprits << ui->EditZOut;
        break;
    case PadError::BadTolerance:
        culprits << ui->EditTolerance;
        break;
    case PadError::BadPower:
        culprits << ui->EditPower;
        break;
    case PadError::BadLoss:
    case PadError::LossTooSmall:
    case PadError::LossTooLarge:
    case PadError::LossBelowMinimum:
        culprits << ui->EditLoss;
        break;
    case PadError::None:
    case PadError::BadCount:
    case PadError::BadResistor:
    case PadError::UncomputableResistor:
        break;
    }
    const QString problem =
        FSearch.ok()
            ? QString()
            : QString::fromStdString(DescribeProblem(FRequest, FSearch.problem, TranslatePattern));
    for (QLineEdit *edit : culprits) {
        MarkField(edit, true);
        edit->setAccessibleDescription(problem);
    }

    QStringList ideal;
    if (problems.isEmpty() && FSearch.ideal) {
        QStringList values, eachLine;
        for (std::size_t i = 0; i < info.count; ++i) {
            const QString name = QString::fromLatin1(info.positions[i].name);
            values << Unbroken(name + QStringLiteral(" = ") + OhmsText((*FSearch.ideal)[i]));
            if (info.positions[i].resistors == 2)
                eachLine << name;
        }
        ideal << values.join(QStringLiteral(", "));
        if (!eachLine.isEmpty())
            ideal << tr("%1: one in each line").arg(eachLine.join(QStringLiteral(", ")));
    } else {
        ideal << QStringLiteral("—");
    }
    if (least)
        ideal << Unbroken(tr("Lmin = %1 dB").arg(Separated(FixedText(*least, 3))));
    ui->LabelIdeal->setText(QStringLiteral("理想值 Ideal: ") + ideal.join(QStringLiteral("; ")));

    // A sweep changes the plot alone: the table is filled again only when what it shows
    // changed.
    const TableInputs shows{ChosenCase(), FAmbient, DecimalSeparator()};
    if (!same || FTableShows != shows) {
        FLoad = FillTable();
        FTableShows = shows;
        // The same choices keep the row the user picked; new ones start from the first row.
        SelectRank(same ? rank : 0);
    }
    UpdatePlot();

    QStringList status;
    if (!problems.isEmpty())
        status << problems;
    else if (!FSearch.ok())
        status << problem;
    else
        status << QStringLiteral("最佳组合 Best %1 choices").arg(FSearch.choices.size());
    status << later;
    if (!FLoad.isEmpty())
        status << FLoad;
    FStatus = status.join(QStringLiteral("; "));
    FNote.clear();
    ShowStatus();
}

void TFormStd::ShowStatus() {
    // What a save did, until the next change of a field.
    ui->LabelStatus->setText(FNote.isEmpty() ? FStatus : FNote);
}

std::optional<CaseSize> TFormStd::ChosenCase() const {
    const int entry = ui->ComboCase->currentData().toInt();
    if (entry == kIdealParts || entry == kCustomParts)
        return std::nullopt;
    return CaseSize(entry);
}

void TFormStd::ShowParasitics() {
    QLineEdit *const edits[] = {ui->EditLs, ui->EditCp, ui->EditCg};
    const int entry = ui->ComboCase->currentIndex();
    const bool custom = ui->ComboCase->currentData().toInt() == kCustomParts;
    if (entry != FPartsShown) {
        const bool wasCustom =
            FPartsShown >= 0 && ui->ComboCase->itemData(FPartsShown).toInt() == kCustomParts;
        if (wasCustom) {
            FCustomParts.clear();
            for (QLineEdit *edit : edits)
                FCustomParts << edit->text();
        }
        // The user's own values again, or at first the case's shown before: a data sheet's
        // values are usually near a typical case's.
        if (custom && !FCustomParts.isEmpty()) {
            for (int i = 0; i < 3; ++i) {
                const QSignalBlocker quiet(edits[i]);
                edits[i]->setText(FCustomParts[i]);
            }
        }
        FPartsShown = entry;
    }
    for (QLineEdit *edit : edits)
        edit->setReadOnly(!custom);
    if (custom)
        return;
    // Shown anew each time: the decimal symbol may have changed.
    const std::optional<CaseSize> size = ChosenCase();
    const Parasitics p = size ? DescribeCase(*size).parasitics : Parasitics{};
    const double values[] = {p.ls_h * 1e9, p.cp_f * 1e12, p.cg_f * 1e12};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(edits[i]);
        edits[i]->setText(Separated(SignificantText(values[i], 6)));
    }
}

void TFormStd::ReadParts(QStringList &problems) {
    ShowParasitics();
    QLineEdit *const edits[] = {ui->EditLs, ui->EditCp, ui->EditCg};
    FParasitics.reset();
    if (ui->ComboCase->currentData().toInt() == kCustomParts) {
        double values[3] = {};
        const auto before = problems.size();
        for (int i = 0; i < 3; ++i) {
            // Empty: none of that parasitic.
            const auto v = ReadField(edits[i], edits[i]->accessibleName(), true, problems);
            values[i] = v.value_or(0.0);
            if (v && !(*v >= 0.0))
                Complain(edits[i], tr("cannot be negative"), problems);
        }
        if (problems.size() == before)
            FParasitics = Parasitics{values[0] * 1e-9, values[1] * 1e-12, values[2] * 1e-12};
    } else {
        for (QLineEdit *edit : edits)
            MarkField(edit, false);
        const std::optional<CaseSize> size = ChosenCase();
        FParasitics = size ? DescribeCase(*size).parasitics : Parasitics{};
    }
    FAmbient = ReadField(ui->EditAmbient, ui->EditAmbient->accessibleName(), false, problems);
}

std::optional<double> TFormStd::ReadFrequency(QLineEdit *edit, QStringList &problems) {
    MarkField(edit, false);
    const std::string text = edit->text().trimmed().toStdString();
    try {
        const TypedFrequency typed = SplitFrequencyUnit(text);
        const double hz = ParseNumber(std::string(typed.number)) * typed.factor;
        if (std::isfinite(hz))
            return hz;
    } catch (const Exception &) {
    }
    Complain(edit,
             tr("'%1' is not a frequency such as 1 MHz or %2")
                 .arg(edit->text(), Separated(FormatHertz(2.45e9))),
             problems);
    return std::nullopt;
}

void TFormStd::ReadSweep(QStringList &problems) {
    FSweep.reset();
    const auto before = problems.size();
    const auto start = ReadFrequency(ui->EditStart, problems);
    const auto stop = ReadFrequency(ui->EditStop, problems);
    QLineEdit *points = ui->EditPoints;
    MarkField(points, false);
    Sweep sweep;
    sweep.logarithmic = ui->CheckLog->isChecked();
    const QString count = points->text().trimmed();
    bool whole = !count.isEmpty() && std::all_of(count.begin(), count.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const qulonglong n = whole ? count.toULongLong(&whole) : 0;
    if (!whole)
        Complain(points, tr("'%1' is not a whole number").arg(points->text()), problems);
    else if (n < 2 || n > kMaxSweepPoints)
        Complain(points, tr("from 2 to %1 points").arg(kMaxSweepPoints), problems);
    else
        sweep.points = std::size_t(n);
    if (start && stop) {
        sweep.start_hz = *start;
        sweep.stop_hz = *stop;
        switch (CheckSweep(sweep)) {
        case SweepError::None:
        case SweepError::BadPoints:        // named above
        case SweepError::PerDecadeTooMany: // no sweep by decades here
        case SweepError::PerDecadeTooFew:
            break;
        case SweepError::StartTooHigh:
            Complain(ui->EditStart, tr("at most 1 THz"), problems);
            break;
        case SweepError::StopTooHigh:
            Complain(ui->EditStop, tr("at most 1 THz"), problems);
            break;
        case SweepError::NotDistinct:
            Complain(ui->EditPoints, tr("too many points for so narrow a sweep"), problems);
            break;
        case SweepError::BadStart:
            Complain(ui->EditStart, tr("must be above 0 Hz"), problems);
            break;
        case SweepError::BadStop:
            Complain(ui->EditStop, tr("must be above 0 Hz"), problems);
            break;
        case SweepError::StopNotAboveStart:
            Complain(ui->EditStop, tr("must be above the start"), problems);
            break;
        }
    }
    if (problems.size() == before)
        FSweep = sweep;
}

QString TFormStd::FillTable() {
    const TopologyInfo &info = Describe(FRequest.topology);
    const bool power = FSearch.ok() && FRequest.power_w.has_value();
    // Each part's load against its case's rating: a case with a rating, at a known ambient.
    const std::optional<CaseSize> size = ChosenCase();
    const bool load = power && size && FAmbient;
    const std::vector<FigureColumn> &figures = ChoiceFigures(Match::EachPort);
    QStringList headers{QStringLiteral("#")};
    for (std::size_t i = 0; i < info.count; ++i)
        headers << PositionHeading(info.positions[i]);
    for (const FigureColumn &column : figures)
        headers << Heading(column);
    if (power) {
        for (std::size_t i = 0; i < info.count; ++i)
            headers << QStringLiteral("P %1 (W)").arg(QString::fromLatin1(info.positions[i].name));
    }
    if (load) {
        for (std::size_t i = 0; i < info.count; ++i)
            headers << tr("Load %1 (%)").arg(QString::fromLatin1(info.positions[i].name));
    }

    QTableWidget *table = ui->TableChoices;
    FFilling = true;
    table->setSortingEnabled(false);
    table->clearContents();
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(FSearch.choices.size()));
    const char *caseName = size ? DescribeCase(*size).name : "";
    const QColor warning = MarkedBase(table->palette().color(QPalette::Base));
    int overloaded = 0;
    // The smallest case that takes every part of every choice, unless one part is too much
    // for any.
    CaseSize takesAll = kAllCaseSizes[0];
    bool tooMuch = false;
    for (int row = 0; row < table->rowCount(); ++row) {
        const PadChoice &c = FSearch.choices[size_t(row)];
        QList<QTableWidgetItem *> items{new TNumberItem(QString::number(row + 1), row + 1)};
        for (std::size_t i = 0; i < info.count; ++i) {
            const PositionValue &v = c.positions[i];
            items << new TNumberItem(PartsText(v), v.ohms, false);
        }
        for (const FigureColumn &column : figures)
            items << new TNumberItem(Separated(FigureText(c, column, Presentation::Window)),
                                     FigureValue(c, column.figure));
        if (power && c.dissipation_w) {
            for (std::size_t i = 0; i < info.count; ++i) {
                const double w = (*c.dissipation_w)[i];
                items << new TNumberItem(Separated(SignificantText(w, 3)), w);
            }
        }
        bool over = false;
        if (load && c.dissipation_w) {
            for (std::size_t i = 0; i < info.count; ++i) {
                const PartRating r =
                    RatePosition(c.positions[i], (*c.dissipation_w)[i], *size, *FAmbient);
                const QString pct = Separated(FixedText(r.load_pct, 0));
                const QString smallest =
                    r.smallest ? QString::fromLatin1(DescribeCase(*r.smallest).name) : tr("none");
                if (r.smallest)
                    takesAll = std::max(takesAll, *r.smallest);
                tooMuch = tooMuch || !r.smallest;
                const bool hot = r.load_pct > 100.0;
                auto *item =
                    new TNumberItem(hot ? tr("%1 ! %2").arg(pct, smallest) : pct, r.load_pct);
                const QString says =
                    tr("%1's most loaded part takes %2 % of a %3 part's %4 W at %5 °C; "
                       "smallest case that takes it: %6")
                        .arg(QString::fromLatin1(info.positions[i].name), pct,
                             QString::fromLatin1(caseName),
                             Separated(SignificantText(r.rated_w, 3)),
                             Separated(SignificantText(*FAmbient, 6)), smallest);
                item->setToolTip(says);
                item->setData(Qt::AccessibleDescriptionRole,
                              hot ? tr("Over its rating. %1").arg(says) : says);
                if (hot)
                    item->setBackground(warning);
                over = over || hot;
                items << item;
            }
        }
        overloaded += over;
        for (int column = 0; column < items.size(); ++column)
            table->setItem(row, column, items[column]);
    }
    table->setSortingEnabled(true);
    table->resizeColumnsToContents();
    FFilling = false;
    if (!overloaded)
        return QString();
    const QString part = QString::fromLatin1(caseName);
    return (overloaded == 1 ? tr("1 choice overloads a %1 part").arg(part)
                            : tr("%1 choices overload a %2 part").arg(overloaded).arg(part)) +
           QStringLiteral(": ") +
           (tooMuch
                ? tr("no case size takes them all")
                : tr("%1 takes them all").arg(QString::fromLatin1(DescribeCase(takesAll).name)));
}

int TFormStd::CurrentRank() const {
    const QTableWidget *table = ui->TableChoices;
    const QTableWidgetItem *item =
        table->currentRow() < 0 ? nullptr : table->item(table->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFormStd::SelectRank(int rank) {
    QTableWidget *table = ui->TableChoices;
    int row = 0;
    for (int r = 0; rank > 0 && r < table->rowCount(); ++r) {
        if (table->item(r, 0)->data(Qt::UserRole).toInt() == rank)
            row = r;
    }
    FFilling = true;
    if (table->rowCount() > 0)
        table->setCurrentCell(row, 0);
    FFilling = false;
}

const PadChoice *TFormStd::PlottedChoice() const {
    const int rank = CurrentRank();
    if (!FSearch.ok() || rank < 1 || std::size_t(rank) > FSearch.choices.size())
        return nullptr;
    return &FSearch.choices[std::size_t(rank) - 1];
}

std::optional<BuiltPad> TFormStd::PlottedPad() const {
    const PadChoice *choice = PlottedChoice();
    if (!choice || !FParasitics)
        return std::nullopt;
    BuiltPad pad;
    pad.topology = FRequest.topology;
    pad.z1 = FRequest.z1;
    pad.z2 = FRequest.LoadOhms();
    pad.positions = choice->positions;
    pad.parasitics = *FParasitics;
    return pad;
}

void TFormStd::UpdatePlot() {
    TResponsePlot *plot = ui->PlotResponse;
    const std::optional<BuiltPad> pad = PlottedPad();
    if (!pad || !FSweep) {
        plot->Clear();
        ui->LabelPlotted->setText(QStringLiteral("—"));
        return;
    }
    if (!FFrequenciesOf || *FFrequenciesOf != *FSweep) {
        FFrequencies = SweepFrequencies(*FSweep);
        FFrequenciesOf = FSweep;
    }
    const std::vector<SParameters> s = PadSweep(*pad, FFrequencies);
    std::vector<TResponseCurve> curves(3);
    curves[0].Name = tr("Loss");
    curves[1].Name = tr("Return loss in");
    curves[2].Name = tr("Return loss out");
    for (TResponseCurve &curve : curves)
        curve.Values.reserve(s.size());
    for (const SParameters &p : s) {
        curves[0].Values.push_back(LossDb(p.s21));
        curves[1].Values.push_back(LossDb(p.s11));
        curves[2].Values.push_back(LossDb(p.s22));
    }
    plot->SetFrequencyScale(FSweep->logarithmic ? TFrequencyScale::Logarithmic
                                                : TFrequencyScale::Linear);
    plot->SetData(FFrequencies, std::move(curves));

    const TopologyInfo &info = Describe(pad->topology);
    QStringList parts;
    for (std::size_t i = 0; i < info.count; ++i)
        parts << Unbroken(QStringLiteral("%1 = %2").arg(QString::fromLatin1(info.positions[i].name),
                                                        PartsText(pad->positions[i])));
    ui->LabelPlotted->setText(
        tr("#%1: %2; %3")
            .arg(CurrentRank())
            .arg(parts.join(QStringLiteral(", ")), QString::fromStdString(PartsKindAscii())));
}

std::string TFormStd::PartsKindAscii() const {
    return ::PartsKindAscii(ChosenCase(), ui->ComboCase->currentData().toInt() == kCustomParts);
}

void TFormStd::SetSaveFileChooser(SaveFileChooser chooser) {
    FChooser = chooser ? std::move(chooser) : SaveFileChooser(ChooseWithDialog);
}

void TFormStd::SaveFile(const QString &caption, const QString &suffix, const QString &filter,
                        const std::function<std::string(const BuiltPad &, const QString &)> &text) {
    const std::optional<BuiltPad> pad = PlottedPad();
    if (!pad || !FSweep) {
        FNote = tr("Nothing to save: %1").arg(FStatus);
        ShowStatus();
        return;
    }
    const QString suggested =
        QDir(FSaveFolder).filePath(QLatin1String(kSuggestedStem) + QLatin1Char('.') + suffix);
    const QString path = FChooser(this, caption, suggested, filter);
    if (path.isEmpty())
        return;
    FSaveFolder = QFileInfo(path).absolutePath();
    const QString error = SaveText(path, QByteArray::fromStdString(text(*pad, path)));
    FNote = error.isEmpty() ? tr("Saved %1").arg(QDir::toNativeSeparators(path))
                            : tr("Not saved: %1").arg(error);
    ShowStatus();
}

void TFormStd::ButtonSaveTouchstoneClick() {
    SaveFile(tr("Save Touchstone file"), QStringLiteral("s2p"),
             tr("Touchstone files (*.s2p);;All files (*)"),
             [this](const BuiltPad &pad, const QString &) {
                 return TouchstoneText(pad, PadSweep(pad, SweepFrequencies(*FSweep)),
                                       ::TouchstoneComment(pad, PartsKindAscii(), *FSweep));
             });
}

void TFormStd::ButtonSaveNetlistClick() {
    SaveFile(tr("Save ngspice netlist"), QStringLiteral("cir"),
             tr("ngspice netlists (*.cir *.sp *.net);;All files (*)"),
             [this](const BuiltPad &pad, const QString &path) {
                 return NgspiceNetlist(
                     pad, *FSweep,
                     TouchstoneNameForNetlist(QFileInfo(path).fileName().toStdString()),
                     ::NetlistComment(pad, PartsKindAscii()));
             });
}

void TFormStd::ButtonCopyPlotClick() {
    ui->PlotResponse->CopyImage();
}

QString TFormStd::TableText() const {
    const QTableWidget *table = ui->TableChoices;
    QString tolerance = ui->EditTolerance->text().trimmed();
    if (tolerance.isEmpty())
        tolerance = ui->EditTolerance->placeholderText();
    const QString input = ui->EditZ->text().trimmed();
    QString output = ui->EditZOut->text().trimmed();
    if (output.isEmpty())
        output = input;
    QString text = tr("%1 pad, %2 Ω to %3 Ω, %4 dB, %5%6, %7 % tolerance")
                       .arg(QString::fromUtf8(Describe(FRequest.topology).title), input, output,
                            ui->EditLoss->text().trimmed(), ui->ComboSeries->currentText(),
                            FRequest.pairs ? tr(" with pairs") : QString(), tolerance) +
                   QLatin1Char('\n');
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->horizontalHeaderItem(column)->text();
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row = 0; row < table->rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            cells << (item ? item->text() : QString());
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void TFormStd::ButtonCopyClick() {
    QGuiApplication::clipboard()->setText(TableText());
}

void TFormStd::ButtonCloseClick() {
    reject();
}

void TFormStd::changeEvent(QEvent *event) {
    // The application has read the new decimal symbol by the time a window hears of it.
    if (event->type() == QEvent::LocaleChange)
        Recalculate();
    QDialog::changeEvent(event);
}

#include "dialogs/stdvaldlg.h"

#include "ui_stdvaldlg.h"

#include "calc/errors.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "dialogs/errortext.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidgetItem>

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
    // A field's own copy wins while it has the focus; anywhere else Ctrl+C copies the table.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] { ButtonCopyClick(); });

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
        return;
    }
    QPalette marked = edit->palette();
    const QColor base = marked.color(QPalette::Base);
    marked.setColor(QPalette::Base,
                    QColor::fromRgbF(float(0.5 + 0.5 * base.redF()), float(0.6 * base.greenF()),
                                     float(0.6 * base.blueF())));
    edit->setPalette(marked);
}

std::optional<double> TFormStd::ReadField(QLineEdit *edit, const QString &name, bool optional,
                                          QStringList &problems) {
    MarkField(edit, false);
    edit->setAccessibleDescription(QString());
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
        ui->EditLoss->setAccessibleDescription(
            tr("Set by the impedances: the least loss that matches both"));
    } else {
        ui->EditLoss->setText(FUserLoss);
    }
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

    FSearch = PadSearch{};
    if (problems.isEmpty()) {
        // The other dialogs write a loss as a negative attenuation.
        if (loss)
            FRequest.loss_db = std::abs(*loss);
        FRequest.tolerance_pct = tolerance;
        FRequest.power_w = power;
        if (power && ui->ComboPowerUnit->currentIndex() == 1)
            FRequest.power_w = DbmToWatts(*power);
        FSearch = FindStandardPads(FRequest);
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

    FillTable();

    if (!problems.isEmpty())
        ui->LabelStatus->setText(problems.join(QStringLiteral("; ")));
    else if (!FSearch.ok())
        ui->LabelStatus->setText(problem);
    else
        ui->LabelStatus->setText(
            QStringLiteral("最佳组合 Best %1 choices").arg(FSearch.choices.size()));
}

void TFormStd::FillTable() {
    const TopologyInfo &info = Describe(FRequest.topology);
    const bool power = FSearch.ok() && FRequest.power_w.has_value();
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

    QTableWidget *table = ui->TableChoices;
    table->setSortingEnabled(false);
    table->clearContents();
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(FSearch.choices.size()));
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
        for (int column = 0; column < items.size(); ++column)
            table->setItem(row, column, items[column]);
    }
    table->setSortingEnabled(true);
    table->resizeColumnsToContents();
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

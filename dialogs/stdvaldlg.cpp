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

// The positions the table and the ideal values show: in a symmetric search one of each
// mirrored pair, named for both ("R1 = R3").
struct Shown {
    std::size_t position;
    QString names;
};

std::vector<Shown> ShownPositions(const PadRequest &q) {
    const TopologyInfo &info = Describe(q.topology);
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < info.count; ++i) {
        const std::size_t mirror = info.positions[i].mirror;
        if (q.symmetric && mirror < i)
            continue;
        QString names = QString::fromLatin1(info.positions[i].name);
        if (q.symmetric && mirror != i)
            names += QStringLiteral(" = ") + QString::fromLatin1(info.positions[mirror].name);
        shown.push_back({i, names});
    }
    return shown;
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

    for (QLineEdit *edit : {ui->EditZ, ui->EditLoss, ui->EditTolerance, ui->EditPower})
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

void TFormStd::Recalculate() {
    FRequest.topology = ChosenTopology();
    FRequest.symmetric = true;
    FRequest.series = ESeries(ui->ComboSeries->currentData().toInt());
    FRequest.pairs = ui->CheckPairs->isChecked();
    ui->PadDrawing->SetPad(FRequest.topology, FRequest.z1, FRequest.LoadOhms());
    ui->EditTolerance->setPlaceholderText(
        Separated(SignificantText(SeriesTolerancePct(FRequest.series), 6)));

    QStringList problems;
    const auto z = ReadField(ui->EditZ, ui->EditZ->accessibleName(), false, problems);
    const auto loss = ReadField(ui->EditLoss, ui->EditLoss->accessibleName(), false, problems);
    const auto tolerance =
        ReadField(ui->EditTolerance, ui->EditTolerance->accessibleName(), true, problems);
    const auto power = ReadField(ui->EditPower, ui->EditPower->accessibleName(), true, problems);

    FSearch = PadSearch{};
    if (problems.isEmpty()) {
        FRequest.z1 = *z;
        // The other dialogs write a loss as a negative attenuation.
        FRequest.loss_db = std::abs(*loss);
        FRequest.tolerance_pct = tolerance;
        FRequest.power_w = power;
        if (power && ui->ComboPowerUnit->currentIndex() == 1)
            FRequest.power_w = DbmToWatts(*power);
        FSearch = FindStandardPads(FRequest);
    }

    switch (FSearch.problem.error) {
    case PadError::BadImpedance:
    case PadError::BadLoadImpedance:
    case PadError::ImpedancesMustMatch:
    case PadError::ImpedancesMustDiffer:
        MarkField(ui->EditZ, true);
        break;
    case PadError::BadTolerance:
        MarkField(ui->EditTolerance, true);
        break;
    case PadError::BadPower:
        MarkField(ui->EditPower, true);
        break;
    case PadError::BadLoss:
    case PadError::LossTooSmall:
    case PadError::LossTooLarge:
    case PadError::NoPadForImpedance:
    case PadError::LossBelowMinimum:
        MarkField(ui->EditLoss, true);
        break;
    case PadError::None:
    case PadError::BadCount:
    case PadError::BadResistor:
    case PadError::UncomputableResistor:
        break;
    }

    if (problems.isEmpty() && FSearch.ideal) {
        QStringList values;
        for (const Shown &s : ShownPositions(FRequest))
            values << s.names + QStringLiteral(" = ") + OhmsText((*FSearch.ideal)[s.position]);
        ui->LabelIdeal->setText(QStringLiteral("理想值 Ideal: ") +
                                values.join(QStringLiteral(", ")));
    } else {
        ui->LabelIdeal->setText(QStringLiteral("理想值 Ideal: —"));
    }

    FillTable();

    if (!problems.isEmpty())
        ui->LabelStatus->setText(problems.join(QStringLiteral("; ")));
    else if (!FSearch.ok())
        ui->LabelStatus->setText(
            QString::fromStdString(DescribeProblem(FRequest, FSearch.problem, TranslatePattern)));
    else
        ui->LabelStatus->setText(
            QStringLiteral("最佳组合 Best %1 choices").arg(FSearch.choices.size()));
}

void TFormStd::FillTable() {
    const TopologyInfo &info = Describe(FRequest.topology);
    const std::vector<Shown> shown = ShownPositions(FRequest);
    const bool power = FSearch.ok() && FRequest.power_w.has_value();
    QStringList headers{QStringLiteral("#")};
    for (const Shown &s : shown)
        headers << s.names + QLatin1Char(' ') +
                       QCoreApplication::translate("padtext",
                                                   RoleName(info.positions[s.position].role));
    for (const FigureColumn &column : ChoiceFigures(Match::Worse))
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
        for (const Shown &s : shown) {
            const PositionValue &v = c.positions[s.position];
            items << new TNumberItem(PartsText(v), v.ohms, false);
        }
        for (const FigureColumn &column : ChoiceFigures(Match::Worse))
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
    QString text =
        QStringLiteral("%1 pad, %2 Ω, %3 dB, %4%5, %6 % tolerance\n")
            .arg(QString::fromUtf8(Describe(FRequest.topology).title), ui->EditZ->text().trimmed(),
                 ui->EditLoss->text().trimmed(), ui->ComboSeries->currentText(),
                 FRequest.pairs ? QStringLiteral(" with pairs") : QString(), tolerance);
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

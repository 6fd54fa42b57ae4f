#include "dialogs/stdvaldlg.h"

#include "ui_stdvaldlg.h"

#include "calc/errors.h"
#include "calc/numtext.h"
#include "dialogs/errortext.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidgetItem>

#include <cmath>

namespace {

QString Separated(QString text) {
    return text.replace(QLatin1Char('.'), QString::fromStdString(DecimalSeparator()));
}

// Fixed decimals with the program's decimal separator, and no minus zero.
QString NumberText(double x, int decimals) {
    if (std::abs(x) < 0.5 * std::pow(10.0, -decimals))
        x = 0.0;
    return Separated(QString::number(x, 'f', decimals));
}

QString SignedText(double x, int decimals) {
    const QString text = NumberText(x, decimals);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char('+') + text;
}

QString ReturnLossText(double db) {
    return std::isinf(db) ? QStringLiteral("∞") : NumberText(db, 1);
}

QString PartsText(const PositionValue &value) {
    return Separated(QString::fromStdString(FormatPosition(value)));
}

QString OhmsText(double ohms) {
    return Separated(QString::fromStdString(FormatOhms(ohms, 4)));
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

} // namespace

TFormStd::TFormStd(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::FormStd>()) {
    ui->setupUi(this);
    for (ESeries series :
         {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192})
        ui->ComboSeries->addItem(QString::fromLatin1(SeriesName(series)), int(series));
    ui->ComboSeries->setCurrentIndex(ui->ComboSeries->findData(int(ESeries::E24)));

    QTableWidget *table = ui->TableChoices;
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->sortByColumn(0, Qt::AscendingOrder);

    for (QLineEdit *edit : {ui->EditZ, ui->EditLoss, ui->EditTolerance, ui->EditPower})
        connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    connect(ui->RadioPi, &QRadioButton::toggled, this, [this] { Recalculate(); });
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
    FRequest.kind = ui->RadioT->isChecked() ? PadKind::T : PadKind::Pi;
    FRequest.series = ESeries(ui->ComboSeries->currentData().toInt());
    FRequest.pairs = ui->CheckPairs->isChecked();
    ui->PadDrawing->SetKind(FRequest.kind);
    ui->EditTolerance->setPlaceholderText(
        Separated(QString::number(SeriesTolerancePct(FRequest.series))));

    QStringList problems;
    const auto z = ReadField(ui->EditZ, ui->EditZ->accessibleName(), false, problems);
    const auto loss = ReadField(ui->EditLoss, ui->EditLoss->accessibleName(), false, problems);
    const auto tolerance =
        ReadField(ui->EditTolerance, ui->EditTolerance->accessibleName(), true, problems);
    const auto power = ReadField(ui->EditPower, ui->EditPower->accessibleName(), true, problems);

    FSearch = PadSearch{};
    if (problems.isEmpty()) {
        FRequest.z = *z;
        // The other dialogs write a loss as a negative attenuation.
        FRequest.loss_db = std::abs(*loss);
        FRequest.tolerance_pct = tolerance;
        FRequest.power_w = power;
        if (power && ui->ComboPowerUnit->currentIndex() == 1)
            FRequest.power_w = DbmToWatts(*power);
        FSearch = FindStandardPads(FRequest);
    }

    switch (FSearch.error) {
    case PadError::BadImpedance:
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
        MarkField(ui->EditLoss, true);
        break;
    case PadError::None:
    case PadError::BadCount:
    case PadError::BadResistor:
        break;
    }

    const bool haveIdeal = problems.isEmpty() && FSearch.ideal_shunt > 0 &&
                           FSearch.ideal_series > 0 && std::isfinite(FSearch.ideal_shunt) &&
                           std::isfinite(FSearch.ideal_series);
    if (haveIdeal) {
        const bool pi = FRequest.kind == PadKind::Pi;
        const double outer = pi ? FSearch.ideal_shunt : FSearch.ideal_series;
        const double middle = pi ? FSearch.ideal_series : FSearch.ideal_shunt;
        ui->LabelIdeal->setText(QStringLiteral("理想值 Ideal: R1 = R3 = %1, R2 = %2")
                                    .arg(OhmsText(outer), OhmsText(middle)));
    } else {
        ui->LabelIdeal->setText(QStringLiteral("理想值 Ideal: —"));
    }

    FillTable();

    if (!problems.isEmpty())
        ui->LabelStatus->setText(problems.join(QStringLiteral("; ")));
    else if (!FSearch.ok())
        ui->LabelStatus->setText(QString::fromStdString(FSearch.message));
    else
        ui->LabelStatus->setText(
            QStringLiteral("最佳组合 Best %1 choices").arg(FSearch.choices.size()));
}

void TFormStd::FillTable() {
    const bool pi = FRequest.kind == PadKind::Pi;
    const bool power = FSearch.ok() && FRequest.power_w.has_value();
    QStringList headers{QStringLiteral("#"),
                        pi ? QStringLiteral("R1 = R3 shunt") : QStringLiteral("R1 = R3 series"),
                        pi ? QStringLiteral("R2 series") : QStringLiteral("R2 shunt"),
                        QStringLiteral("Loss (dB)"),
                        QStringLiteral("Error (dB)"),
                        QStringLiteral("Return loss (dB)"),
                        QStringLiteral("VSWR"),
                        QStringLiteral("Loss min (dB)"),
                        QStringLiteral("Loss max (dB)")};
    if (power)
        headers << QStringLiteral("P R1 (W)") << QStringLiteral("P R2 (W)")
                << QStringLiteral("P R3 (W)");

    QTableWidget *table = ui->TableChoices;
    table->setSortingEnabled(false);
    table->clearContents();
    table->setColumnCount(int(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(FSearch.choices.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const PadChoice &c = FSearch.choices[size_t(row)];
        const PositionValue &outer = pi ? c.shunt : c.series;
        const PositionValue &middle = pi ? c.series : c.shunt;
        QList<QTableWidgetItem *> items{
            new TNumberItem(QString::number(row + 1), row + 1),
            new TNumberItem(PartsText(outer), outer.ohms, false),
            new TNumberItem(PartsText(middle), middle.ohms, false),
            new TNumberItem(NumberText(c.loss_db, 3), c.loss_db),
            new TNumberItem(SignedText(c.loss_error_db, 3), c.loss_error_db),
            new TNumberItem(ReturnLossText(c.return_loss_db), c.return_loss_db),
            new TNumberItem(NumberText(c.vswr, 3), c.vswr),
            new TNumberItem(NumberText(c.loss_min_db, 2), c.loss_min_db),
            new TNumberItem(NumberText(c.loss_max_db, 2), c.loss_max_db)};
        if (power && c.dissipation_w) {
            for (double w :
                 {c.dissipation_w->input, c.dissipation_w->middle, c.dissipation_w->output})
                items << new TNumberItem(Separated(QString::number(w, 'g', 3)), w);
        }
        for (int column = 0; column < items.size(); ++column)
            table->setItem(row, column, items[column]);
    }
    table->setSortingEnabled(true);
    table->resizeColumnsToContents();
}

QString TFormStd::TableText() const {
    const QTableWidget *table = ui->TableChoices;
    const bool pi = FRequest.kind == PadKind::Pi;
    QString tolerance = ui->EditTolerance->text().trimmed();
    if (tolerance.isEmpty())
        tolerance = ui->EditTolerance->placeholderText();
    QString text =
        QStringLiteral("%1 pad, %2 Ω, %3 dB, %4%5, %6 % tolerance\n")
            .arg(pi ? QStringLiteral("π") : QStringLiteral("T"), ui->EditZ->text().trimmed(),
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

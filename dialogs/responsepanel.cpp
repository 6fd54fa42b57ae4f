#include "dialogs/responsepanel.h"

#include "calc/kicad.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "calc/rfphase.h"
#include "controls/responseplot.h"
#include "dialogs/savetext.h"
#include "dialogs/stdvaldesign.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// As a loss: a perfect match's return loss is +inf, which the plot draws at its top.
double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
}

bool SamePad(const BuiltPad &a, const BuiltPad &b) {
    return a.topology == b.topology && a.z1 == b.z1 && a.z2 == b.z2 &&
           a.parasitics == b.parasitics &&
           std::equal(a.positions.begin(), a.positions.end(), b.positions.begin(), SamePosition);
}

// One thread for every window's sweeps, kept for the run: the panel runs one sweep at a time,
// and a thread that stays keeps its memory from one sweep to the next.
QThreadPool *SweepThread() {
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return pool;
}

QString ChooseWithDialog(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter, QString *chosen) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, chosen);
}

QString OhmsText(double ohms) {
    return WithDecimalSymbol(FormatOhms(ohms, 6));
}

QPushButton *Button(const QString &name, const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

TResponsePlot *Plot(const QString &name, const QString &accessible, QWidget *parent) {
    auto *plot = new TResponsePlot(parent);
    plot->setObjectName(name);
    plot->setAccessibleName(accessible);
    plot->setFocusPolicy(Qt::StrongFocus);
    plot->setContextMenuPolicy(Qt::ActionsContextMenu);
    return plot;
}

// The selected choice's curves in the plot's own first three colours, and the pinned rows' in
// its next four: set here, as curves of their own would take the colours after the groups'.
// Each has a contrast of at least 3:1 against white or near-black.
const QColor kSelectedOnLight[] = {QColor(0x1f, 0x5f, 0xc4), QColor(0xd1, 0x4a, 0x0b),
                                   QColor(0x1b, 0x85, 0x3f)};
const QColor kSelectedOnDark[] = {QColor(0x6c, 0xa8, 0xff), QColor(0xff, 0x8c, 0x4d),
                                  QColor(0x52, 0xd0, 0x86)};
const QColor kPinsOnLight[] = {QColor(0x9b, 0x35, 0xb0), QColor(0xb0, 0x1d, 0x4a),
                               QColor(0x00, 0x7c, 0x89), QColor(0x7a, 0x5c, 0x00)};
const QColor kPinsOnDark[] = {QColor(0xd0, 0x8c, 0xf2), QColor(0xff, 0x73, 0xa3),
                              QColor(0x4d, 0xd2, 0xe0), QColor(0xe0, 0xc2, 0x5c)};
static_assert(std::size(kPinsOnLight) == ResponsePanel::kPinColours);

bool IsDark(const QPalette &palette) {
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

constexpr int kLossPane = 0, kReturnLossPane = 1;
constexpr int kPhasePane = 0, kDelayPane = 1;

TResponseCurve Curve(const QString &name, std::vector<double> values, const QColor &colour,
                     int pane, int group = -1, TCurveMarker marker = TCurveMarker::None) {
    TResponseCurve c;
    c.Name = name;
    c.Values = std::move(values);
    c.Colour = colour;
    c.Pane = pane;
    c.Group = group;
    c.Marker = marker;
    return c;
}

// The loss zoomed in around its curve, so that a tenth of a dB shows, read to a thousandth;
// the return losses read against 0 dB below it.
std::vector<TPlotPane> LossPanes() {
    std::vector<TPlotPane> panes(2);
    panes[kLossPane].Title = ResponsePanel::tr("Loss");
    panes[kLossPane].ReachZero = false;
    panes[kLossPane].MinimumSpan = 0.5;
    panes[kLossPane].Decimals = 3;
    panes[kReturnLossPane].Title = ResponsePanel::tr("Return loss");
    return panes;
}

// The phase in degrees over the group delay in ns, zoomed in: a pad's delay is picoseconds.
std::vector<TPlotPane> PhasePanes() {
    std::vector<TPlotPane> panes(2);
    panes[kPhasePane].Title = ResponsePanel::tr("Phase of S21");
    panes[kPhasePane].Unit = QStringLiteral("\u00b0");
    panes[kDelayPane].Title = ResponsePanel::tr("Group delay");
    panes[kDelayPane].Unit = QStringLiteral("ns");
    panes[kDelayPane].Decimals = 4;
    panes[kDelayPane].ReachZero = false;
    panes[kDelayPane].MinimumSpan = 0.001;
    return panes;
}

} // namespace

bool ResponseJob::SamePlot(const ResponseJob &o) const {
    return sweep == o.sweep && std::equal(pads.begin(), pads.end(), o.pads.begin(), o.pads.end(),
                                          [](const PlottedPad &a, const PlottedPad &b) {
                                              return a.rank == b.rank && a.colour == b.colour &&
                                                     SamePad(a.pad, b.pad);
                                          });
}

ResponseData SweepResponse(const ResponseJob &job) {
    ResponseData data;
    data.frequencies = SweepFrequencies(job.sweep);
    const double degrees = 180.0 / std::acos(-1.0);
    for (const PlottedPad &plotted : job.pads) {
        const std::vector<SParameters> s = PadSweep(plotted.pad, data.frequencies);
        PadResponse r;
        std::vector<Complex> s21;
        s21.reserve(s.size());
        for (const SParameters &p : s) {
            r.loss.push_back(LossDb(p.s21));
            r.returnIn.push_back(LossDb(p.s11));
            r.returnOut.push_back(LossDb(p.s22));
            s21.push_back(p.s21);
        }
        const std::vector<double> phase = UnwrappedPhase(s21);
        r.delay = GroupDelay(data.frequencies, phase);
        for (double radians : phase)
            r.phase.push_back(radians * degrees);
        data.pads.push_back(std::move(r));
    }
    return data;
}

ResponsePanel::ResponsePanel(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelResponse"));
    FCaption = new QLabel(QStringLiteral("—"), this);
    FCaption->setObjectName(QStringLiteral("LabelPlotted"));
    FCaption->setAccessibleName(tr("Plotted choice"));
    FCaption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCaption->setWordWrap(true);
    FCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FCopyImage = Button(QStringLiteral("ButtonCopyPlot"), tr("Copy im&age"), this);
    FSave = Button(QStringLiteral("ButtonSave"), tr("Sa&ve"), this);
    FSaveMenu = new QMenu(FSave);
    FSaveMenu->setObjectName(QStringLiteral("MenuSave"));
    FSaveMenu->setToolTipsVisible(true);
    const auto item = [this](const char *name, const QString &text, void (ResponsePanel::*run)()) {
        QAction *action = FSaveMenu->addAction(text, this, run);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    item("ActionSaveTouchstone", tr("Save &Touchstone file…"), &ResponsePanel::SaveTouchstone);
    item("ActionSaveNetlist", tr("Save ngspice &netlist…"), &ResponsePanel::SaveNetlist);
    FSaveMenu->addSeparator();
    item("ActionSaveKicad", tr("Save &KiCad schematic…"), &ResponsePanel::SaveKicadSchematic);
    item("ActionCopyKicad", tr("&Copy KiCad schematic"), &ResponsePanel::CopyKicadSchematic);
    FSavePartsList =
        item("ActionSavePartsList", tr("Save &parts list…"), &ResponsePanel::SavePartsList);
    FSave->setMenu(FSaveMenu);

    FViews = new QStackedWidget(this);
    FViews->setObjectName(QStringLiteral("StackViews"));
    FLossPlot = Plot(QStringLiteral("PlotResponse"), tr("Frequency response"), FViews);
    FPhasePlot = Plot(QStringLiteral("PlotPhase"), tr("Phase and group delay"), FViews);
    // The window is sized for the loss view; the second shares its room.
    FPhasePlot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FViews->addWidget(FLossPlot);
    FViews->addWidget(FPhasePlot);

    for (TResponsePlot *plot : {FLossPlot, FPhasePlot}) {
        auto *copy = new QAction(tr("Copy image"), plot);
        copy->setObjectName(plot == FLossPlot ? QStringLiteral("ActionCopyPlot")
                                              : QStringLiteral("ActionCopy") + plot->objectName());
        plot->addAction(copy);
        connect(copy, &QAction::triggered, this, [this, plot] {
            if (plot->Curves().empty())
                emit Note(tr("Nothing to copy: %1").arg(FWhy));
            else
                plot->CopyImage();
        });
    }
    ApplyDecimalSymbol();

    auto *top = new QHBoxLayout;
    top->addWidget(FCaption, 1);
    top->addWidget(FCopyImage);
    top->addWidget(FSave);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(FViews, 1);

    connect(FCopyImage, &QPushButton::clicked, this, [this] { CopyImage(); });
    connect(&FWatcher, &QFutureWatcher<ResponseData>::finished, this, [this] { Landed(); });

    FChooser = ChooseWithDialog;
    FSaveFolder = QDir::homePath();
    Clear(QString());
}

// A sweep still running goes on with its own copy of the job; its result is not waited for.
ResponsePanel::~ResponsePanel() = default;

void ResponsePanel::Show(const ResponseJob &job, const QString &caption) {
    const bool same = FJob && FJob->SamePlot(job) && FJobCaption == caption;
    FJob = job;
    FJobCaption = caption;
    FWhy.clear();
    ShowSaveState();
    if (same)
        return;
    const int serial = ++FSerial;
    if (FWatcher.isRunning())
        FWaiting = Waiting{job, caption, serial};
    else
        Start(job, caption);
}

void ResponsePanel::Start(const ResponseJob &job, const QString &caption) {
    FRunning = Waiting{job, caption, FSerial};
    FWaiting.reset();
    FWatcher.setFuture(QtConcurrent::run(SweepThread(), SweepResponse, job));
}

void ResponsePanel::Landed() {
    const std::optional<Waiting> done = std::move(FRunning);
    FRunning.reset();
    if (FWaiting) {
        const Waiting next = *FWaiting;
        Start(next.job, next.caption);
        return;
    }
    if (!done || done->serial != FSerial)
        return;
    Feed(done->job, FWatcher.result());
    FCaption->setText(done->caption);
    emit Shown();
}

bool ResponsePanel::Busy() const {
    return FRunning.has_value() || FWaiting.has_value();
}

void ResponsePanel::Clear(const QString &why) {
    ++FSerial;
    FWaiting.reset();
    FJob.reset();
    FJobCaption.clear();
    FWhy = why;
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->Clear();
    FCaption->setText(QStringLiteral("—"));
    ShowSaveState();
}

QString ResponsePanel::Why() const {
    return FWhy.isEmpty() ? tr("no choice selected") : FWhy;
}

void ResponsePanel::ShowSaveState() {
    const bool any = FJob && !FJob->pads.empty();
    FSave->setEnabled(any);
    FSave->setToolTip(any ? QString() : tr("Nothing to save: %1").arg(Why()));
    // The loads of the parts need the ambient.
    const bool rated = any && (!FJob->powerW || FJob->ambientC);
    FSavePartsList->setEnabled(!any || rated);
    FSavePartsList->setToolTip(!any || rated ? QString()
                                             : tr("Nothing to save: %1").arg(FJob->ambientProblem));
}

void ResponsePanel::Feed(const ResponseJob &job, const ResponseData &data) {
    const bool dark = IsDark(FLossPlot->palette());
    const QColor *own = dark ? kSelectedOnDark : kSelectedOnLight;
    std::vector<TResponseCurve> losses, phases;
    std::vector<TCurveGroup> groups;
    for (std::size_t k = 0; k < data.pads.size(); ++k) {
        const PadResponse &r = data.pads[k];
        const PlottedPad &plotted = job.pads[k];
        std::vector<double> delay;
        delay.reserve(r.delay.size());
        for (double d : r.delay)
            delay.push_back(d * 1e9);
        if (k == 0) {
            // The selected choice: a colour for each curve. Its return loss out carries
            // markers: a symmetric pad's lies on its return loss in.
            losses.push_back(Curve(tr("Loss"), r.loss, own[0], kLossPane));
            losses.push_back(Curve(tr("Return loss in"), r.returnIn, own[1], kReturnLossPane));
            losses.push_back(Curve(tr("Return loss out"), r.returnOut, own[2], kReturnLossPane, -1,
                                   TCurveMarker::Circle));
            phases.push_back(Curve(tr("Phase of S21"), r.phase, own[0], kPhasePane));
            phases.push_back(Curve(tr("Group delay"), std::move(delay), own[1], kDelayPane));
            continue;
        }
        // A pinned choice, a group in its own colour: its loss and the worse of its two return
        // losses, which lie far apart.
        const int group = int(groups.size());
        groups.push_back({QStringLiteral("#%1").arg(plotted.rank), plotted.colour});
        std::vector<double> worse(r.returnIn.size());
        for (std::size_t i = 0; i < worse.size(); ++i)
            worse[i] = std::min(r.returnIn[i], r.returnOut[i]);
        losses.push_back(Curve(tr("Loss"), r.loss, QColor(), kLossPane, group));
        losses.push_back(
            Curve(tr("Worse return loss"), std::move(worse), QColor(), kReturnLossPane, group));
        phases.push_back(Curve(tr("Phase of S21"), r.phase, QColor(), kPhasePane, group));
        phases.push_back(Curve(tr("Group delay"), std::move(delay), QColor(), kDelayPane, group));
    }
    const TFrequencyScale scale =
        job.sweep.logarithmic ? TFrequencyScale::Logarithmic : TFrequencyScale::Linear;
    ApplyDecimalSymbol();
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->SetFrequencyScale(scale);
    FLossPlot->SetData(data.frequencies, std::move(losses), LossPanes(), groups);
    FPhasePlot->SetData(data.frequencies, std::move(phases), PhasePanes(), groups);
}

void ResponsePanel::ApplyDecimalSymbol() {
    const QString symbol = QString::fromStdString(DecimalSeparator());
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->SetDecimalSymbol(symbol);
}

QColor ResponsePanel::PinColour(int slot) const {
    const QColor *pins = IsDark(FLossPlot->palette()) ? kPinsOnDark : kPinsOnLight;
    return pins[std::clamp(slot, 0, int(kPinColours) - 1)];
}

void ResponsePanel::SetView(int view) {
    FViews->setCurrentIndex(std::clamp(view, 0, FViews->count() - 1));
}

int ResponsePanel::View() const {
    return FViews->currentIndex();
}

QImage ResponsePanel::Image() const {
    return View() == 0 ? FLossPlot->Image() : FPhasePlot->Image();
}

void ResponsePanel::CopyImage() {
    if (FLossPlot->Curves().empty()) {
        emit Note(tr("Nothing to copy: %1").arg(Why()));
        return;
    }
    QGuiApplication::clipboard()->setImage(Image());
}

void ResponsePanel::SetSaveFileChooser(SaveFileChooser chooser) {
    FChooser = chooser ? std::move(chooser) : SaveFileChooser(ChooseWithDialog);
}

void ResponsePanel::SetSaveFolder(const QString &folder) {
    FSaveFolder = folder.isEmpty() ? QDir::homePath() : folder;
}

std::optional<ResponseJob> ResponsePanel::Saveable() {
    if (!FJob || FJob->pads.empty()) {
        emit Note(tr("Nothing to save: %1").arg(Why()));
        return std::nullopt;
    }
    // The job as it is now: the file is what the user asked for, even while its plot is on its
    // way.
    return FJob;
}

QString ResponsePanel::AskSavePath(const QString &title, const QString &suffix,
                                   const QStringList &filters, int *chosen) {
    const QString suggested =
        QDir(FSaveFolder).filePath(QLatin1String(kSuggestedStem) + QLatin1Char('.') + suffix);
    QString filter = filters.value(chosen ? *chosen : 0);
    const QString path =
        FChooser(window(), title, suggested, filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return path;
    if (chosen)
        *chosen = filters.indexOf(filter);
    FSaveFolder = QFileInfo(path).absolutePath();
    return path;
}

void ResponsePanel::Write(const QString &path, const std::string &text, const QString &saved) {
    const QString error = SaveText(path, QByteArray::fromStdString(text));
    emit Note(error.isEmpty() ? saved : tr("Not saved: %1").arg(error));
}

void ResponsePanel::SaveTouchstone() {
    const std::optional<ResponseJob> job = Saveable();
    if (!job)
        return;
    const BuiltPad &pad = job->pads.front().pad;
    // The file type chooses the references: between different impedances, each port's own
    // (version 2.0) or one for both (version 1.0, which every reader reads).
    std::vector<std::optional<double>> references;
    QStringList filters;
    if (pad.z1 == pad.z2) {
        references.push_back(std::nullopt);
        filters << tr("Touchstone files (*.s2p)");
    } else {
        references.push_back(std::nullopt);
        filters << tr("Touchstone 2.0, %1 and %2 at their ports (*.s2p)")
                       .arg(OhmsText(pad.z1), OhmsText(pad.z2));
        for (double ohms : {pad.z1, pad.z2, 50.0}) {
            if (std::find(references.begin(), references.end(), ohms) != references.end())
                continue;
            references.push_back(ohms);
            filters << tr("Touchstone 1.0 on %1 at both ports (*.s2p)").arg(OhmsText(ohms));
        }
    }
    references.push_back(std::nullopt);
    filters << tr("All files (*)");
    const auto last = std::find(references.begin(), references.end(), FOneReference);
    int chosen = last == references.end() ? 0 : int(last - references.begin());
    const QString path =
        AskSavePath(tr("Save Touchstone file"), QStringLiteral("s2p"), filters, &chosen);
    if (path.isEmpty())
        return;
    const std::optional<double> reference =
        chosen >= 0 ? references[std::size_t(chosen)] : std::nullopt;
    FOneReference = reference;
    const std::string text =
        TouchstoneText(pad, PadSweep(pad, SweepFrequencies(job->sweep)),
                       TouchstoneComment(pad, job->partsKind, job->sweep), reference);
    const QString shown = QDir::toNativeSeparators(path);
    Write(path, text,
          reference ? tr("Saved %1, on %2 at both ports").arg(shown, OhmsText(*reference))
                    : tr("Saved %1").arg(shown));
}

void ResponsePanel::SaveNetlist() {
    const std::optional<ResponseJob> job = Saveable();
    if (!job)
        return;
    const QString path =
        AskSavePath(tr("Save ngspice netlist"), QStringLiteral("cir"),
                    {tr("ngspice netlists (*.cir *.sp *.net)"), tr("All files (*)")});
    if (path.isEmpty())
        return;
    const BuiltPad &pad = job->pads.front().pad;
    NetlistOptions options;
    options.netlist_path = QFile::encodeName(path).toStdString();
    options.comment = NetlistComment(pad, job->partsKind);
    const Netlist netlist = NgspiceNetlistFile(pad, job->sweep, options);
    // What ngspice writes, and every way its name differs from the one asked for.
    QStringList said{
        tr("Saved %1; ngspice writes %2 beside it")
            .arg(QDir::toNativeSeparators(path), QString::fromStdString(netlist.touchstone.name))};
    for (const NameSubstitution &change : netlist.touchstone.changes)
        said << QString::fromStdString(DescribeNameChange(change, TranslatePattern));
    Write(path, netlist.text, said.join(tr("; ", "between statements")));
}

void ResponsePanel::SaveKicadSchematic() {
    const std::optional<ResponseJob> job = Saveable();
    if (!job)
        return;
    const QString path = AskSavePath(tr("Save KiCad schematic"), QStringLiteral("kicad_sch"),
                                     {tr("KiCad schematics (*.kicad_sch)"), tr("All files (*)")});
    if (path.isEmpty())
        return;
    Write(path, KicadSchematic(job->pads.front().pad, job->fields),
          tr("Saved %1").arg(QDir::toNativeSeparators(path)));
}

void ResponsePanel::CopyKicadSchematic() {
    const std::optional<ResponseJob> job = Saveable();
    if (!job)
        return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(KicadSchematic(job->pads.front().pad, job->fields)));
    emit Note(tr("Copied the KiCad schematic: paste it into KiCad's schematic editor"));
}

void ResponsePanel::SavePartsList() {
    const std::optional<ResponseJob> job = Saveable();
    if (!job)
        return;
    if (job->powerW && !job->ambientC) {
        emit Note(tr("Nothing to save: %1").arg(job->ambientProblem));
        return;
    }
    const QString path = AskSavePath(tr("Save parts list"), QStringLiteral("csv"),
                                     {tr("CSV files (*.csv)"), tr("All files (*)")});
    if (path.isEmpty())
        return;
    Write(path,
          PartsListCsv(job->pads.front().pad, job->fields, job->powerW,
                       job->ambientC.value_or(kDefaultAmbientC)),
          tr("Saved %1").arg(QDir::toNativeSeparators(path)));
}

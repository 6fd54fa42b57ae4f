#include "dialogs/responsepanel.h"

#include "calc/rfexport.h"
#include "calc/rfphase.h"
#include "controls/responseplot.h"
#include "dialogs/savetext.h"
#include "dialogs/stdvaldesign.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <limits>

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
                         const QString &filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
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

// The unit a delay reads best in: the largest of ps, ns and µs below the longest delay.
std::pair<QString, double> DelayUnit(const ResponseData &data) {
    double longest = 0.0;
    for (const PadResponse &r : data.pads) {
        for (double d : r.delay) {
            if (std::isfinite(d))
                longest = std::max(longest, std::fabs(d));
        }
    }
    if (longest >= 1e-6)
        return {QStringLiteral("µs"), 1e6};
    if (longest >= 1e-9)
        return {QStringLiteral("ns"), 1e9};
    return {QStringLiteral("ps"), 1e12};
}

} // namespace

bool PlotRequirement::operator==(const PlotRequirement &o) const {
    // NaN is no limit, on both sides alike.
    const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
    return same(lossLo, o.lossLo) && same(lossHi, o.lossHi) && minReturnLoss == o.minReturnLoss &&
           fromHz == o.fromHz && toHz == o.toHz;
}

PlotRequirement RequirementOnPlot(const BandTarget &target, const Sweep &sweep) {
    const double tolerance = target.requirement.loss_tolerance_db;
    PlotRequirement r;
    r.lossLo =
        target.loss_ceiling ? std::numeric_limits<double>::quiet_NaN() : target.loss_db - tolerance;
    r.lossHi = target.loss_db + tolerance;
    r.minReturnLoss = target.requirement.min_return_loss_db;
    r.fromHz = sweep.start_hz;
    r.toHz = sweep.stop_hz;
    return r;
}

bool ResponseJob::operator==(const ResponseJob &o) const {
    return sweep == o.sweep && partsKind == o.partsKind && requirement == o.requirement &&
           std::equal(pads.begin(), pads.end(), o.pads.begin(), o.pads.end(),
                      [](const PlottedPad &a, const PlottedPad &b) {
                          return a.rank == b.rank && a.colour == b.colour && SamePad(a.pad, b.pad);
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
    FSaveTouchstone = Button(QStringLiteral("ButtonSaveTouchstone"), tr("Sa&ve Touchstone…"), this);
    FSaveNetlist = Button(QStringLiteral("ButtonSaveNetlist"), tr("Save &netlist…"), this);

    FViews = new QStackedWidget(this);
    FViews->setObjectName(QStringLiteral("StackViews"));
    FLossPlot = Plot(QStringLiteral("PlotResponse"), tr("Frequency response"), FViews);
    FLossPlot->SetLevelUnit(QStringLiteral("dB"));
    auto *phasePage = new QWidget(FViews);
    phasePage->setObjectName(QStringLiteral("PagePhase"));
    // The window is sized for the loss view; the two plots share its room.
    phasePage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FPhasePlot = Plot(QStringLiteral("PlotPhase"), tr("Phase of S21"), phasePage);
    FPhasePlot->SetLevelUnit(QStringLiteral("°"));
    FDelayPlot = Plot(QStringLiteral("PlotDelay"), tr("Group delay"), phasePage);
    auto *phaseLayout = new QVBoxLayout(phasePage);
    phaseLayout->setContentsMargins(0, 0, 0, 0);
    phaseLayout->addWidget(FPhasePlot);
    phaseLayout->addWidget(FDelayPlot);
    FViews->addWidget(FLossPlot);
    FViews->addWidget(phasePage);

    for (TResponsePlot *plot : {FLossPlot, FPhasePlot, FDelayPlot}) {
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

    auto *top = new QHBoxLayout;
    top->addWidget(FCaption, 1);
    top->addWidget(FCopyImage);
    top->addWidget(FSaveTouchstone);
    top->addWidget(FSaveNetlist);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(FViews, 1);

    connect(FCopyImage, &QPushButton::clicked, this, [this] { CopyImage(); });
    connect(FSaveTouchstone, &QPushButton::clicked, this, [this] { SaveTouchstone(); });
    connect(FSaveNetlist, &QPushButton::clicked, this, [this] { SaveNetlist(); });
    connect(&FWatcher, &QFutureWatcher<ResponseData>::finished, this, [this] { Landed(); });

    FChooser = ChooseWithDialog;
    FSaveFolder = QDir::homePath();
    Clear(QString());
}

// A sweep still running goes on with its own copy of the job; its result is not waited for.
ResponsePanel::~ResponsePanel() = default;

void ResponsePanel::Show(const ResponseJob &job, const QString &caption) {
    if (FJob && *FJob == job && FCaption->text() == caption)
        return;
    FJob = job;
    FWhy.clear();
    for (QPushButton *save : {FSaveTouchstone, FSaveNetlist}) {
        save->setEnabled(true);
        save->setToolTip(QString());
    }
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
    FWhy = why;
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot, FDelayPlot})
        plot->Clear();
    FCaption->setText(QStringLiteral("—"));
    for (QPushButton *save : {FSaveTouchstone, FSaveNetlist}) {
        save->setEnabled(false);
        save->setToolTip(why.isEmpty() ? QString() : tr("Nothing to save: %1").arg(why));
    }
}

void ResponsePanel::Feed(const ResponseJob &job, const ResponseData &data) {
    const auto [delayUnit, delayScale] = DelayUnit(data);
    std::vector<TResponseCurve> losses, phases, delays;
    // With a requirement the return losses have a pane of their own.
    const int returnPane = job.requirement ? 1 : 0;
    for (std::size_t k = 0; k < data.pads.size(); ++k) {
        const PadResponse &r = data.pads[k];
        const PlottedPad &plotted = job.pads[k];
        std::vector<double> delay;
        delay.reserve(r.delay.size());
        for (double d : r.delay)
            delay.push_back(d * delayScale);
        if (k == 0) {
            // The selected choice: each curve in the plot's own colour.
            losses.push_back({tr("Loss"), r.loss, QColor()});
            losses.push_back({tr("Return loss in"), r.returnIn, QColor(), returnPane});
            losses.push_back({tr("Return loss out"), r.returnOut, QColor(), returnPane});
            phases.push_back({tr("Phase of S21"), r.phase, QColor()});
            delays.push_back({tr("Group delay"), std::move(delay), QColor()});
            continue;
        }
        // A pinned choice in its own colour: its loss and the worse of its two return losses,
        // which lie far apart.
        std::vector<double> worse(r.returnIn.size());
        for (std::size_t i = 0; i < worse.size(); ++i)
            worse[i] = std::min(r.returnIn[i], r.returnOut[i]);
        const QString rank = QString::number(plotted.rank);
        losses.push_back({tr("#%1 loss").arg(rank), r.loss, plotted.colour});
        losses.push_back(
            {tr("#%1 return loss").arg(rank), std::move(worse), plotted.colour, returnPane});
        // The requirement is the selected choice's to meet.
        if (job.requirement)
            losses[losses.size() - 2].Checked = losses.back().Checked = false;
        phases.push_back({tr("#%1 phase").arg(rank), r.phase, plotted.colour});
        delays.push_back({tr("#%1 group delay").arg(rank), std::move(delay), plotted.colour});
    }
    const TFrequencyScale scale =
        job.sweep.logarithmic ? TFrequencyScale::Logarithmic : TFrequencyScale::Linear;
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot, FDelayPlot})
        plot->SetFrequencyScale(scale);
    FDelayPlot->SetLevelUnit(delayUnit);
    std::vector<TPlotPane> panes(1);
    std::vector<TFrequencyMarker> edges;
    if (const std::optional<PlotRequirement> &r = job.requirement) {
        // The loss and the return losses apart, each with its limit.
        panes[0].Title = tr("Loss");
        panes[0].ReachZero = false;
        panes[0].Limits.push_back({r->lossLo, r->lossHi, r->fromHz, r->toHz, tr("± loss")});
        TPlotPane returns;
        returns.Title = tr("Return loss");
        returns.Limits.push_back({r->minReturnLoss, std::numeric_limits<double>::quiet_NaN(),
                                  r->fromHz, r->toHz, tr("Least return loss")});
        panes.push_back(returns);
        edges = {{r->fromHz, WithDecimalSymbol(FormatHertz(r->fromHz, 3))},
                 {r->toHz, WithDecimalSymbol(FormatHertz(r->toHz, 3))}};
    }
    FLossPlot->SetData(data.frequencies, std::move(losses), std::move(panes));
    FLossPlot->SetFrequencyMarkers(std::move(edges));
    FPhasePlot->SetData(data.frequencies, std::move(phases));
    FDelayPlot->SetData(data.frequencies, std::move(delays));
}

void ResponsePanel::SetView(int view) {
    FViews->setCurrentIndex(std::clamp(view, 0, FViews->count() - 1));
}

int ResponsePanel::View() const {
    return FViews->currentIndex();
}

QImage ResponsePanel::Image() const {
    if (View() == 0)
        return FLossPlot->Image();
    const QImage phase = FPhasePlot->Image();
    const QImage delay = FDelayPlot->Image();
    QImage both(std::max(phase.width(), delay.width()), phase.height() + delay.height(),
                QImage::Format_ARGB32_Premultiplied);
    both.setDevicePixelRatio(phase.devicePixelRatio());
    both.fill(palette().color(QPalette::Base));
    QPainter painter(&both);
    painter.drawImage(QPoint(0, 0), phase);
    painter.drawImage(QPointF(0, phase.height() / phase.devicePixelRatio()), delay);
    return both;
}

void ResponsePanel::CopyImage() {
    if (FLossPlot->Curves().empty()) {
        emit Note(tr("Nothing to copy: %1").arg(FWhy.isEmpty() ? tr("no choice selected") : FWhy));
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

void ResponsePanel::SaveFile(
    const QString &title, const QString &suffix, const QString &filter,
    const std::function<std::string(const BuiltPad &, const Sweep &, const std::string &,
                                    const QString &)> &text) {
    if (!FJob || FJob->pads.empty()) {
        emit Note(tr("Nothing to save: %1").arg(FWhy.isEmpty() ? tr("no choice selected") : FWhy));
        return;
    }
    // The job as it is now: the file is what the user asked for, even while its plot is on its
    // way.
    const ResponseJob job = *FJob;
    const QString suggested =
        QDir(FSaveFolder).filePath(QLatin1String(kSuggestedStem) + QLatin1Char('.') + suffix);
    const QString path = FChooser(window(), title, suggested, filter);
    if (path.isEmpty())
        return;
    FSaveFolder = QFileInfo(path).absolutePath();
    const QString error = SaveText(
        path, QByteArray::fromStdString(text(job.pads[0].pad, job.sweep, job.partsKind, path)));
    emit Note(error.isEmpty() ? tr("Saved %1").arg(QDir::toNativeSeparators(path))
                              : tr("Not saved: %1").arg(error));
}

void ResponsePanel::SaveTouchstone() {
    SaveFile(tr("Save Touchstone file"), QStringLiteral("s2p"),
             tr("Touchstone files (*.s2p);;All files (*)"),
             [](const BuiltPad &pad, const Sweep &sweep, const std::string &kind, const QString &) {
                 return TouchstoneText(pad, PadSweep(pad, SweepFrequencies(sweep)),
                                       TouchstoneComment(pad, kind, sweep));
             });
}

void ResponsePanel::SaveNetlist() {
    SaveFile(
        tr("Save ngspice netlist"), QStringLiteral("cir"),
        tr("ngspice netlists (*.cir *.sp *.net);;All files (*)"),
        [](const BuiltPad &pad, const Sweep &sweep, const std::string &kind, const QString &path) {
            return NgspiceNetlist(
                pad, sweep, TouchstoneNameForNetlist(QFileInfo(path).fileName().toStdString()),
                NetlistComment(pad, kind));
        });
}

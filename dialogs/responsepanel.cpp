/*
 * Shows the selected pad choice and any pinned ones in two stacked plots, loss with return loss
 * and phase with group delay, and offers saving, copying, measurement and case actions. Show
 * stores the job, refreshes the menus, drops a fit that is not of the selected parts and asks
 * FSweep for a sweep unless the plot would not change. SweepResponse computes the curves on the
 * single sweep thread, and Landed feeds them to the plots with Feed. A change of measurement file
 * sends the current job again, over the file's frequencies. File, open and text dialogs are held
 * as replaceable functions, and saving and opening share one remembered folder.
 */
#include "dialogs/responsepanel.h"

#include "calc/casefile.h"
#include "calc/kicad.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfcompare.h"
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "calc/rfphase.h"
#include "controls/responseplot.h"
#include "dialogs/measurement.h"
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
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Unlike SameParts, the parasitics count too, since they change the plotted response.
bool SamePad(const BuiltPad &a, const BuiltPad &b) {
    return SameParts(a, b) && a.parasitics == b.parasitics;
}

// A response from S-parameters: the losses as the comparison with a measurement gives them (a
// perfect match's return loss is +inf, which the plot draws at its top), the phase unwrapped.
PadResponse Respond(const std::vector<double> &f, const SParameters *s, std::size_t count) {
    // s points at count entries. The phase is unwrapped in radians and the group delay is taken
    // from those radians; only then is the phase turned into degrees, 180/π each, so π/2 becomes
    // 90.
    PadResponse r;
    std::vector<Complex> s21;
    s21.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PortLosses losses = LossesOf(s[i]);
        r.loss.push_back(losses.loss_db);
        r.returnIn.push_back(losses.return_loss_in_db);
        r.returnOut.push_back(losses.return_loss_out_db);
        s21.push_back(s[i].s21);
    }
    const std::vector<double> phase = UnwrappedPhase(s21);
    r.delay = GroupDelay(f, phase);
    const double degrees = 180.0 / std::acos(-1.0);
    for (double radians : phase)
        r.phase.push_back(radians * degrees);
    return r;
}

// One thread for every window's sweeps, kept for the run: the panel runs one sweep at a time,
// and a thread that stays keeps its memory from one sweep to the next.
QThreadPool *SweepThread() {
    // A function-local static, made once on the first call, which needs a QCoreApplication by
    // then; parented to the application so it goes with it. An expiry timeout of -1 keeps the one
    // thread from ever expiring.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return pool;
}

// The default file, open and text dialogs; the setters fall back to these when given an empty
// function.
QString ChooseWithDialog(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter, QString *chosen) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, chosen);
}

QString OpenWithDialog(QWidget *parent, const QString &caption, const QString &folder,
                       const QString &filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

std::optional<QString> AskWithDialog(QWidget *parent, const QString &title, const QString &label,
                                     const QString &text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    // Cancelling gives nullopt; an accepted empty answer is an empty string, not nullopt.
    return ok ? std::optional(answer) : std::nullopt;
}

// A file's path, and what the engine said of it: once, where the engine names it.
QString NotLoaded(const QString &path, const QString &message) {
    // Both spellings of the path are looked for. A message containing it becomes "Not loaded:
    // <message>"; otherwise the native path is put before it.
    const QString shown = QDir::toNativeSeparators(path);
    return message.contains(path) || message.contains(shown)
               ? ResponsePanel::tr("Not loaded: %1").arg(message)
               : ResponsePanel::tr("Not loaded: %1: %2").arg(shown, message);
}

QString OhmsText(double ohms) {
    return WithDecimalSymbol(FormatOhms(ohms, 6));
}

QPushButton *Button(const QString &name, const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Not auto-default, so a focused button never becomes the dialog's default button that Enter
    // would press.
    button->setAutoDefault(false);
    return button;
}

TResponsePlot *Plot(const QString &name, const QString &accessible, QWidget *parent) {
    auto *plot = new TResponsePlot(parent);
    plot->setObjectName(name);
    plot->setAccessibleName(accessible);
    // Strong focus lets the keyboard reach the plot; the actions context menu shows the Copy image
    // action added to it in the constructor.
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
// Keeps the light pin table as long as kPinColours, the range PinColour clamps to.
static_assert(std::size(kPinsOnLight) == ResponsePanel::kPinColours);

// The base colour under half lightness picks the dark tables.
bool IsDark(const QPalette &palette) {
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

// Indices into the pane vectors: 0 and 1 are different panes in the loss plot and in the phase
// plot.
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
    // Two panes indexed by the constants; the return loss pane keeps the defaults.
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
    // 0.001 ns is one picosecond, the least span the delay pane shows.
    panes[kDelayPane].MinimumSpan = 0.001;
    return panes;
}

} // namespace

// Only the loss limits use this NaN rule; the least return loss and the frequencies are compared
// with plain equality.
bool PlotRequirement::operator==(const PlotRequirement &o) const {
    // NaN is no limit, on both sides alike.
    const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
    return same(lossLo, o.lossLo) && same(lossHi, o.lossHi) && minReturnLoss == o.minReturnLoss &&
           fromHz == o.fromHz && toHz == o.toHz;
}

// For a target of 10 dB with 0.5 dB tolerance the band is 9.5 to 10.5 dB; a ceiling leaves only
// the 10.5 dB upper limit. The band spans the sweep's whole range.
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

// The pads must match in count and order, each by rank, colour and whole pad with its parasitics.
bool ResponseJob::SamePlot(const ResponseJob &o) const {
    return sweep == o.sweep && requirement == o.requirement &&
           std::equal(pads.begin(), pads.end(), o.pads.begin(), o.pads.end(),
                      [](const PlottedPad &a, const PlottedPad &b) {
                          return a.rank == b.rank && a.colour == b.colour && SamePad(a.pad, b.pad);
                      });
}

// Runs on the sweep thread from copies. Every pad in the job gets one response, in job order,
// which Feed relies on when it pairs them.
ResponseData SweepResponse(const ResponseJob &job, const std::shared_ptr<const Network> &measured) {
    ResponseData data;
    if (!measured) {
        data.frequencies = SweepFrequencies(job.sweep);
        for (const PlottedPad &plotted : job.pads) {
            const std::vector<SParameters> s = PadSweep(plotted.pad, data.frequencies);
            data.pads.push_back(Respond(data.frequencies, s.data(), s.size()));
        }
        return data;
    }
    // The file's frequencies, but for 0 Hz, which a logarithmic axis does not have; every pad
    // on the file's references.
    const std::vector<SParameters> &m = measured->data;
    // When no point is above 0 Hz, first is end: no frequencies, and the measured response is
    // empty.
    const auto first =
        std::find_if(m.begin(), m.end(), [](const SParameters &s) { return s.f_hz > 0.0; });
    for (auto at = first; at != m.end(); ++at)
        data.frequencies.push_back(at->f_hz);
    for (const PlottedPad &plotted : job.pads) {
        BuiltPad onReferences = plotted.pad;
        // The model is swept between the file's two reference impedances, so that model and
        // measurement are compared on the same ports.
        onReferences.z1 = measured->reference_ohms[0];
        onReferences.z2 = measured->reference_ohms[1];
        const std::vector<SParameters> s = PadSweep(onReferences, data.frequencies);
        data.pads.push_back(Respond(data.frequencies, s.data(), s.size()));
    }
    // The measurement from its first positive frequency on, matching data.frequencies point for
    // point.
    data.measured =
        Respond(data.frequencies, m.data() + (first - m.begin()), std::size_t(m.end() - first));
    // Only the selected pad is compared, as given, not the copy moved onto the file's references.
    if (!job.pads.empty())
        data.comparison = CompareWithModel(job.pads.front().pad, *measured);
    return data;
}

// FSweep is given how to start a sweep on the shared sweep thread and what to do when one lands,
// which is Landed with the request it answers.
ResponsePanel::ResponsePanel(QWidget *parent)
    : QWidget(parent),
      FSweep(
          this,
          [](const Sweeping &s) {
              return QtConcurrent::run(SweepThread(), SweepResponse, s.job, s.network);
          },
          [this](const Sweeping &done, const ResponseData &data) { Landed(done, data); }) {
    setObjectName(QStringLiteral("PanelResponse"));
    // The dash stands for nothing plotted; Clear puts it back.
    FCaption = new QLabel(QStringLiteral("—"), this);
    FCaption->setObjectName(QStringLiteral("LabelPlotted"));
    FCaption->setAccessibleName(tr("Plotted choice"));
    FCaption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCaption->setWordWrap(true);
    FCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FCopyImage = Button(QStringLiteral("ButtonCopyPlot"), tr("Copy im&age"), this);
    FSave = Button(QStringLiteral("ButtonSave"), tr("Sa&ve"), this);
    // A button's menu, its items named for the tests and saying why one is off.
    const auto menuOf = [](QPushButton *button, const char *name) {
        auto *menu = new QMenu(button);
        menu->setObjectName(QLatin1String(name));
        menu->setToolTipsVisible(true);
        button->setMenu(menu);
        return menu;
    };
    // Returns an adder bound to one menu; each action runs a member function of this panel and
    // gets an object name to be found by.
    const auto entry = [this](QMenu *menu) {
        return [this, menu](const char *name, const QString &text, void (ResponsePanel::*run)()) {
            QAction *action = menu->addAction(text, this, run);
            action->setObjectName(QLatin1String(name));
            return action;
        };
    };
    FSaveMenu = menuOf(FSave, "MenuSave");
    const auto item = entry(FSaveMenu);
    item("ActionSaveTouchstone", tr("Save &Touchstone file…"), &ResponsePanel::SaveTouchstone);
    item("ActionSaveNetlist", tr("Save ngspice &netlist…"), &ResponsePanel::SaveNetlist);
    FSaveMenu->addSeparator();
    item("ActionSaveKicad", tr("Save &KiCad schematic…"), &ResponsePanel::SaveKicadSchematic);
    item("ActionCopyKicad", tr("&Copy KiCad schematic"), &ResponsePanel::CopyKicadSchematic);
    // Kept so ShowSaveState can turn it off and say why.
    FSavePartsList =
        item("ActionSavePartsList", tr("Save &parts list…"), &ResponsePanel::SavePartsList);

    FMeasurement = new Measurement(this);
    FMeasurementButton = Button(QStringLiteral("ButtonMeasurement"), tr("Measureme&nt"), this);
    FMeasurementMenu = menuOf(FMeasurementButton, "MenuMeasurement");
    const auto bench = entry(FMeasurementMenu);
    bench("ActionLoadMeasurement", tr("&Load measurement…"), &ResponsePanel::LoadMeasurement);
    // These actions are kept so ShowMeasurementState can enable them and set their tooltips.
    FRemoveMeasurement = bench("ActionRemoveMeasurement", tr("&Remove measurement"),
                               &ResponsePanel::RemoveMeasurement);
    FMeasurementMenu->addSeparator();
    FFit = bench("ActionFit", tr("&Fit parasitics"), &ResponsePanel::FitToMeasurement);
    FUseFit = bench("ActionUseFit", tr("&Use as custom case"), &ResponsePanel::UseFit);
    FMeasurementMenu->addSeparator();
    FSaveCase = bench("ActionSaveCase", tr("&Save case…"), &ResponsePanel::SaveCase);
    bench("ActionLoadCase", tr("L&oad case…"), &ResponsePanel::LoadCase);
    // What the measurement says beside the model, and the fit.
    // A few lines of it, scrolled: the plots keep the height.
    FMeasuredArea = new QScrollArea(this);
    FMeasuredArea->setObjectName(QStringLiteral("AreaMeasured"));
    FMeasuredArea->setFrameShape(QFrame::NoFrame);
    FMeasuredArea->setWidgetResizable(true);
    FMeasuredArea->setFocusPolicy(Qt::NoFocus);
    // Five text lines and four pixels at most; more lines scroll.
    FMeasuredArea->setMaximumHeight(5 * fontMetrics().lineSpacing() + 4);
    FMeasured = new QLabel(FMeasuredArea);
    FMeasured->setObjectName(QStringLiteral("LabelMeasured"));
    FMeasured->setAccessibleName(tr("Measurement"));
    FMeasured->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FMeasured->setWordWrap(true);
    FMeasured->setTextFormat(Qt::PlainText);
    FMeasured->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FMeasuredArea->setWidget(FMeasured);
    // Hidden until a measurement is loaded; ShowMeasurementState shows it.
    FMeasuredArea->hide();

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
        // The loss plot's action is "ActionCopyPlot"; the phase plot's becomes
        // "ActionCopyPlotPhase" from its object name.
        copy->setObjectName(plot == FLossPlot ? QStringLiteral("ActionCopyPlot")
                                              : QStringLiteral("ActionCopy") + plot->objectName());
        plot->addAction(copy);
        // Judged by this plot's own curves, whichever view is current.
        connect(copy, &QAction::triggered, this, [this, plot] {
            if (plot->Curves().empty())
                emit Note(tr("Nothing to copy: %1").arg(FWhy));
            else
                plot->CopyImage();
        });
    }
    // Set before any data, and again in Feed.
    ApplyDecimalSymbol();

    auto *top = new QHBoxLayout;
    top->addWidget(FCaption, 1);
    top->addWidget(FCopyImage);
    top->addWidget(FSave);
    top->addWidget(FMeasurementButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(FViews, 1);
    layout->addWidget(FMeasuredArea);

    connect(FCopyImage, &QPushButton::clicked, this, [this] { CopyImage(); });
    connect(FMeasurement, &Measurement::Changed, this, [this] { MeasurementChanged(); });

    // Defaults that tests can replace through the setters.
    FChooser = ChooseWithDialog;
    FOpenChooser = OpenWithDialog;
    FAsker = AskWithDialog;
    FSaveFolder = QDir::homePath();
    // Starts empty: plots cleared, menus off with their reasons.
    Clear(QString());
}

// A sweep still running goes on with its own copy of the job; its result is not waited for.
ResponsePanel::~ResponsePanel() = default;

// Worked out before FJob is overwritten. The network asked for counts too, so the same job over
// another file still sweeps again; with nothing changed the plots stay and only the menus are
// refreshed.
void ResponsePanel::Show(const ResponseJob &job, const QString &caption) {
    const bool same = FJob && FJob->SamePlot(job) && FJobCaption == caption &&
                      FNetworkAsked == FMeasurement->Data();
    FJob = job;
    FJobCaption = caption;
    FWhy.clear();
    ShowSaveState();
    // A fit is of the selected choice's parts.
    if ((FMeasurement->Result() || FMeasurement->Fitting()) &&
        (job.pads.empty() || !FMeasurement->FitsParts(job.pads.front().pad)))
        FMeasurement->DropFit();
    ShowMeasurementState();
    if (!same)
        Request(job, caption);
}

void ResponsePanel::Request(const ResponseJob &job, const QString &caption) {
    // Remembered, so Show and MeasurementChanged can tell whether the plot is over the file now
    // loaded.
    FNetworkAsked = FMeasurement->Data();
    FSweep.Ask({job, caption, FNetworkAsked});
}

// The caption changes only when the curves do, so it always names what is drawn; the measurement
// lines are refreshed because Feed has just set FComparison.
void ResponsePanel::Landed(const Sweeping &done, const ResponseData &data) {
    Feed(done.job, data);
    FCaption->setText(done.caption);
    ShowMeasurementState();
    emit Shown();
}

bool ResponsePanel::Busy() const {
    return FSweep.Busy();
}

void ResponsePanel::Clear(const QString &why) {
    // Dropped first, so a sweep still running cannot repaint the cleared plots when it ends.
    FSweep.Drop();
    FJob.reset();
    FJobCaption.clear();
    FWhy = why;
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->Clear();
    FComparison.reset();
    FCaption->setText(QStringLiteral("—"));
    ShowSaveState();
    ShowMeasurementState();
}

QString ResponsePanel::Why() const {
    // An empty reason reads as no choice selected.
    return FWhy.isEmpty() ? tr("no choice selected") : FWhy;
}

void ResponsePanel::ShowSaveState() {
    const bool any = FJob && !FJob->pads.empty();
    FSave->setEnabled(any);
    FSave->setToolTip(any ? QString() : tr("Nothing to save: %1").arg(Why()));
    // The loads of the parts need the ambient.
    const bool rated = any && (!FJob->powerW || FJob->ambientC);
    // With no pads the whole Save button is off, so the item itself can stay on.
    FSavePartsList->setEnabled(!any || rated);
    FSavePartsList->setToolTip(!any || rated ? QString()
                                             : tr("Nothing to save: %1").arg(FJob->ambientProblem));
}

// job.pads[k] pairs with data.pads[k], as SweepResponse builds one response per job pad in order.
void ResponsePanel::Feed(const ResponseJob &job, const ResponseData &data) {
    const bool dark = IsDark(FLossPlot->palette());
    const QColor *own = dark ? kSelectedOnDark : kSelectedOnLight;
    std::vector<TResponseCurve> losses, phases;
    std::vector<TCurveGroup> groups;
    const auto inNs = [](const std::vector<double> &seconds) {
        std::vector<double> ns;
        ns.reserve(seconds.size());
        for (double d : seconds)
            ns.push_back(d * 1e9);
        return ns;
    };
    // The selected choice, and a measurement of it dashed in the same colours: a colour for
    // each curve. A return loss out carries markers: a symmetric pad's lies on its return loss
    // in.
    const auto selected = [&](const PadResponse &r, const QString(&names)[5], TCurveLine line) {
        // The line style goes on the three loss curves added by this call and the last two phase
        // curves.
        const std::size_t first = losses.size();
        losses.push_back(Curve(names[0], r.loss, own[0], kLossPane));
        losses.push_back(Curve(names[1], r.returnIn, own[1], kReturnLossPane));
        losses.push_back(
            Curve(names[2], r.returnOut, own[2], kReturnLossPane, -1, TCurveMarker::Circle));
        phases.push_back(Curve(names[3], r.phase, own[0], kPhasePane));
        phases.push_back(Curve(names[4], inNs(r.delay), own[1], kDelayPane));
        for (std::size_t i = first; i < losses.size(); ++i)
            losses[i].Line = line;
        for (std::size_t i = phases.size() - 2; i < phases.size(); ++i)
            phases[i].Line = line;
    };
    for (std::size_t k = 0; k < data.pads.size(); ++k) {
        const PadResponse &r = data.pads[k];
        const PlottedPad &plotted = job.pads[k];
        // The selected choice is pad 0; its measurement follows it, dashed in the same colours.
        if (k == 0) {
            selected(r,
                     {tr("Loss"), tr("Return loss in"), tr("Return loss out"), tr("Phase of S21"),
                      tr("Group delay")},
                     TCurveLine::Solid);
            if (data.measured)
                selected(*data.measured,
                         {tr("Measured loss"), tr("Measured return loss in"),
                          tr("Measured return loss out"), tr("Measured phase of S21"),
                          tr("Measured group delay")},
                         TCurveLine::Dashed);
            continue;
        }
        // A pinned choice, a group in its own colour: its loss and the worse of its two return
        // losses, which lie far apart.
        const int group = int(groups.size());
        groups.push_back({QStringLiteral("#%1").arg(plotted.rank), plotted.colour});
        std::vector<double> worse(r.returnIn.size());
        // The lower return loss is the worse: 25 dB in and 18 dB out give 18 dB.
        for (std::size_t i = 0; i < worse.size(); ++i)
            worse[i] = std::min(r.returnIn[i], r.returnOut[i]);
        losses.push_back(Curve(tr("Loss"), r.loss, QColor(), kLossPane, group));
        losses.push_back(
            Curve(tr("Worse return loss"), std::move(worse), QColor(), kReturnLossPane, group));
        // The requirement is the selected choice's to meet.
        if (job.requirement)
            losses[losses.size() - 2].Checked = losses.back().Checked = false;
        phases.push_back(Curve(tr("Phase of S21"), r.phase, QColor(), kPhasePane, group));
        phases.push_back(Curve(tr("Group delay"), inNs(r.delay), QColor(), kDelayPane, group));
    }
    const TFrequencyScale scale =
        job.sweep.logarithmic ? TFrequencyScale::Logarithmic : TFrequencyScale::Linear;
    // Again here, in case the decimal separator has changed since the last sweep.
    ApplyDecimalSymbol();
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->SetFrequencyScale(scale);
    std::vector<TPlotPane> panes = LossPanes();
    std::vector<TFrequencyMarker> edges;
    if (const std::optional<PlotRequirement> &r = job.requirement) {
        // The loss band spans the requirement's frequencies; the return loss limit has only a
        // floor, its NaN top being no limit.
        panes[kLossPane].Limits.push_back({r->lossLo, r->lossHi, r->fromHz, r->toHz, tr("± loss")});
        panes[kReturnLossPane].Limits.push_back({r->minReturnLoss,
                                                 std::numeric_limits<double>::quiet_NaN(),
                                                 r->fromHz, r->toHz, tr("Least return loss")});
        // The band edges are marked on the frequency axis with their frequencies written out.
        edges = {{r->fromHz, WithDecimalSymbol(FormatHertz(r->fromHz, 3))},
                 {r->toHz, WithDecimalSymbol(FormatHertz(r->toHz, 3))}};
    }
    FLossPlot->SetData(data.frequencies, std::move(losses), std::move(panes), groups);
    FLossPlot->SetFrequencyMarkers(std::move(edges));
    FPhasePlot->SetData(data.frequencies, std::move(phases), PhasePanes(), groups);
    // Kept for the measurement lines that ShowMeasurementState writes.
    FComparison = data.comparison;
}

void ResponsePanel::ApplyDecimalSymbol() {
    const QString symbol = QString::fromStdString(DecimalSeparator());
    for (TResponsePlot *plot : {FLossPlot, FPhasePlot})
        plot->SetDecimalSymbol(symbol);
}

QColor ResponsePanel::PinColour(int slot) const {
    const QColor *pins = IsDark(FLossPlot->palette()) ? kPinsOnDark : kPinsOnLight;
    // A slot out of range takes the nearest end: 7 gives the last colour, -1 the first.
    return pins[std::clamp(slot, 0, int(kPinColours) - 1)];
}

void ResponsePanel::SetView(int view) {
    // An out-of-range view is clamped to the first or last page.
    FViews->setCurrentIndex(std::clamp(view, 0, FViews->count() - 1));
}

int ResponsePanel::View() const {
    return FViews->currentIndex();
}

QImage ResponsePanel::Image() const {
    return View() == 0 ? FLossPlot->Image() : FPhasePlot->Image();
}

// Emptiness is judged by the loss plot; the image is the current view's.
void ResponsePanel::CopyImage() {
    if (FLossPlot->Curves().empty()) {
        emit Note(tr("Nothing to copy: %1").arg(Why()));
        return;
    }
    QGuiApplication::clipboard()->setImage(Image());
}

void ResponsePanel::SetSaveFileChooser(SaveFileChooser chooser) {
    // An empty chooser brings back the file dialog.
    FChooser = chooser ? std::move(chooser) : SaveFileChooser(ChooseWithDialog);
}

void ResponsePanel::SetSaveFolder(const QString &folder) {
    FSaveFolder = folder.isEmpty() ? QDir::homePath() : folder;
}

// Returns a copy, so the saving functions keep their job whatever Show or Clear does meanwhile.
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
                                   const QStringList &filters, int *chosen, const QString &stem) {
    // The suggestion is the remembered folder with the stem and suffix; stem "case" with suffix
    // "txt" gives "case.txt" there.
    const QString suggested =
        QDir(FSaveFolder)
            .filePath((stem.isEmpty() ? QLatin1String(kSuggestedStem) : stem) + QLatin1Char('.') +
                      suffix);
    // value() gives an empty filter when the index is out of range.
    QString filter = filters.value(chosen ? *chosen : 0);
    const QString path =
        FChooser(window(), title, suggested, filters.join(QStringLiteral(";;")), &filter);
    // Cancelled: the chosen index and the folder stay as they were.
    if (path.isEmpty())
        return path;
    // A filter the dialog returns that is not in the list gives -1.
    if (chosen)
        *chosen = filters.indexOf(filter);
    FSaveFolder = QFileInfo(path).absolutePath();
    return path;
}

void ResponsePanel::Write(const QString &path, const std::string &text, const QString &saved) {
    // SaveText returns an empty string when the file was written.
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
        // A reference already listed is skipped. For 50 and 75 Ω this gives the 2.0 entry, then
        // 1.0 on 50 and on 75, with the third 50 dropped: references nullopt, 50, 75, nullopt.
        for (double ohms : {pad.z1, pad.z2, 50.0}) {
            if (std::find(references.begin(), references.end(), ohms) != references.end())
                continue;
            references.push_back(ohms);
            filters << tr("Touchstone 1.0 on %1 at both ports (*.s2p)").arg(OhmsText(ohms));
        }
    }
    references.push_back(std::nullopt);
    filters << tr("All files (*)");
    // Preselects the reference used last; a remembered nullopt finds the first entry.
    const auto last = std::find(references.begin(), references.end(), FOneReference);
    int chosen = last == references.end() ? 0 : int(last - references.begin());
    const QString path =
        AskSavePath(tr("Save Touchstone file"), QStringLiteral("s2p"), filters, &chosen);
    if (path.isEmpty())
        return;
    // An unknown filter saves with each port's own reference.
    const std::optional<double> reference =
        chosen >= 0 ? references[std::size_t(chosen)] : std::nullopt;
    FOneReference = reference;
    // Swept here on this thread from the job's sweep, independent of what the plot shows.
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
    // The netlist's own path, which names the Touchstone file ngspice writes beside it.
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
    // The same rule that ShowSaveState shows on the item.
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

void ResponsePanel::SetOpenFileChooser(OpenFileChooser chooser) {
    FOpenChooser = chooser ? std::move(chooser) : OpenFileChooser(OpenWithDialog);
}

void ResponsePanel::SetTextAsker(TextAsker asker) {
    FAsker = asker ? std::move(asker) : TextAsker(AskWithDialog);
}

QString ResponsePanel::AskOpenPath(const QString &title, const QString &filter) {
    const QString path = FOpenChooser(window(), title, FSaveFolder, filter);
    // Starts in the save folder and moves it, so opening and saving share one place.
    if (!path.isEmpty())
        FSaveFolder = QFileInfo(path).absolutePath();
    return path;
}

// Points into the measurement's result: null without a fit or when it is not trustworthy, and
// stale once the measurement changes.
const ParasiticFit *ResponsePanel::TrustworthyFit() const {
    const std::optional<ParasiticFit> &fit = FMeasurement->Result();
    return fit && fit->Trustworthy() ? &*fit : nullptr;
}

void ResponsePanel::MeasurementChanged() {
    // Another file, or none: the plots again, over its frequencies.
    if (FJob && FNetworkAsked != FMeasurement->Data())
        Request(*FJob, FJobCaption);
    else if (!FJob)
        FNetworkAsked.reset();
    ShowMeasurementState();
}

void ResponsePanel::ShowMeasurementState() {
    const bool loaded = FMeasurement->Loaded();
    const bool any = FJob && !FJob->pads.empty();
    FRemoveMeasurement->setEnabled(loaded);
    FFit->setEnabled(loaded && any);
    // The missing measurement is named before the missing choice.
    FFit->setToolTip(!loaded ? tr("Nothing to fit: %1").arg(tr("no measurement loaded"))
                     : !any  ? tr("Nothing to fit: %1").arg(Why())
                             : QString());
    const std::optional<ParasiticFit> &fit = FMeasurement->Result();
    const ParasiticFit *trusted = TrustworthyFit();
    FUseFit->setEnabled(trusted);
    QString untrusted;
    // The first reason that holds is the one shown: running, none yet, failed, unexplained, then
    // not fixing every value.
    if (FMeasurement->Fitting())
        untrusted = tr("The fit is still running");
    else if (!fit)
        untrusted = tr("Fit the parasitics to a measurement first");
    else if (!fit->ok())
        untrusted = QString::fromStdString(DescribeFitProblem(fit->problem, TranslatePattern));
    else if (!fit->explained)
        untrusted = tr("The model does not explain this measurement: its values are no board's");
    else if (!trusted)
        untrusted = tr("The measurement does not fix every value");
    FUseFit->setToolTip(untrusted);
    // Saving a case needs a trusted fit or a selected choice; the fit's values are preferred.
    FSaveCase->setEnabled(trusted || any);
    FSaveCase->setToolTip(trusted || any ? QString() : tr("Nothing to save: %1").arg(Why()));

    QStringList lines;
    if (loaded) {
        // The fit first, when asked for: it is what the user waits for.
        lines << tr("Measured: %1").arg(FMeasurement->Description()) << FMeasurement->FitText();
        if (FComparison) {
            for (const std::string &line : DescribeComparison(*FComparison, TranslatePattern))
                lines << QString::fromStdString(line);
        }
    }
    FMeasured->setText(lines.join(QLatin1Char('\n')));
    // The lines are shown only while a file is loaded.
    FMeasuredArea->setVisible(loaded);
}

void ResponsePanel::LoadMeasurement() {
    const QString path = AskOpenPath(tr("Load measurement"),
                                     tr("Touchstone files (*.s2p *.S2P *.ts);;All files (*)"));
    if (path.isEmpty())
        return;
    const QString error = FMeasurement->Load(path);
    // Load returns an empty message on success.
    emit Note(error.isEmpty() ? tr("Loaded %1").arg(QDir::toNativeSeparators(path))
                              : NotLoaded(path, error));
}

void ResponsePanel::RemoveMeasurement() {
    FMeasurement->Unload();
}

void ResponsePanel::FitToMeasurement() {
    if (!FMeasurement->Loaded() || !FJob || FJob->pads.empty()) {
        // The action's tooltip already says what is missing.
        emit Note(FFit->toolTip());
        return;
    }
    // The fit is of the selected choice, pad 0.
    FMeasurement->Fit(FJob->pads.front().pad);
}

void ResponsePanel::UseFit() {
    const ParasiticFit *fit = TrustworthyFit();
    if (!fit) {
        emit Note(FUseFit->toolTip());
        return;
    }
    // Copied before emitting, so nothing here reads the result again after the signal's receivers
    // have run.
    const Parasitics fitted = fit->fitted;
    emit UseParasitics(fitted);
    emit Note(tr("Custom parasitics from the fit to %1: %2")
                  .arg(QFileInfo(FMeasurement->Path()).fileName(),
                       WithDecimalSymbol(ParasiticsAscii(fitted))));
}

void ResponsePanel::SaveCase() {
    const ParasiticFit *fit = TrustworthyFit();
    if (!fit && (!FJob || FJob->pads.empty())) {
        emit Note(tr("Nothing to save: %1").arg(Why()));
        return;
    }
    // The trusted fit's values, or else those of the selected choice's parts.
    const Parasitics p = fit ? fit->fitted : FJob->pads.front().pad.parasitics;
    const QString values = WithDecimalSymbol(ParasiticsAscii(p));
    const std::optional<QString> name =
        FAsker(window(), tr("Save case"),
               fit ? tr("A name for the parasitics fitted to the measurement (%1):").arg(values)
                   : tr("A name for the parts' parasitics (%1):").arg(values),
               fit ? QFileInfo(FMeasurement->Path()).completeBaseName() : FCaseName);
    if (!name)
        return;
    // Slashes and control characters become underscores, so "a/b" is offered as "a_b"; an empty
    // name is offered as "case".
    QString stem = name->trimmed();
    for (QChar &c : stem) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    const QString path = AskSavePath(tr("Save case"), QStringLiteral("txt"),
                                     {tr("Case files (*.txt)"), tr("All files (*)")}, nullptr,
                                     stem.isEmpty() ? QStringLiteral("case") : stem);
    if (path.isEmpty())
        return;
    // The trimmed name goes into the file as typed; it is remembered only once a path was chosen.
    FCaseName = name->trimmed();
    Write(path, CaseFileText({FCaseName.toStdString(), p}),
          tr("Saved %1").arg(QDir::toNativeSeparators(path)));
}

void ResponsePanel::LoadCase() {
    const QString path = AskOpenPath(tr("Load case"), tr("Case files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    const CaseFileRead read =
        ReadCaseFileFrom(QFile::encodeName(path).toStdString(), TranslatePattern);
    if (!read.ok()) {
        emit Note(NotLoaded(path, QString::fromStdString(read.message)));
        return;
    }
    // The loaded name becomes the next save's suggestion; an empty one is shown as the file's
    // name.
    FCaseName = QString::fromStdString(read.value->name);
    emit UseParasitics(read.value->parasitics);
    emit Note(tr("Custom parasitics from %1: %2")
                  .arg(FCaseName.isEmpty() ? QFileInfo(path).fileName() : FCaseName,
                       WithDecimalSymbol(ParasiticsAscii(read.value->parasitics))));
}

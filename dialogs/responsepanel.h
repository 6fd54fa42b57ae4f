#pragma once

#include "calc/band.h"
#include "calc/casefile.h"
#include "calc/partslist.h"
#include "calc/rfcompare.h"
#include "calc/rffit.h"
#include "calc/rfmodel.h"
#include "calc/touchstone.h"
#include "dialogs/latestrun.h"

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class Measurement;
class TResponsePlot;

// A pad to plot: the table's selected choice, or one pinned beside it.
struct PlottedPad {
    int rank = 0;
    BuiltPad pad;
    QColor colour; // invalid: the plot's own colours, one for each curve
};

// The requirement as the loss view draws it: the loss between two levels (NaN: none on that
// side), the return losses above a line, over the band, whose edges are marked.
struct PlotRequirement {
    double lossLo = 0.0;
    double lossHi = 0.0;
    double minReturnLoss = 0.0;
    double fromHz = 0.0;
    double toHz = 0.0;
    bool operator==(const PlotRequirement &o) const;
};
// L ± ΔL, or up to Lmin + ΔL for the minimum-loss pad, and RLmin, over the sweep.
PlotRequirement RequirementOnPlot(const BandTarget &target, const Sweep &sweep);

// What the response panel is asked to show: the selected choice first, then the pinned ones,
// over one sweep; and what the files of the selected choice say of its parts.
struct ResponseJob {
    std::vector<PlottedPad> pads;
    Sweep sweep;
    std::string partsKind; // "0402 parts", for the saved files
    PartFields fields;     // for the schematic and the parts list
    // The input power the parts list gives each part's load for, at the ambient; the ambient's
    // problem where it does not read.
    std::optional<double> powerW;
    std::optional<double> ambientC = kDefaultAmbientC;
    QString ambientProblem;
    std::optional<PlotRequirement> requirement;
    // The same pads over the same sweep, against the same requirement: the plots stay as they
    // are.
    bool SamePlot(const ResponseJob &o) const;
};

// One pad's response, a value per frequency: losses in dB, phase in degrees, delay in seconds.
struct PadResponse {
    std::vector<double> loss;
    std::vector<double> returnIn;
    std::vector<double> returnOut;
    std::vector<double> phase;
    std::vector<double> delay;
};

struct ResponseData {
    std::vector<double> frequencies;
    std::vector<PadResponse> pads; // as in the job
    // With a measurement: the frequencies are the file's above 0 Hz, every pad is swept on its
    // references, and the file's own response and its comparison with the selected choice
    // (at all its frequencies) come with them.
    std::optional<PadResponse> measured;
    std::optional<Comparison> comparison;
};

// The job's pads swept, over the job's sweep or the measurement's frequencies: what the worker
// runs, away from the window.
ResponseData SweepResponse(const ResponseJob &job,
                           const std::shared_ptr<const Network> &measured = nullptr);

// The response of the table's selected choice, and of up to four pinned beside it: the loss
// and return losses in one view, the phase of S21 and the group delay in the other; a caption
// naming the choice; Copy image; the Save menu, which saves the choice's files; the
// Measurement menu, which lays a measured Touchstone file over the selected choice, fits the
// parts' parasitics to it, and keeps them as a case file. The sweep runs on a worker, so
// typing never waits for it: a job asked for while one runs waits for it, only the latest
// waiting job runs, and a result overtaken by a later job is dropped.
class ResponsePanel : public QWidget {
    Q_OBJECT

public:
    explicit ResponsePanel(QWidget *parent = nullptr);
    ~ResponsePanel() override;

    // Sweeps the job's pads and shows them; the caption says what is plotted. An equal job
    // changes nothing.
    void Show(const ResponseJob &job, const QString &caption);
    // Nothing to plot or save, and why.
    void Clear(const QString &why);
    // Whether a sweep runs or waits.
    bool Busy() const;
    // The job the plots show or are about to show; nothing after Clear.
    const std::optional<ResponseJob> &Job() const { return FJob; }

    // 0: loss and return losses; 1: phase and group delay.
    void SetView(int view);
    int View() const;
    // The loss over the return losses, and the phase over the group delay: each a plot of two
    // panes on one frequency axis.
    TResponsePlot *LossPlot() const { return FLossPlot; }
    TResponsePlot *PhasePlot() const { return FPhasePlot; }
    // The current view as a picture.
    QImage Image() const;
    // The plots' numbers take the program's decimal symbol (DecimalSeparator()).
    void ApplyDecimalSymbol();
    // The colour of a pinned row, by its slot (0 to 3), for the plots' palette: apart from
    // each other and from the selected choice's curves.
    static constexpr std::size_t kPinColours = 4;
    QColor PinColour(int slot) const;
    // Image() on the clipboard; with nothing plotted, the note says why.
    void CopyImage();

    // Asks where to save: (parent, caption, suggested path, filters, the filter chosen) -> the
    // path, or empty when the user cancels; the chosen filter comes in preselected and goes
    // out as the user left it. QFileDialog::getSaveFileName unless set; an empty one restores
    // it.
    using SaveFileChooser = std::function<QString(QWidget *, const QString &, const QString &,
                                                  const QString &, QString *)>;
    void SetSaveFileChooser(SaveFileChooser chooser);
    // Where the next question starts: where the last file went.
    const QString &SaveFolder() const { return FSaveFolder; }
    void SetSaveFolder(const QString &folder);
    // The selected choice's files, where the user says: its S-parameters (between different
    // impedances, per port or, for readers of version 1 only, on one reference, as the file
    // type chosen says), its ngspice netlist, its KiCad schematic and its parts list; the
    // schematic also onto the clipboard, as KiCad's schematic editor pastes it.
    void SaveTouchstone();
    void SaveNetlist();
    void SaveKicadSchematic();
    void CopyKicadSchematic();
    void SavePartsList();
    // The Save button's menu.
    QMenu *SaveMenu() const { return FSaveMenu; }

    // Asks which file to open: (parent, caption, folder, filter) -> the path, or empty when the
    // user cancels. QFileDialog::getOpenFileName unless set; an empty one restores it.
    using OpenFileChooser =
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    void SetOpenFileChooser(OpenFileChooser chooser);
    // Asks for a line of text: (parent, title, label, text offered) -> the text, or nothing
    // when the user cancels. QInputDialog::getText unless set; an empty one restores it.
    using TextAsker = std::function<std::optional<QString>(QWidget *, const QString &,
                                                           const QString &, const QString &)>;
    void SetTextAsker(TextAsker asker);

    // The measurement and its fit, and the comparison of the selected choice with it that the
    // plots show (the measured values at the file's frequencies, as limits would check them).
    Measurement *Measured() const { return FMeasurement; }
    const std::optional<Comparison> &ShownComparison() const { return FComparison; }
    QMenu *MeasurementMenu() const { return FMeasurementMenu; }
    // Asks for a Touchstone file and lays it over the selected choice: the model on the
    // file's references at its frequencies, the measurement dashed in the same colours. A bad
    // file: its message in the status line, and nothing loaded.
    void LoadMeasurement();
    void RemoveMeasurement();
    // Fits the parasitics of the selected choice's parts, from the parts' own, on a worker.
    void FitToMeasurement();
    // The fitted values as the parts' parasitics (UseParasitics), where the fit fixes them.
    void UseFit();
    // The fitted values, where the fit fixes them, else the parts' parasitics, as a case file
    // under a name the user gives; and one read back (UseParasitics).
    void SaveCase();
    void LoadCase();

signals:
    // What a save, a copy or a load did, for the status line.
    void Note(const QString &text);
    // Parasitics for the parts, from a fit or a case file.
    void UseParasitics(const Parasitics &parasitics);
    // The latest job's sweep is in the plots.
    void Shown();

private:
    // A sweep asked for: the job, its caption, the measurement it is swept against.
    struct Sweeping {
        ResponseJob job;
        QString caption;
        std::shared_ptr<const Network> network;
    };
    // Sweeps the job against the measurement loaded now.
    void Request(const ResponseJob &job, const QString &caption);
    void Landed(const Sweeping &done, const ResponseData &data);
    // Every curve of every plot is made here, from the job and its sweep.
    void Feed(const ResponseJob &job, const ResponseData &data);
    // Why there is nothing to save or copy.
    QString Why() const;
    void ShowSaveState();
    // The job to save from, or nothing (and the status says why).
    std::optional<ResponseJob> Saveable();
    // Asks where; `chosen` is the index of the filter preselected, and of the one chosen.
    QString AskSavePath(const QString &title, const QString &suffix, const QStringList &filters,
                        int *chosen = nullptr, const QString &stem = QString());
    void Write(const QString &path, const std::string &text, const QString &saved);
    QString AskOpenPath(const QString &title, const QString &filter);
    // The measurement's menu and the words under the plots.
    void ShowMeasurementState();
    void MeasurementChanged();
    // The fit shown, where it fixes every value.
    const ParasiticFit *TrustworthyFit() const;

    QLabel *FCaption = nullptr;
    QPushButton *FCopyImage = nullptr;
    QPushButton *FSave = nullptr;
    QMenu *FSaveMenu = nullptr;
    QAction *FSavePartsList = nullptr;
    QPushButton *FMeasurementButton = nullptr;
    QMenu *FMeasurementMenu = nullptr;
    QAction *FRemoveMeasurement = nullptr;
    QAction *FFit = nullptr;
    QAction *FUseFit = nullptr;
    QAction *FSaveCase = nullptr;
    QScrollArea *FMeasuredArea = nullptr;
    QLabel *FMeasured = nullptr;
    Measurement *FMeasurement = nullptr;
    // The measurement the latest job is swept against, and the comparison shown.
    std::shared_ptr<const Network> FNetworkAsked;
    std::optional<Comparison> FComparison;
    QStackedWidget *FViews = nullptr;
    TResponsePlot *FLossPlot = nullptr;
    TResponsePlot *FPhasePlot = nullptr;

    std::optional<ResponseJob> FJob;
    QString FJobCaption;
    QString FWhy;
    LatestRun<Sweeping, ResponseData> FSweep;

    SaveFileChooser FChooser;
    OpenFileChooser FOpenChooser;
    TextAsker FAsker;
    QString FSaveFolder;
    // The one reference of the last Touchstone file saved on one; nothing: per port.
    std::optional<double> FOneReference;
    // The name of the last case saved or loaded, offered for the next.
    QString FCaseName;
};

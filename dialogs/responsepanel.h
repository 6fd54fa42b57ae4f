#pragma once

#include "calc/band.h"
#include "calc/rfmodel.h"

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class TResponsePlot;

// A pad to plot: the table's selected choice, or one pinned beside it.
struct PlottedPad {
    int rank = 0;
    BuiltPad pad;
    QColor colour; // invalid: the plot's own colours, one for each curve
};

// The requirement as the loss view draws it: the loss between two levels (NaN: none on that
// side) on a pane of its own, the return losses above a line on theirs, over the band, whose
// edges are marked.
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
// over one sweep.
struct ResponseJob {
    std::vector<PlottedPad> pads;
    Sweep sweep;
    std::string partsKind; // "0402 parts", for the saved files
    std::optional<PlotRequirement> requirement;
    bool operator==(const ResponseJob &o) const;
    bool operator!=(const ResponseJob &o) const { return !(*this == o); }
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
};

// The job's pads swept: what the worker runs, away from the window.
ResponseData SweepResponse(const ResponseJob &job);

// The response of the table's selected choice, and of up to four pinned beside it: the loss
// and return losses in one view, the phase of S21 and the group delay in the other; a caption
// naming the choice; Copy image; saving the choice as a Touchstone file or a netlist. The
// sweep runs on a worker, so typing never waits for it: a job asked for while one runs waits
// for it, only the latest waiting job runs, and a result overtaken by a later job is dropped.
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
    TResponsePlot *LossPlot() const { return FLossPlot; }
    TResponsePlot *PhasePlot() const { return FPhasePlot; }
    TResponsePlot *DelayPlot() const { return FDelayPlot; }
    // The current view as a picture: the phase over the delay in the second.
    QImage Image() const;
    // Image() on the clipboard; with nothing plotted, the note says why.
    void CopyImage();

    // Asks where to save: (parent, caption, suggested path, filter) -> the path, or empty when
    // the user cancels. QFileDialog::getSaveFileName unless set; an empty one restores it.
    using SaveFileChooser =
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    void SetSaveFileChooser(SaveFileChooser chooser);
    // Where the next question starts: where the last file went.
    const QString &SaveFolder() const { return FSaveFolder; }
    void SetSaveFolder(const QString &folder);
    // The selected choice's S-parameters, or its ngspice netlist, where the user says.
    void SaveTouchstone();
    void SaveNetlist();

signals:
    // What a save or a copy did, for the status line.
    void Note(const QString &text);
    // The latest job's sweep is in the plots.
    void Shown();

private:
    void Start(const ResponseJob &job, const QString &caption);
    void Landed();
    // Every curve of every plot is made here, from the job and its sweep.
    void Feed(const ResponseJob &job, const ResponseData &data);
    void SaveFile(const QString &title, const QString &suffix, const QString &filter,
                  const std::function<std::string(const BuiltPad &, const Sweep &,
                                                  const std::string &, const QString &)> &text);

    QLabel *FCaption = nullptr;
    QPushButton *FCopyImage = nullptr;
    QPushButton *FSaveTouchstone = nullptr;
    QPushButton *FSaveNetlist = nullptr;
    QStackedWidget *FViews = nullptr;
    TResponsePlot *FLossPlot = nullptr;
    TResponsePlot *FPhasePlot = nullptr;
    TResponsePlot *FDelayPlot = nullptr;

    std::optional<ResponseJob> FJob;
    QString FWhy;
    // The run on the worker, the one waiting for it, and which job a result must answer to be
    // shown.
    QFutureWatcher<ResponseData> FWatcher;
    struct Waiting {
        ResponseJob job;
        QString caption;
        int serial;
    };
    std::optional<Waiting> FRunning;
    std::optional<Waiting> FWaiting;
    int FSerial = 0;

    SaveFileChooser FChooser;
    QString FSaveFolder;
};

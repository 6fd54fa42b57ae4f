#pragma once

#include "calc/partslist.h"
#include "calc/rfmodel.h"

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class TResponsePlot;

// A pad to plot: the table's selected choice, or one pinned beside it.
struct PlottedPad {
    int rank = 0;
    BuiltPad pad;
    QColor colour; // invalid: the plot's own colours, one for each curve
};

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
    // The same pads over the same sweep: the plots stay as they are.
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
    // Why there is nothing to save or copy.
    QString Why() const;
    void ShowSaveState();
    // The job to save from, or nothing (and the status says why).
    std::optional<ResponseJob> Saveable();
    // Asks where; `chosen` is the index of the filter preselected, and of the one chosen.
    QString AskSavePath(const QString &title, const QString &suffix, const QStringList &filters,
                        int *chosen = nullptr);
    void Write(const QString &path, const std::string &text, const QString &saved);

    QLabel *FCaption = nullptr;
    QPushButton *FCopyImage = nullptr;
    QPushButton *FSave = nullptr;
    QMenu *FSaveMenu = nullptr;
    QAction *FSavePartsList = nullptr;
    QStackedWidget *FViews = nullptr;
    TResponsePlot *FLossPlot = nullptr;
    TResponsePlot *FPhasePlot = nullptr;

    std::optional<ResponseJob> FJob;
    QString FJobCaption;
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
    // The one reference of the last Touchstone file saved on one; nothing: per port.
    std::optional<double> FOneReference;
};

#pragma once

#include "calc/rffit.h"
#include "calc/touchstone.h"
#include "dialogs/latestrun.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The same parts between the same impedances, whatever their parasitics: what a fit is of.
bool SameParts(const BuiltPad &a, const BuiltPad &b);

// A built pad measured on the bench: a Touchstone file read by the engine, and the parasitics
// of the pad's parts fitted to it. The fit runs on a worker, so that the window stays
// responsive; a fit asked for while one runs waits for it, only the latest waiting one runs,
// and a result overtaken by a later request, another file or another pad is dropped. No
// widgets: the response panel shows it.
class Measurement : public QObject {
    Q_OBJECT

public:
    explicit Measurement(QObject *parent = nullptr);
    // A fit still running goes on with its own copies; its result is not waited for.
    ~Measurement() override;

    // Reads the file. A bad one is refused whole and what was loaded stays: the engine's
    // message, naming the line, is returned; nothing when it loaded.
    QString Load(const QString &path);
    void Unload();
    bool Loaded() const { return bool(FNetwork); }
    const QString &Path() const { return FPath; }
    // What the file holds, shared with the sweeps that show it; nothing without one.
    std::shared_ptr<const Network> Data() const { return FNetwork; }
    // "pad.s2p: 201 frequencies from 1 MHz to 6 GHz on 50 Ω and 50 Ω (Touchstone 1, ...)".
    QString Description() const;

    // Fits the parasitics of the pad's parts, starting from its own, to the file.
    void Fit(const BuiltPad &pad);
    bool Fitting() const;
    // The latest fit, and the pad it started from; nothing before one lands or after it is
    // dropped.
    const std::optional<ParasiticFit> &Result() const { return FResult; }
    const std::optional<BuiltPad> &FittedPad() const { return FFitted; }
    // Whether the fit shown or on its way is of these parts.
    bool FitsParts(const BuiltPad &pad) const;
    void DropFit();
    // The fit as the engine words it ("Fitting…" while it runs); nothing without one.
    QStringList FitText() const;

signals:
    // Loaded, unloaded, a fit started, landed or dropped.
    void Changed();

private:
    struct Request {
        BuiltPad pad;
        std::shared_ptr<const Network> network;
    };

    QString FPath;
    std::shared_ptr<const Network> FNetwork;
    LatestRun<Request, ParasiticFit> FRun;
    std::optional<ParasiticFit> FResult;
    std::optional<BuiltPad> FFitted;
};

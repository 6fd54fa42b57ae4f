/*
 * Holds one loaded Touchstone measurement and the parasitic fit of a pad's parts to it, and runs
 * that fit through FRun on a worker. Load or Unload swaps the shared network and drops any fit;
 * Fit clears the shown result and hands FRun a request; the landing callback stores the result and
 * the pad it started from. Each of these ends with Changed, which the response panel listens to.
 */
#include "dialogs/measurement.h"

#include "dialogs/stdvaldesign.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

// Parasitics are not compared; the positions are matched in order with SamePosition.
bool SameParts(const BuiltPad &a, const BuiltPad &b) {
    return a.topology == b.topology && a.z1 == b.z1 && a.z2 == b.z2 &&
           std::equal(a.positions.begin(), a.positions.end(), b.positions.begin(), SamePosition);
}

Measurement::Measurement(QObject *parent)
    : QObject(parent), FRun(
                           this,
                           [](const Request &r) {
                               // The worker gets its own copy of the pad and a shared pointer to
                               // the network, so unloading or reloading here leaves the running
                               // fit's inputs alive.
                               return QtConcurrent::run([pad = r.pad, network = r.network] {
                                   return FitParasitics(pad, *network);
                               });
                           },
                           [this](const Request &r, const ParasiticFit &fit) {
                               // Runs back on this object's thread with the request the result
                               // answers, so FFitted is the pad that fit started from.
                               FResult = fit;
                               FFitted = r.pad;
                               emit Changed();
                           }) {}

Measurement::~Measurement() = default;

QString Measurement::Load(const QString &path) {
    const TouchstoneRead read =
        ReadTouchstoneFile(QFile::encodeName(path).toStdString(), TranslatePattern);
    if (!read.ok())
        return QString::fromStdString(read.error.message);
    FPath = path;
    // A fresh shared network on every load: sweeps or fits still holding the old pointer keep the
    // old data, and a pointer comparison tells the files apart.
    FNetwork = std::make_shared<const Network>(*read.network);
    DropFit();
    return QString();
}

void Measurement::Unload() {
    // Nothing loaded: returns without emitting Changed.
    if (!FNetwork)
        return;
    FPath.clear();
    FNetwork.reset();
    DropFit();
}

QString Measurement::Description() const {
    if (!FNetwork)
        return QString();
    return tr("%1: %2").arg(QFileInfo(FPath).fileName(),
                            QString::fromStdString(DescribeNetwork(*FNetwork, TranslatePattern)));
}

void Measurement::Fit(const BuiltPad &pad) {
    if (!FNetwork)
        return;
    // Cleared first, so nothing stale shows while the new fit runs.
    FResult.reset();
    FFitted.reset();
    FRun.Ask({pad, FNetwork});
    emit Changed();
}

bool Measurement::FitsParts(const BuiltPad &pad) const {
    // A request on its way outranks the fit already shown.
    if (const Request *pending = FRun.Pending())
        return SameParts(pending->pad, pad);
    return FFitted && SameParts(*FFitted, pad);
}

bool Measurement::Fitting() const {
    return FRun.Pending() != nullptr;
}

// Emits Changed even when there was no fit to drop.
void Measurement::DropFit() {
    FRun.Drop();
    FResult.reset();
    FFitted.reset();
    emit Changed();
}

QStringList Measurement::FitText() const {
    QStringList lines;
    if (Fitting()) {
        lines << tr("Fitting the parasitics…");
    } else if (FResult) {
        for (const std::string &line : DescribeFit(*FResult, TranslatePattern))
            lines << QString::fromStdString(line);
    }
    return lines;
}

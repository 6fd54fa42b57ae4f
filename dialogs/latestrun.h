#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <optional>
#include <utility>

// Work on a worker of which only the latest asked for counts, so that the window never waits
// for it: work asked for while some runs waits for it, only the latest waiting runs, and a
// result overtaken by later work, or dropped, is never handed on.
template <class Work, class Result> class LatestRun {
public:
    using Runner = std::function<QFuture<Result>(const Work &)>;
    using Landed = std::function<void(const Work &, const Result &)>;

    // `landed` is called on `context`'s thread, with the latest work and its result.
    LatestRun(QObject *context, Runner run, Landed landed)
        : FRun(std::move(run)), FLanded(std::move(landed)) {
        QObject::connect(&FWatcher, &QFutureWatcher<Result>::finished, context,
                         [this] { Finished(); });
    }
    LatestRun(const LatestRun &) = delete;
    LatestRun &operator=(const LatestRun &) = delete;

    void Ask(Work work) {
        Asked asked{std::move(work), ++FSerial};
        if (FRunning)
            FWaiting = std::move(asked);
        else
            Start(std::move(asked));
    }
    // What runs or waits now is not handed on.
    void Drop() {
        ++FSerial;
        FWaiting.reset();
    }
    // Something runs or waits, to be handed on or not.
    bool Busy() const { return FRunning || FWaiting; }
    // The work whose result is to be handed on; nothing where none is.
    const Work *Pending() const {
        if (FWaiting)
            return &FWaiting->work;
        if (FRunning && FRunning->serial == FSerial)
            return &FRunning->work;
        return nullptr;
    }

private:
    struct Asked {
        Work work;
        int serial;
    };
    void Start(Asked asked) {
        FWaiting.reset();
        FWatcher.setFuture(FRun(asked.work));
        FRunning = std::move(asked);
    }
    void Finished() {
        const std::optional<Asked> done = std::move(FRunning);
        FRunning.reset();
        if (FWaiting) {
            Start(std::move(*FWaiting));
            return;
        }
        if (done && done->serial == FSerial)
            FLanded(done->work, FWatcher.result());
    }

    Runner FRun;
    Landed FLanded;
    QFutureWatcher<Result> FWatcher;
    std::optional<Asked> FRunning;
    std::optional<Asked> FWaiting;
    int FSerial = 0;
};

#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

// Work for a thread of its own, where only the latest asked for counts: starting new work
// makes whatever runs stale (it is told, and stops at its next look) and drops what it has
// posted but not yet delivered. What the work posts is delivered on this object's thread, in
// the order posted. Destroying it waits for the running work to stop.
class LatestWork : public QObject {
    Q_OBJECT

public:
    // Given to the work: whether it is stale, and how to hand a result to this object's thread.
    struct Context {
        std::function<bool()> stale;
        std::function<void(std::function<void()>)> post;
    };

    explicit LatestWork(QObject *parent = nullptr);
    ~LatestWork() override;

    void Start(std::function<void(const Context &)> work);
    // Makes whatever runs stale.
    void Stop();
    // Whether work runs or waits, or a result of the latest work waits to be delivered.
    bool Busy() const;

signals:
    // The latest work has ended and all it posted is delivered.
    void Idle();

private:
    void Ended(int serial);

    std::unique_ptr<QThreadPool> FPool;
    // Shared with the work, which may outlive a Stop.
    std::shared_ptr<std::atomic<int>> FSerial;
    // The latest work until its end is delivered; 0: none.
    int FRunning = 0;
};

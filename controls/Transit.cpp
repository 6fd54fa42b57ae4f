/*
 * Plays a picture into the widget's area frame by frame on a precise timer, over a colour, a
 * background picture or nothing. Setters store values, and those that change the look call
 * Invalidate. Start freezes the step increments from the current size and starts the timer. Each
 * tick's Step asks transitgeometry for the foreground rectangle and an optional background
 * rectangle and draws both onto the off-screen FSurface. paintEvent first redraws the background
 * when one is pending, then copies the surface to the screen. Bad input is recorded in FErrorText
 * rather than thrown.
 */
#include "controls/Transit.h"

#include "platform/application.h"
#include "platform/soundservice.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <utility>

namespace {

// The box texts and the recorded error texts word the same bounds differently; they are the bounds
// SetSteps and SetInterval check.
const QString StepsBoxText =
    QStringLiteral("invalid Value, must be 0 < steps < Width and 0 < steps < Height");
const QString StepsErrorText =
    QStringLiteral("invalid Steps Value, must be 0 < steps < Width and 0 < steps < Height");
const QString IntervalBoxText = QStringLiteral("invalid Value, must be 0 < Interval");
const QString IntervalErrorText = QStringLiteral("invalid Interval Value, must be 0 < Interval");

// An unassigned std::function is empty, and calling it would throw bad_function_call, so the check
// is what makes events optional.
void Fire(const TTransitionEffect::TNotifyEvent &event, TTransitionEffect *sender) {
    if (event)
        event(sender);
}

} // namespace

TTransitionEffect::TTransitionEffect(QWidget *owner) : QWidget(owner) {
    setGeometry(0, 0, 100, 100);
    // Mouse moves are reported with or without a button held.
    setMouseTracking(true);
    // The surface starts at the initial 100 x 100, fully transparent; FitSurface keeps it matched
    // to later sizes.
    FSurface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    FSurface.fill(Qt::transparent);

    FTimer = new QTimer(this);
    FTimer->setTimerType(Qt::PreciseTimer);
    FTimer->setInterval(FInterval);
    // Whatever a handler throws during a tick is shown, and the run goes on.
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { Step(); }); });
}

// The timer is deleted before the base destructor frees children, so no tick reaches a
// half-destroyed control; the empty-name call is the one Stop uses to end the sound.
TTransitionEffect::~TTransitionEffect() {
    delete FTimer;
    FTimer = nullptr;
    Sound().sndPlaySound(QString(), SND_ASYNC);
}

void TTransitionEffect::SetBitmap(const QImage &value) {
    FBitmap = value;
    Invalidate();
}

void TTransitionEffect::SetBitmapData(const QByteArray &encoded) {
    const QImage decoded = QImage::fromData(encoded);
    if (decoded.isNull()) {
        FErrorText = QStringLiteral("Invalid Bitmap for Bitmap");
        return;
    }
    SetBitmap(decoded);
}

void TTransitionEffect::SetBGBitmap(const QImage &value) {
    FBGBitmap = value;
    Invalidate();
}

void TTransitionEffect::SetBGBitmapData(const QByteArray &encoded) {
    const QImage decoded = QImage::fromData(encoded);
    if (decoded.isNull()) {
        FErrorText = QStringLiteral("invalid Bitmap for BGBitmap");
        return;
    }
    SetBGBitmap(decoded);
}

void TTransitionEffect::SetAutosize(TTEAutoSize value) {
    FAutosize = value;
    Invalidate();
}

// A new interval does not touch a running timer; the next Start sees the difference and restarts
// it.
void TTransitionEffect::SetInterval(int value) {
    if (value > 0) {
        FInterval = value;
        return;
    }
    if (FDesigning)
        ShowMessageBox({QStringLiteral("ERROR"), IntervalBoxText, QMessageBox::Critical});
    FErrorText = IntervalErrorText;
}

// Checked against the size at the time of the call: a 100 x 60 control accepts 1 to 59. A later
// resize does not recheck, and a rejected value leaves FSteps as it was.
void TTransitionEffect::SetSteps(int value) {
    if (value > 0 && value < height() && value < width()) {
        FSteps = value;
        return;
    }
    if (FDesigning)
        ShowMessageBox({QStringLiteral("ERROR"), StepsBoxText, QMessageBox::Critical});
    FErrorText = StepsErrorText;
}

// Ignored unless both pictures exist, so FSwap only changes when a swap actually happened.
void TTransitionEffect::SetSwap(bool value) {
    if (value == FSwap || FBitmap.isNull() || FBGBitmap.isNull())
        return;
    SwapBitmaps();
    FSwap = value;
}

void TTransitionEffect::SetDesigning(bool value) {
    if (value == FDesigning)
        return;
    FDesigning = value;
    Invalidate();
}

void TTransitionEffect::SetSoundService(ISoundService *service) {
    FSound = service;
}

ISoundService &TTransitionEffect::Sound() const {
    return FSound ? *FSound : DefaultSoundService();
}

// The increments use this size and stay fixed until the next Start, even if autosize or a resize
// changes the area meanwhile.
void TTransitionEffect::Start() {
    FStepWidth = StepIncrement(width(), FSteps);
    FStepHeight = StepIncrement(height(), FSteps);
    Invalidate();
    // Restarting a running timer would delay its next tick; only idle or a new interval
    // restarts the countdown.
    if (!FTimer->isActive() || FTimer->interval() != FInterval)
        FTimer->start(FInterval);
    if (FPlaySound && !FSoundFile.isEmpty()) {
        // Any sound already playing is ended first, then the file loops.
        Sound().sndPlaySound(QString(), SND_ASYNC);
        Sound().sndPlaySound(FSoundFile, SND_ASYNC | SND_LOOP);
    }
}

// Resetting to 0 makes the next Start begin with the first frame; the surface keeps what was
// drawn.
void TTransitionEffect::Stop() {
    if (FPlaySound && !FSoundFile.isEmpty())
        Sound().sndPlaySound(QString(), SND_ASYNC);
    FTimer->stop();
    FCurrentStep = 0;
}

void TTransitionEffect::SwapBitmaps() {
    std::swap(FBitmap, FBGBitmap);
    if (FBGType == btBitmap)
        Invalidate();
}

// With Steps 10, the first round draws frames 0 to 10 (11 frames) before the count passes Steps. A
// loop restarts at 1, so later rounds draw 10 frames. OnBeforeStep fires even when the picture is
// missing.
void TTransitionEffect::Step() {
    Fire(OnBeforeStep, this);
    if (FBitmap.isNull()) {
        Stop();
        FErrorText = QStringLiteral("Bitmap empty");
        return;
    }

    const StepGeometry g{width(), height(), FStepWidth, FStepHeight, FCurrentStep};
    const TERect fg = ForegroundRect(FTransition, g);
    DrawFrame(FBitmap, fg);
    if (const std::optional<TERect> bg = BackgroundRect(FTransition, g, fg))
        DrawFrame(FBGBitmap, *bg);
    update();

    ++FCurrentStep;
    Fire(OnAfterStep, this);
    if (FCurrentStep <= FSteps)
        return;

    if (FLoop) {
        FCurrentStep = 1;
    } else {
        Stop();
        Fire(OnNotify, this);
    }
    // Swapping happens at the end of every round, looping or not, and only takes effect when both
    // pictures exist.
    if (FAutoSwap)
        SetSwap(!FSwap);
}

// The flag is what makes the next paintEvent redraw the background; a plain update only shows the
// surface.
void TTransitionEffect::Invalidate() {
    FBackgroundPending = true;
    update();
}

// The old content stays anchored at the top left. Shrinking crops it, and growing pads with
// transparency; Source mode copies alpha unchanged.
void TTransitionEffect::FitSurface() {
    if (FSurface.size() == size())
        return;
    QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    QPainter p(&resized);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FSurface);
    p.end();
    FSurface = std::move(resized);
}

void TTransitionEffect::DrawFrame(const QImage &picture, const TERect &rc) {
    // A frame of no area draws nothing; the coordinates may lie far outside the control.
    const qint64 w = qint64(rc.Right) - rc.Left;
    const qint64 h = qint64(rc.Bottom) - rc.Top;
    if (picture.isNull() || w <= 0 || h <= 0)
        return;
    FitSurface();
    QPainter p(&FSurface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Stretched frames keep hard pixel edges, and drawing is clipped to the surface.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setClipRect(FSurface.rect());
    p.drawImage(QRectF(rc.Left, rc.Top, qreal(w), qreal(h)), picture, QRectF(picture.rect()));
}

void TTransitionEffect::FitToBackground() {
    if (FBGBitmap.isNull() || FBGBitmap.height() == 0) {
        FErrorText = QStringLiteral("BGBitmap Empty or BGBitmap.height=0");
        return;
    }
    using Real = long double;
    // The aspect ratio in single precision: T(313 / a) is 196 for a 336 x 211 picture.
    const float a = static_cast<float>(Real(FBGBitmap.width()) / Real(FBGBitmap.height()));
    // asFitBoth takes neither branch and leaves the size alone. A resize here sends a resizeEvent,
    // which marks the background pending again.
    if (FAutosize == asFitWidth)
        resize(width(), static_cast<int>(Real(width()) / Real(a)));
    else if (FAutosize == asFitHeight)
        resize(static_cast<int>(Real(height()) * Real(a)), height());
}

void TTransitionEffect::Paint() {
    // Autosize stays with the paint: the size follows the settings as they are now, whatever
    // order they came in, and Start's increments keep the size from before.
    FitToBackground();
    DrawBackground();
    if (!FDesigning && FFirstPaint)
        FirstPaint();
}

void TTransitionEffect::DrawBackground() {
    FitSurface();
    QPainter p(&FSurface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Clearing to transparent also erases every frame drawn so far.
    if (FBGType == btTransparant || (FBGBitmap.isNull() && FBGType == btBitmap)) {
        p.fillRect(FSurface.rect(), Qt::transparent);
    } else if (FBGType == btColor) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(FBGColor);
        // The outline falls outside the area; only the fill shows.
        p.drawRect(QRect(-2, -2, width() + 3, height() + 3));
    } else {
        // The background picture is stretched over the whole area, whatever its aspect ratio.
        p.drawImage(QRectF(rect()), FBGBitmap, QRectF(FBGBitmap.rect()));
    }

    if (FDesigning) {
        // The outline is blended over the background rather than replacing its pixels.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}

// Runs once, on the first requested repaint outside design mode, then fires OnLoad.
void TTransitionEffect::FirstPaint() {
    if (FSwap)
        SwapBitmaps();
    Fire(OnLoad, this);
    FFirstPaint = false;
}

void TTransitionEffect::paintEvent(QPaintEvent *event) {
    if (FBackgroundPending) {
        FBackgroundPending = false;
        Paint();
    }
    FitSurface();
    QPainter p(this);
    // Only the exposed region is copied, from a surface kept at the widget's size.
    p.setClipRegion(event->region());
    p.drawImage(0, 0, FSurface);
}

void TTransitionEffect::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    FitSurface();
    Invalidate();
}

// The press is only remembered here; OnClick waits for a matching release.
void TTransitionEffect::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton)
        FClicked = true;
    if (OnMouseDown) {
        const QPoint pos = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
    }
}

void TTransitionEffect::mouseDoubleClickEvent(QMouseEvent *event) {
    // The release that ends a double click is not a click of its own.
    FClicked = false;
    if (event->button() == Qt::LeftButton)
        Fire(OnDblClick, this);
    if (OnMouseDown) {
        const QPoint pos = event->position().toPoint();
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
    }
}

void TTransitionEffect::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    // OnClick needs a left press that began on this control and a release inside its bounds.
    // OnMouseUp fires for every release.
    if (event->button() == Qt::LeftButton && FClicked) {
        FClicked = false;
        if (rect().contains(pos))
            Fire(OnClick, this);
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TTransitionEffect::mouseMoveEvent(QMouseEvent *event) {
    if (OnMouseMove) {
        const QPoint pos = event->position().toPoint();
        OnMouseMove(this, event->buttons(), event->modifiers(), pos.x(), pos.y());
    }
}

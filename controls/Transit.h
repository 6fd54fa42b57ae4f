#pragma once

#include "controls/transitgeometry.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class ISoundService;
class QTimer;

enum TTEAutoSize { asFitWidth = 0, asFitHeight = 1, asFitBoth = 2 };
enum TBGType { btBitmap = 0, btColor = 1, btTransparant = 2 };

// A picture that arrives in its area step by step on a timer, in one of nineteen transitions,
// over a background colour, a background picture or nothing.
//
// The control keeps an off-screen surface of its size. A timer tick draws one frame onto it;
// a repaint that the control asked for (Start, an invalidating setter, a change of size, the
// first show) first draws the background over it. A plain re-show of the window (uncovered,
// restored) shows the surface as it was last drawn, so the picture does not vanish.
class TTransitionEffect : public QWidget {
public:
    using TNotifyEvent = std::function<void(TTransitionEffect *sender)>;
    using TMouseEvent = std::function<void(TTransitionEffect *sender, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, int x, int y)>;
    using TMouseMoveEvent = std::function<void(TTransitionEffect *sender, Qt::MouseButtons buttons,
                                               Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TTransitionEffect(QWidget *owner = nullptr);
    ~TTransitionEffect() override;

    // Pictures are copied in. Encoded data that does not decode leaves the picture as it was
    // and records "Invalid Bitmap for Bitmap" / "invalid Bitmap for BGBitmap".
    const QImage &Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage &value);
    void SetBitmapData(const QByteArray &encoded);
    const QImage &BGBitmap() const { return FBGBitmap; }
    void SetBGBitmap(const QImage &value);
    void SetBGBitmapData(const QByteArray &encoded);

    QColor BGColor() const { return FBGColor; }
    void SetBGColor(const QColor &value) { FBGColor = value; }
    TBGType BGType() const { return FBGType; }
    void SetBGType(TBGType value) { FBGType = value; }
    TTEAutoSize Autosize() const { return FAutosize; }
    void SetAutosize(TTEAutoSize value);
    bool AutoSwap() const { return FAutoSwap; }
    void SetAutoSwap(bool value) { FAutoSwap = value; }
    int Interval() const { return FInterval; }
    void SetInterval(int value);
    bool Loop() const { return FLoop; }
    void SetLoop(bool value) { FLoop = value; }
    bool PlaySound() const { return FPlaySound; }
    void SetPlaySound(bool value) { FPlaySound = value; }
    QString SoundFile() const { return FSoundFile; }
    void SetSoundFile(const QString &value) { FSoundFile = value; }
    int Steps() const { return FSteps; }
    void SetSteps(int value);
    bool Swap() const { return FSwap; }
    void SetSwap(bool value);
    TTETransition Transition() const { return FTransition; }
    void SetTransition(TTETransition value) { FTransition = value; }

    // Events fire only when assigned.
    TNotifyEvent OnLoad;
    TNotifyEvent OnNotify;
    TNotifyEvent OnBeforeStep;
    TNotifyEvent OnAfterStep;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    void Start();
    void Stop();
    void SwapBitmaps();
    // One timer tick: draws the next frame.
    void Step();

    // Design mode: paint outlines the area, and rejected Steps or Interval values are also
    // shown in a message box.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool value);

    // The last recorded error; nothing clears it.
    const QString &ErrorText() const { return FErrorText; }
    int CurrentStep() const { return FCurrentStep; }
    float StepWidth() const { return FStepWidth; }
    float StepHeight() const { return FStepHeight; }
    QTimer *Timer() const { return FTimer; }
    // What the control shows: the background and the frames drawn since.
    const QImage &Surface() const { return FSurface; }

    // Sound goes through this service; by default the application's.
    void SetSoundService(ISoundService *service);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Invalidate();
    // Autosize: the size follows the background picture's aspect ratio, if there is one.
    void FitToBackground();
    // A repaint the control asked for: the background, and the first paint's swap and OnLoad.
    void Paint();
    void DrawBackground();
    void FirstPaint();
    void DrawFrame(const QImage &picture, const TERect &rc);
    void FitSurface();
    ISoundService &Sound() const;

    QImage FBitmap;
    QImage FBGBitmap;
    QColor FBGColor{Qt::black};
    TBGType FBGType = btBitmap;
    TTEAutoSize FAutosize = asFitWidth;
    bool FAutoSwap = false;
    int FInterval = 100;
    bool FLoop = false;
    bool FPlaySound = false;
    QString FSoundFile;
    int FSteps = 10;
    bool FSwap = false;
    TTETransition FTransition = StretchFromLeft;

    int FCurrentStep = 0;
    float FStepWidth = 0;
    float FStepHeight = 0;
    bool FFirstPaint = true;
    QString FErrorText;
    QTimer *FTimer = nullptr;

    bool FDesigning = false;
    bool FBackgroundPending = true;
    bool FClicked = false;
    QImage FSurface;
    ISoundService *FSound = nullptr;
};

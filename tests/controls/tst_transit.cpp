// The picture control: runs, frames on its surface, background paints, setters, swapping,
// sound requests, the timer's schedule and the mouse events.
#include "controls/Transit.h"
#include "platform/application.h"
#include "platform/soundservice.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>
#include <utility>
#include <vector>

// Qt Test cases for TTransitionEffect, the picture control that draws a transition frame by frame
// onto a surface. The control's results are checked through its accessors, its surface image and a
// grab of the window around it. Small helpers build solid pictures and PNG bytes. FakeSound
// records sound requests. Stage places the control on a magenta window. RunFrames calls Step by
// hand and records the step number of each frame. Each test slot builds its own control. The data
// slots feed rows that the matching slot reads with QFETCH. Between init and cleanup, every
// message-box request the control makes is stored in boxes so the tests can inspect it. These
// metatype declarations let the control's enums serve as QFETCH column types.
Q_DECLARE_METATYPE(TTETransition)
Q_DECLARE_METATYPE(TBGType)
Q_DECLARE_METATYPE(TTEAutoSize)

namespace {

// Reference colours that the tests compare as whole pixels. ParentColour is the magenta behind the
// control, so finding it on screen means the control's pixel there is see-through.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Green(0, 128, 0);
const QColor ParentColour(255, 0, 255);

// Format_RGB32 is always opaque, so every pixel of the result has alpha 255 and compares equal to
// the colour's rgba().
QImage Solid(int w, int h, const QColor &c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Encodes the image as PNG into memory, giving the byte input for SetBitmapData and
// SetBGBitmapData.
QByteArray Png(const QImage &img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Reads through pixelColor, so the result does not depend on the image's storage format and can be
// compared with QColor::rgba().
QRgb At(const QImage &img, int x, int y) {
    return img.pixelColor(x, y).rgba();
}

// operator== lets QCOMPARE compare whole recorded sequences of requests, element by element.
struct SoundCall {
    QString name;
    unsigned flags;
    bool operator==(const SoundCall &o) const { return name == o.name && flags == o.flags; }
};
using SoundCalls = std::vector<SoundCall>;

// Records every request in order and reports success, so a test sees exactly which requests the
// control made, including those from its destructor.
class FakeSound : public ISoundService {
public:
    SoundCalls calls;
    bool sndPlaySound(const QString &name, unsigned flags) override {
        calls.push_back({name, flags});
        return true;
    }
};

// A control on a window whose own background is magenta, so that a transparent control shows
// through to it.
struct Stage {
    // The parent owns the control through Qt's parent-child rule, so destroying the Stage also
    // destroys te.
    QWidget parent;
    TTransitionEffect *te;

    Stage(int w, int h) {
        // Adds a 40-pixel margin so the control, placed at (8, 8), has parent background on every
        // side.
        parent.resize(w + 40, h + 40);
        // With autoFillBackground and a magenta Window colour, the parent paints magenta wherever
        // the child leaves pixels transparent.
        parent.setAutoFillBackground(true);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, ParentColour);
        parent.setPalette(pal);
        te = new TTransitionEffect(&parent);
        te->setGeometry(8, 8, w, h);
        // Frames come from Step() calls only, never from a tick in between.
        te->SetInterval(60000);
    }
    bool Show() {
        parent.show();
        // Returns false if the window is not exposed within the default timeout, and the tests
        // QVERIFY it. Grabs and synthesized mouse events need a shown window.
        return QTest::qWaitForWindowExposed(&parent);
    }
    // Requests still queued (a new size, a re-show) are handled before the synchronous paint.
    void Repaint() {
        QCoreApplication::processEvents();
        te->repaint();
    }
    // What the window shows at a point of the control.
    QRgb Seen(int x, int y) { return At(parent.grab().toImage(), te->x() + x, te->y() + y); }
};

// Calls Step until the run stops, at most `limit` times; the r of every frame.
std::vector<int> RunFrames(TTransitionEffect &te, int limit) {
    std::vector<int> rs;
    // Records CurrentStep before each frame is drawn. With the default 10 steps, a run gives 0, 1,
    // .., 10, which is 11 entries.
    te.OnBeforeStep = [&rs](TTransitionEffect *s) { rs.push_back(s->CurrentStep()); };
    // Stops as soon as the timer is inactive (the run ended) or after limit calls. A looping run
    // never goes inactive, so limit is what bounds it.
    for (int i = 0; i < limit && te.Timer()->isActive(); ++i)
        te.Step();
    // The hook captures the local vector by reference, so it is cleared before rs goes out of
    // scope and a later Step cannot write into it.
    te.OnBeforeStep = nullptr;
    return rs;
}

// Inclusive on both ends: Range(0, 3) is {0, 1, 2, 3}. It is empty when from > to.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

enum class Mouse { Press, Release, DblClick };
struct MouseStep {
    Mouse kind;
    Qt::MouseButton button;
    QPoint pos;
};
using MouseSteps = std::vector<MouseStep>;

// Through the window system's path, so that Qt itself turns a quick second press into a
// double click.
void Send(QWidget *w, const MouseStep &m) {
    // Events go to the top-level QWindow with positions mapped into window coordinates. This needs
    // Show to have run first, since windowHandle exists only for a created window.
    QWindow *window = w->window()->windowHandle();
    const QPoint pos = w->mapTo(w->window(), m.pos);
    switch (m.kind) {
    case Mouse::Press:
        QTest::mousePress(window, m.button, Qt::NoModifier, pos);
        break;
    case Mouse::Release:
        QTest::mouseRelease(window, m.button, Qt::NoModifier, pos);
        break;
    case Mouse::DblClick: // press, release, press
        QTest::mouseDClick(window, m.button, Qt::NoModifier, pos);
        break;
    }
}

} // namespace

// Needed so these vector types can be QFETCH columns.
Q_DECLARE_METATYPE(SoundCalls)
Q_DECLARE_METATYPE(MouseSteps)

class TestTransit : public QObject {
    Q_OBJECT

    std::vector<MessageBoxRequest> boxes;

private slots:
    // Qt Test runs init before every test function and every data row. Clearing boxes first makes
    // each count refer to that row alone.
    void init() {
        boxes.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { boxes.push_back(r); });
    }
    // Runs after each test and removes the hook, so the lambda that captures this is not called
    // between tests.
    void cleanup() { SetMessageBoxHook(nullptr); }

    // The defaults of a fresh control: 100x100 at the origin, 10 steps, and a timer interval equal
    // to Interval, idle until Start.
    void constructionValues() {
        QWidget owner;
        TTransitionEffect te(&owner);
        QCOMPARE(te.geometry(), QRect(0, 0, 100, 100));
        QCOMPARE(te.Steps(), 10);
        QCOMPARE(te.Interval(), 100);
        QVERIFY(te.Bitmap().isNull());
        QVERIFY(te.BGBitmap().isNull());
        QVERIFY(!te.Timer()->isActive());
        QCOMPARE(te.Timer()->interval(), 100);
        QCOMPARE(te.BGType(), btBitmap);
        QCOMPARE(te.Transition(), StretchFromLeft);
        QCOMPARE(te.Autosize(), asFitWidth);
        QCOMPARE(te.BGColor(), QColor(Qt::black));
        QVERIFY(!te.AutoSwap() && !te.Loop() && !te.PlaySound() && !te.Swap());
        QVERIFY(te.SoundFile().isEmpty());
        QVERIFY(te.ErrorText().isEmpty());
        QCOMPARE(te.CurrentStep(), 0);
        QCOMPARE(te.parentWidget(), &owner);
    }

    // A run draws r = 0 .. Steps and ends; a looping run goes on with r = 1 .. Steps.
    void runFrameSequence_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<int>("limit");
        QTest::addColumn<std::vector<int>>("frames");
        QTest::addColumn<int>("notified");
        QTest::addColumn<bool>("running");
        // One step gives the two frames r = 0 and r = 1. The run then ends, with a single
        // OnNotify.
        QTest::newRow("one step") << 1 << false << 50 << Range(0, 1) << 1 << false;
        QTest::newRow("ten steps") << 10 << false << 50 << Range(0, 10) << 1 << false;
        // For 3 looping steps, the first pass is 0..3 and each later pass is 1..3. With limit 10:
        // 4 + 3 + 3 = 10 frames. OnNotify is never reached and the timer stays active.
        std::vector<int> looped = Range(0, 3);
        for (int pass = 0; pass < 2; ++pass)
            for (int r = 1; r <= 3; ++r)
                looped.push_back(r);
        QTest::newRow("loop repeats without frame 0") << 3 << true << 10 << looped << 0 << true;
    }
    void runFrameSequence() {
        QFETCH(int, steps);
        QFETCH(bool, loop);
        QFETCH(int, limit);
        QFETCH(std::vector<int>, frames);
        QFETCH(int, notified);
        QFETCH(bool, running);
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetBitmap(Solid(4, 4, Red));
        te.SetSteps(steps);
        te.SetLoop(loop);
        // A 60-second interval keeps the timer from ticking while RunFrames drives Step, so the
        // frames seen are exactly the manual calls.
        te.SetInterval(60000);
        int notifies = 0, after = 0;
        // OnNotify counts ends of runs. The check on s shows the control passes itself as sender.
        te.OnNotify = [&](TTransitionEffect *s) {
            QCOMPARE(s, &te);
            ++notifies;
        };
        te.OnAfterStep = [&](TTransitionEffect *) { ++after; };
        te.Start();
        QCOMPARE(RunFrames(te, limit), frames);
        // OnAfterStep fires once for every frame that OnBeforeStep saw.
        QCOMPARE(after, int(frames.size()));
        QCOMPARE(notifies, notified);
        QCOMPARE(te.Timer()->isActive(), running);
        // A finished run resets CurrentStep to 0, unlike a looping run cut off by the limit.
        if (!running)
            QCOMPARE(te.CurrentStep(), 0);
    }

    // After a frame, the surface is the previous picture with the frame's rectangles painted in:
    // the whole foreground picture at ForegroundRect, for Push the background at BackgroundRect.
    void framesCoverTheirRectangles_data() {
        QTest::addColumn<TTETransition>("kind");
        QTest::addColumn<int>("frames");
        // Every transition at 1, 6 and 11 frames. With the default 10 steps, 11 frames is the
        // whole run r = 0..10.
        for (TTETransition k : AllTransitions) {
            for (int frames : {1, 6, 11})
                QTest::addRow("%s, %d frames", TransitionName(k), frames) << k << frames;
        }
    }
    void framesCoverTheirRectangles() {
        QFETCH(TTETransition, kind);
        QFETCH(int, frames);
        // 313 and 196 are not multiples of 10, so the step increments are fractional and the
        // expected rectangles exercise the library's rounding.
        const int W = 313, H = 196;
        Stage stage(W, H);
        TTransitionEffect &te = *stage.te;
        // asFitBoth keeps the stage size, and btColor fills the background with Green before any
        // frame is drawn.
        te.SetAutosize(asFitBoth);
        te.SetBGType(btColor);
        te.SetBGColor(Green);
        // Pictures are solid and of odd sizes. However they are scaled, every covered pixel is
        // pure Red or Blue, so only the covered rectangles matter.
        te.SetBitmap(Solid(17, 9, Red));
        te.SetBGBitmap(Solid(5, 3, Blue));
        te.SetTransition(kind);
        QVERIFY(stage.Show());
        te.Start();
        // Start, followed by a repaint the control asked for, paints the green background onto the
        // surface before the first Step.
        stage.Repaint();

        // The expected surface is built with the control's own ForegroundRect and BackgroundRect.
        // Each frame is painted over the earlier ones in the same order as Step.
        QImage expected(W, H, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Green);
        QPainter p(&expected);
        // Increments for the default 10 steps. Only r changes from frame to frame.
        const StepGeometry base{W, H, StepIncrement(W, 10), StepIncrement(H, 10), 0};
        for (int r = 0; r < frames; ++r) {
            te.Step();
            StepGeometry g = base;
            g.r = r;
            const TERect fg = ForegroundRect(kind, g);
            // TERect's Right and Bottom are exclusive, but QRect(QPoint, QPoint) is inclusive,
            // hence the -1. For example, Left 0 and Right 31 fill pixels 0..30.
            p.fillRect(QRect(QPoint(fg.Left, fg.Top), QPoint(fg.Right - 1, fg.Bottom - 1)), Red);
            // Only some transitions return a background rectangle. For the rest, nothing blue is
            // expected.
            if (const auto bg = BackgroundRect(kind, g, fg))
                p.fillRect(QRect(QPoint(bg->Left, bg->Top), QPoint(bg->Right - 1, bg->Bottom - 1)),
                           Blue);
        }
        p.end();
        // QImage equality also compares formats, so the surface is converted to the format of the
        // expected image first.
        QCOMPARE(te.Surface().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    // The last frame at 313 pixels is 312 wide: the rightmost column keeps the background.
    void lastFrameLeavesTheRightmostColumn() {
        Stage stage(313, 196);
        TTransitionEffect &te = *stage.te;
        te.SetBGType(btColor);
        te.SetBGColor(Green);
        // The picture is larger than the control and does not share its proportions, so the last
        // frame's width alone decides which columns are red.
        te.SetBitmap(Solid(336, 211, Red));
        QVERIFY(stage.Show());
        te.Start();
        stage.Repaint();
        // 11 frames is r = 0..10 with the default 10 steps, so the run ended by itself.
        QCOMPARE(RunFrames(te, 50).size(), size_t(11));
        for (int y : {0, 100, 195}) {
            QCOMPARE(At(te.Surface(), 311, y), Red.rgba());
            QCOMPARE(At(te.Surface(), 312, y), Green.rgba());
        }
        // After the run, the window must show the same columns as the surface: the last red
        // column, then the unchanged green one.
        stage.Repaint();
        QCOMPARE(stage.Seen(311, 50), Red.rgba());
        QCOMPARE(stage.Seen(312, 50), Green.rgba());
    }

    // The whole picture is stretched into the frame without smoothing: halves stay halves
    // and no blended colours appear.
    void framePictureIsStretchedWhole_data() {
        QTest::addColumn<int>("pictureWidth");
        QTest::newRow("enlarged") << 2;
        QTest::newRow("reduced") << 200;
    }
    void framePictureIsStretchedWhole() {
        QFETCH(int, pictureWidth);
        // Left half Red, right half Yellow. At width 2 each half is one pixel, at 200 each half is
        // 100 pixels.
        QImage picture(pictureWidth, 3, QImage::Format_RGB32);
        QPainter p(&picture);
        p.fillRect(0, 0, pictureWidth / 2, 3, Red);
        p.fillRect(pictureWidth / 2, 0, pictureWidth / 2, 3, Yellow);
        p.end();
        Stage stage(100, 100);
        TTransitionEffect &te = *stage.te;
        te.SetBGType(btColor);
        te.SetBGColor(Green);
        // With 2 steps on a 100-wide control, frame r = 1 is 50 wide. The stretched picture gives
        // 25 red then 25 yellow columns, and x >= 50 stays green.
        te.SetSteps(2);
        te.SetBitmap(picture);
        QVERIFY(stage.Show());
        te.Start();
        stage.Repaint();
        te.Step();
        te.Step(); // r = 1: (0, 0, 50, 100)
        for (int x = 0; x < 100; ++x) {
            const QColor want = x < 25 ? Red : x < 50 ? Yellow : Green;
            // Checking every column shows there are no blended colours at the seam at x = 24/25,
            // whether the picture was enlarged or reduced.
            QCOMPARE(At(te.Surface(), x, 50), want.rgba());
        }
    }

    // What a repaint that the control asked for draws under the frames.
    void backgroundPaint_data() {
        QTest::addColumn<TBGType>("type");
        QTest::addColumn<bool>("withBackgroundPicture");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<QColor>("colour");
        // With btColor, the colour wins even when a background picture is set.
        QTest::newRow("colour") << btColor << false << false << Green;
        QTest::newRow("colour over a picture") << btColor << true << false << Green;
        QTest::newRow("picture") << btBitmap << true << false << Blue;
        // btBitmap without a picture leaves the surface transparent, like btTransparant, so the
        // magenta parent shows.
        QTest::newRow("picture type, no picture") << btBitmap << false << true << ParentColour;
        QTest::newRow("transparent") << btTransparant << true << true << ParentColour;
    }
    void backgroundPaint() {
        QFETCH(TBGType, type);
        QFETCH(bool, withBackgroundPicture);
        QFETCH(bool, seeThrough);
        QFETCH(QColor, colour);
        Stage stage(120, 80);
        TTransitionEffect &te = *stage.te;
        te.SetAutosize(asFitBoth);
        te.SetBGType(type);
        te.SetBGColor(Green);
        te.SetBitmap(Solid(10, 10, Red));
        if (withBackgroundPicture)
            te.SetBGBitmap(Solid(3, 2, Blue));
        QVERIFY(stage.Show());
        // A finished run, then a new one: its first repaint wipes the last frame.
        te.Start();
        stage.Repaint();
        RunFrames(te, 50);
        stage.Repaint();
        // The finished run's last frame covers the centre, so the wipe checked below is visible.
        QCOMPARE(stage.Seen(60, 40), Red.rgba());
        te.Start();
        stage.Repaint();

        for (QPoint pt : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
            QCOMPARE(stage.Seen(pt.x(), pt.y()), colour.rgba());
            // A see-through background keeps alpha 0 in the surface itself, not only in what the
            // window shows.
            QCOMPARE(te.Surface().pixelColor(pt).alpha(), seeThrough ? 0 : 255);
        }
        // Frames are drawn over whatever background there is.
        te.Step();
        // With the default StretchFromLeft and 10 steps, frame r = 1 covers only a strip at the
        // left edge. So x = 5 is red while the centre still shows the background.
        te.Step();
        stage.Repaint();
        QCOMPARE(stage.Seen(5, 40), Red.rgba());
        QCOMPARE(stage.Seen(60, 40), colour.rgba());
    }

    // Uncovering or re-showing the window shows what was drawn; only a repaint the control
    // asked for (Start, a new size) draws the background again.
    void reshowKeepsTheSurface() {
        Stage stage(100, 60);
        TTransitionEffect &te = *stage.te;
        te.SetBGType(btColor);
        te.SetBGColor(Green);
        te.SetBitmap(Solid(10, 10, Red));
        QVERIFY(stage.Show());
        te.Start();
        stage.Repaint();
        RunFrames(te, 50);
        // Hide and show make the window system repaint. The red from the finished run must
        // survive, both on screen and in the surface.
        stage.parent.hide();
        QVERIFY(stage.Show());
        stage.Repaint();
        QCOMPARE(stage.Seen(50, 30), Red.rgba());
        QCOMPARE(At(te.Surface(), 50, 30), Red.rgba());

        // A new size is a repaint the control asks for. It draws the background again and gives
        // the surface the new size.
        te.resize(90, 60);
        stage.Repaint();
        QCOMPARE(stage.Seen(50, 30), Green.rgba());
        QCOMPARE(te.Surface().size(), QSize(90, 60));

        te.Start();
        stage.Repaint();
        RunFrames(te, 50);
        stage.Repaint();
        QCOMPARE(stage.Seen(50, 30), Red.rgba());
        // A second Start after a finished run wipes the frames again on its first repaint.
        te.Start();
        stage.Repaint();
        QCOMPARE(stage.Seen(50, 30), Green.rgba());
    }

    void designModeOutlinesTheArea() {
        Stage stage(40, 30);
        TTransitionEffect &te = *stage.te;
        te.SetBGType(btColor);
        te.SetBGColor(Green);
        // Design mode outlines the area and does not fire OnLoad. The load happens on the first
        // paint after designing is turned off.
        te.SetDesigning(true);
        int loads = 0;
        te.OnLoad = [&](TTransitionEffect *) { ++loads; };
        QVERIFY(stage.Show());
        stage.Repaint();
        // The outline is black on the edges only. Inside the edges the background colour is
        // untouched.
        const QImage s = te.Surface();
        const QRgb black = QColor(Qt::black).rgba();
        QCOMPARE(At(s, 0, 0), black);
        int onTop = 0, onRight = 0, onBottom = 0;
        for (int x = 0; x < 40; ++x) {
            onTop += At(s, x, 0) == black;
            onBottom += At(s, x, 29) == black;
        }
        for (int y = 0; y < 30; ++y)
            onRight += At(s, 39, y) == black;
        // Dashed: some but not all of every edge.
        for (int n : {onTop, onBottom})
            QVERIFY2(n > 5 && n < 40, qPrintable(QString::number(n)));
        QVERIFY(onRight > 3 && onRight < 30);
        for (int x = 1; x < 39; ++x)
            for (int y = 1; y < 29; ++y)
                QCOMPARE(At(s, x, y), Green.rgba());
        QCOMPARE(loads, 0);

        te.SetDesigning(false);
        stage.Repaint();
        QCOMPARE(At(te.Surface(), 0, 0), Green.rgba());
        // Leaving design mode removes the outline on the next paint and runs OnLoad exactly once.
        QCOMPARE(loads, 1);
    }

    void autosizeFollowsTheBackgroundPicture_data() {
        QTest::addColumn<TTEAutoSize>("mode");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("expected");
        QTest::addColumn<bool>("error");
        // Fit width keeps the width and takes the height from the picture's aspect: 300 * 100 /
        // 200 = 150.
        QTest::newRow("fit width")
            << asFitWidth << QSize(300, 50) << QSize(200, 100) << QSize(300, 150) << false;
        // Fit height keeps the height: 120 * 200 / 100 = 240.
        QTest::newRow("fit height")
            << asFitHeight << QSize(50, 120) << QSize(200, 100) << QSize(240, 120) << false;
        QTest::newRow("fit both") << asFitBoth << QSize(300, 50) << QSize(200, 100)
                                  << QSize(300, 50) << false;
        // a = 336/211 in single precision: 313 / a = 196.55..
        QTest::newRow("fit width, truncated")
            << asFitWidth << QSize(313, 50) << QSize(336, 211) << QSize(313, 196) << false;
        // Without a background picture no aspect can be taken, so the size stays and ErrorText is
        // set.
        QTest::newRow("no picture")
            << asFitWidth << QSize(300, 50) << QSize() << QSize(300, 50) << true;
    }
    void autosizeFollowsTheBackgroundPicture() {
        QFETCH(TTEAutoSize, mode);
        QFETCH(QSize, size);
        QFETCH(QSize, picture);
        QFETCH(QSize, expected);
        QFETCH(bool, error);
        Stage stage(size.width(), size.height());
        TTransitionEffect &te = *stage.te;
        // An invalid QSize marks the row without a background picture.
        if (picture.isValid())
            te.SetBGBitmap(Solid(picture.width(), picture.height(), Blue));
        te.SetAutosize(mode);
        QVERIFY(stage.Show());
        stage.Repaint();
        // QTRY_COMPARE processes events until the size matches or the timeout passes, since the
        // new size may arrive after the paint.
        QTRY_COMPARE(te.size(), expected);
        QCOMPARE(te.ErrorText(),
                 error ? QStringLiteral("BGBitmap Empty or BGBitmap.height=0") : QString());
        // The background picture fills the new size.
        if (!error) {
            QTRY_COMPARE(te.Surface().size(), expected);
            // The bottom-right pixel is blue only if the default btBitmap background was stretched
            // to the new size.
            QCOMPARE(At(te.Surface(), expected.width() - 1, expected.height() - 1), Blue.rgba());
        }
    }

    void stepsAndIntervalAreChecked_data() {
        QTest::addColumn<bool>("steps");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("designing");
        // The control is 100 wide and 50 high.
        QTest::newRow("steps 1") << true << 1 << true << false;
        QTest::newRow("steps just below height") << true << 49 << true << true;
        QTest::newRow("steps 0") << true << 0 << false << false;
        QTest::newRow("steps -3, designing") << true << -3 << false << true;
        QTest::newRow("steps = height") << true << 50 << false << false;
        QTest::newRow("steps between height and width, designing") << true << 70 << false << true;
        QTest::newRow("steps = width") << true << 100 << false << false;
        // Intervals need only be positive. The control's size does not matter for them.
        QTest::newRow("interval 1") << false << 1 << true << true;
        QTest::newRow("interval 5000") << false << 5000 << true << false;
        QTest::newRow("interval 0") << false << 0 << false << false;
        QTest::newRow("interval 0, designing") << false << 0 << false << true;
        QTest::newRow("interval -1") << false << -1 << false << false;
    }
    void stepsAndIntervalAreChecked() {
        QFETCH(bool, steps);
        QFETCH(int, value);
        QFETCH(bool, accepted);
        QFETCH(bool, designing);
        QWidget owner;
        TTransitionEffect te(&owner);
        te.resize(100, 50);
        te.SetDesigning(designing);
        if (steps)
            te.SetSteps(value);
        else
            te.SetInterval(value);

        // A rejected value keeps the defaults. For example, SetSteps(50) leaves Steps() at 10 and
        // only sets ErrorText.
        QCOMPARE(steps ? te.Steps() : te.Interval(), accepted ? value : steps ? 10 : 100);
        const QString error =
            steps ? "invalid Steps Value, must be 0 < steps < Width and 0 < steps < Height"
                  : "invalid Interval Value, must be 0 < Interval";
        QCOMPARE(te.ErrorText(), accepted ? QString() : error);
        // Outside design mode a rejection only sets ErrorText. A message box appears only for a
        // rejection while designing.
        if (accepted || !designing) {
            QCOMPARE(boxes.size(), size_t(0));
            return;
        }
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, QStringLiteral("ERROR"));
        // The box wording differs from ErrorText, so both strings are compared in full.
        QCOMPARE(boxes[0].text,
                 steps ? QStringLiteral(
                             "invalid Value, must be 0 < steps < Width and 0 < steps < Height")
                       : QStringLiteral("invalid Value, must be 0 < Interval"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    }

    void encodedPictures_data() {
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("valid");
        QTest::newRow("Bitmap, PNG") << false << true;
        QTest::newRow("Bitmap, garbage") << false << false;
        QTest::newRow("BGBitmap, PNG") << true << true;
        QTest::newRow("BGBitmap, garbage") << true << false;
    }
    void encodedPictures() {
        QFETCH(bool, background);
        QFETCH(bool, valid);
        QWidget owner;
        TTransitionEffect te(&owner);
        const QImage before = Solid(3, 3, Red);
        // The previous picture is set first, so a failed decode can be seen to keep it.
        background ? te.SetBGBitmap(before) : te.SetBitmap(before);
        const QByteArray data = valid ? Png(Solid(7, 5, Blue)) : QByteArray("not a picture");
        background ? te.SetBGBitmapData(data) : te.SetBitmapData(data);

        const QImage &now = background ? te.BGBitmap() : te.Bitmap();
        // Undecodable bytes leave the 3x3 red picture in place and set the ErrorText of whichever
        // picture was targeted.
        QCOMPARE(now.size(), valid ? QSize(7, 5) : QSize(3, 3));
        QCOMPARE(now.pixelColor(0, 0), valid ? Blue : Red);
        QCOMPARE(te.ErrorText(), valid        ? QString()
                                 : background ? QStringLiteral("invalid Bitmap for BGBitmap")
                                              : QStringLiteral("Invalid Bitmap for Bitmap"));
        // The other picture is untouched.
        QVERIFY((background ? te.Bitmap() : te.BGBitmap()).isNull());
    }

    void picturesAreCopies() {
        QWidget owner;
        TTransitionEffect te(&owner);
        QImage picture = Solid(2, 2, Red);
        te.SetBitmap(picture);
        // fill detaches the caller's implicitly shared QImage, so the control's picture must stay
        // red. The control holds its own image value, not the caller's object.
        picture.fill(Blue);
        QCOMPARE(te.Bitmap().pixelColor(0, 0), Red);
    }

    // Swap changes only when it differs and both pictures are present.
    void swapRules_data() {
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("exchanged");
        // Only with both pictures does Swap become true and the two pictures exchange. In the
        // other rows Swap stays false and nothing moves.
        QTest::newRow("both pictures") << true << true << true;
        QTest::newRow("no background") << true << false << false;
        QTest::newRow("no foreground") << false << true << false;
    }
    void swapRules() {
        QFETCH(bool, foreground);
        QFETCH(bool, background);
        QFETCH(bool, exchanged);
        QWidget owner;
        TTransitionEffect te(&owner);
        const QImage fg = Solid(2, 2, Red), bg = Solid(3, 3, Blue);
        if (foreground)
            te.SetBitmap(fg);
        if (background)
            te.SetBGBitmap(bg);
        te.SetSwap(false); // unchanged value: nothing happens
        QCOMPARE(te.Swap(), false);
        QCOMPARE(te.Bitmap(), foreground ? fg : QImage());

        te.SetSwap(true);
        QCOMPARE(te.Swap(), exchanged);
        QCOMPARE(te.Bitmap(), exchanged ? bg : foreground ? fg : QImage());
        QCOMPARE(te.BGBitmap(), exchanged ? fg : background ? bg : QImage());
        // Setting it back exchanges the pictures again, restoring the original order.
        te.SetSwap(false);
        QCOMPARE(te.Swap(), false);
        QCOMPARE(te.Bitmap(), foreground ? fg : QImage());
    }

    // Swap set before the first paint exchanges at once and the first paint exchanges back.
    void swapBeforeFirstPaint() {
        Stage stage(60, 40);
        TTransitionEffect &te = *stage.te;
        te.SetAutosize(asFitBoth);
        const QImage fg = Solid(2, 2, Red), bg = Solid(3, 3, Blue);
        te.SetBitmap(fg);
        te.SetBGBitmap(bg);
        int loads = 0;
        te.OnLoad = [&](TTransitionEffect *) { ++loads; };
        // Before any paint, setting Swap exchanges at once, so Bitmap already returns the
        // background picture.
        te.SetSwap(true);
        QCOMPARE(te.Bitmap(), bg);
        QVERIFY(stage.Show());
        stage.Repaint();
        // The first paint exchanges back and loads once, leaving the original pictures in place
        // while Swap stays true.
        QCOMPARE(te.Bitmap(), fg);
        QCOMPARE(te.BGBitmap(), bg);
        QVERIFY(te.Swap());
        QCOMPARE(loads, 1);
        // Later paints neither load nor exchange again.
        te.Start();
        stage.Repaint();
        te.Stop();
        QCOMPARE(loads, 1);
        QCOMPARE(te.Bitmap(), fg);
    }

    // AutoSwap turns Swap over at the end of every pass, so each pass brings the other picture.
    void autoSwapEveryPass_data() {
        QTest::addColumn<bool>("background");
        QTest::newRow("both pictures") << true;
        QTest::newRow("no background") << false;
    }
    void autoSwapEveryPass() {
        QFETCH(bool, background);
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetInterval(60000);
        te.SetSteps(2);
        te.SetLoop(true);
        te.SetAutoSwap(true);
        te.SetBitmap(Solid(2, 2, Red));
        if (background)
            te.SetBGBitmap(Solid(2, 2, Blue));
        te.Start();
        // The picture drawn by passes 0, 1 and 2 when both pictures exist: swapping at each pass
        // end alternates them.
        const QColor colours[] = {Red, Blue, Red};
        for (int pass = 0; pass < 3; ++pass) {
            // With 2 steps, the first pass draws r = 0..2 and later passes draw r = 1..2, as in
            // the looping row of runFrameSequence.
            const int frames = pass == 0 ? 3 : 2;
            for (int i = 0; i < frames; ++i)
                te.Step();
            // Swap is true after passes 0 and 2. Without a background picture it cannot change and
            // stays false.
            const bool swapped = background && pass % 2 == 0;
            QCOMPARE(te.Swap(), swapped);
            // The last frame covers the area with this pass's picture.
            QCOMPARE(te.Surface().pixelColor(99, 99), background ? colours[pass] : Red);
        }
        // A looping run is still active after three passes.
        QVERIFY(te.Timer()->isActive());
    }

    // A Start during a run goes on from the step reached, with sizes taken anew; Steps changed
    // during a run moves the end but not the increments.
    void startAndStepsDuringARun() {
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetInterval(60000);
        te.SetBitmap(Solid(2, 2, Red));
        te.Start();
        // 100 wide divided by the default 10 steps gives 10 pixels per step.
        QCOMPARE(te.StepWidth(), 10.0f);
        te.Step();
        te.Step();
        te.Step();
        te.resize(50, 100);
        // Restarting keeps CurrentStep at 3 but recomputes the increment from the new width: 50 /
        // 10 = 5.
        te.Start();
        QCOMPARE(te.CurrentStep(), 3);
        QCOMPARE(te.StepWidth(), 5.0f);
        // The increment stays 5, while the run now ends at r = 5, so the remaining frames are 3, 4
        // and 5.
        te.SetSteps(5);
        QCOMPARE(te.StepWidth(), 5.0f);
        QCOMPARE(RunFrames(te, 50), Range(3, 5));
        QVERIFY(!te.Timer()->isActive());
    }

    void startDuringARunKeepsTheSchedule() {
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetBitmap(Solid(2, 2, Red));
        te.SetInterval(5000);
        te.Start();
        // After 400 ms, less than 4800 ms may remain. The 200 ms margin allows for timer slack.
        QTest::qWait(400);
        const int before = te.Timer()->remainingTime();
        QVERIFY2(before > 0 && before < 4800, qPrintable(QString::number(before)));
        // A second Start during a run must not restart the countdown, so the remaining time cannot
        // grow.
        te.Start();
        const int after = te.Timer()->remainingTime();
        QVERIFY2(after <= before, qPrintable(QStringLiteral("%1 > %2").arg(after).arg(before)));

        // A new interval waits for the next Start, which then restarts the countdown.
        te.SetInterval(10000);
        QCOMPARE(te.Timer()->interval(), 5000);
        te.Start();
        QCOMPARE(te.Timer()->interval(), 10000);
        // More than 5000 ms remaining shows both that the new interval was applied and that the
        // countdown restarted.
        QVERIFY(te.Timer()->remainingTime() > 5000);
        te.Stop();
    }

    void timerRunOfTenSteps() {
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetBitmap(Solid(2, 2, Red));
        // A 10 ms interval with a precise timer lets the full run finish quickly through real
        // ticks.
        te.SetInterval(10);
        QCOMPARE(te.Timer()->timerType(), Qt::PreciseTimer);
        int ticks = 0, notifies = 0;
        te.OnBeforeStep = [&](TTransitionEffect *) { ++ticks; };
        te.OnNotify = [&](TTransitionEffect *) { ++notifies; };
        te.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!te.Timer()->isActive(), 10000);
        // The wait after the timer stops makes sure no extra tick arrives after the end. A run of
        // 10 steps gives 11 ticks and one notification.
        QTest::qWait(50);
        QCOMPARE(ticks, 11);
        QCOMPARE(notifies, 1);
    }

    void emptyBitmapEndsTheRunAtOnce() {
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetInterval(10);
        int before = 0, after = 0;
        te.OnBeforeStep = [&](TTransitionEffect *) { ++before; };
        te.OnAfterStep = [&](TTransitionEffect *) { ++after; };
        // Without a Bitmap, the first tick calls OnBeforeStep, then ends the run without drawing.
        // So OnAfterStep never fires and CurrentStep is back at 0.
        te.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!te.Timer()->isActive(), 10000);
        QTest::qWait(50);
        QCOMPARE(before, 1);
        QCOMPARE(after, 0);
        QCOMPARE(te.ErrorText(), QStringLiteral("Bitmap empty"));
        QCOMPARE(te.CurrentStep(), 0);
    }

    // A handler that throws during a tick is shown; the run goes on to its end.
    void exceptionFromAHandlerIsShownAndTheRunGoesOn() {
        QWidget owner;
        TTransitionEffect te(&owner);
        te.SetBitmap(Solid(2, 2, Red));
        te.SetInterval(10);
        int ticks = 0, notifies = 0;
        te.OnAfterStep = [&](TTransitionEffect *) {
            // The handler throws on the second tick only. The run must still reach all 11 ticks
            // and its notification.
            if (++ticks == 2)
                throw std::runtime_error("handler failed");
        };
        te.OnNotify = [&](TTransitionEffect *) { ++notifies; };
        te.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!te.Timer()->isActive(), 10000);
        QCOMPARE(ticks, 11);
        QCOMPARE(notifies, 1);
        QCOMPARE(boxes.size(), size_t(1));
        // The exception's message is shown with a trailing period and the application title as
        // caption. Only one box appears for the one failure.
        QCOMPARE(boxes[0].text, QStringLiteral("handler failed."));
        QCOMPARE(boxes[0].caption, ApplicationTitle());
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    }

    // Sound requests of Start, Stop and the end of a run; destruction always stops.
    void soundRequests_data() {
        QTest::addColumn<bool>("playSound");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("action");
        QTest::addColumn<SoundCalls>("expected");
        // A stop request is an empty name with SND_ASYNC. A play request is the file with
        // SND_ASYNC | SND_LOOP.
        const SoundCall stop{QString(), SND_ASYNC};
        const SoundCall play{"chime.wav", SND_ASYNC | SND_LOOP};
        // Start requests a stop and then a play, but only with PlaySound on and a file name set.
        QTest::newRow("start") << true << "chime.wav"
                               << "start" << SoundCalls{stop, play};
        QTest::newRow("start, sound off") << false << "chime.wav"
                                          << "start" << SoundCalls{};
        QTest::newRow("start, no file") << true << ""
                                        << "start" << SoundCalls{};
        QTest::newRow("stop") << true << "chime.wav"
                              << "stop" << SoundCalls{stop};
        QTest::newRow("stop, sound off") << false << "chime.wav"
                                         << "stop" << SoundCalls{};
        // The end of a run adds a stop. A looping run never ends, so its sequence stops after the
        // play.
        QTest::newRow("whole run") << true << "chime.wav"
                                   << "run" << SoundCalls{stop, play, stop};
        QTest::newRow("looping run") << true << "chime.wav"
                                     << "loop" << SoundCalls{stop, play};
        QTest::newRow("nothing") << false << ""
                                 << "none" << SoundCalls{};
    }
    void soundRequests() {
        QFETCH(bool, playSound);
        QFETCH(QString, file);
        QFETCH(QString, action);
        QFETCH(SoundCalls, expected);
        FakeSound sound;
        QWidget owner;
        // Allocated with new so that it can be deleted explicitly while sound is still in scope,
        // which makes its destructor's request observable.
        auto *te = new TTransitionEffect(&owner);
        te->SetSoundService(&sound);
        te->SetBitmap(Solid(2, 2, Red));
        te->SetInterval(60000);
        te->SetPlaySound(playSound);
        te->SetSoundFile(file);
        te->SetLoop(action == "loop");
        if (action == "stop")
            te->Stop();
        else if (action != "none")
            te->Start();
        if (action == "run" || action == "loop")
            RunFrames(*te, 30);
        QCOMPARE(sound.calls, expected);

        delete te;
        // Deletion adds one stop request in every row, even with PlaySound off or no file.
        expected.push_back({QString(), SND_ASYNC});
        QCOMPARE(sound.calls, expected);
    }

    void mouseClicks_data() {
        QTest::addColumn<MouseSteps>("events");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("ups");
        // The point outside is past the control's right edge but still inside the window, so the
        // release reaches the window. The press and release are still counted, but no click
        // results.
        const QPoint in(10, 10), out(120, 10); // the control is 100 wide
        using M = Mouse;
        QTest::newRow("left click")
            << MouseSteps{{M::Press, Qt::LeftButton, in}, {M::Release, Qt::LeftButton, in}} << 1
            << 0 << 1 << 1;
        QTest::newRow("released outside")
            << MouseSteps{{M::Press, Qt::LeftButton, in}, {M::Release, Qt::LeftButton, out}} << 0
            << 0 << 1 << 1;
        // A right click reports down and up, but not OnClick.
        QTest::newRow("right click")
            << MouseSteps{{M::Press, Qt::RightButton, in}, {M::Release, Qt::RightButton, in}} << 0
            << 0 << 1 << 1;
        // The first press and release make one click. The synthesized second press makes the
        // double click. The explicit release completes it, giving two downs and two ups.
        QTest::newRow("double click")
            << MouseSteps{{M::DblClick, Qt::LeftButton, in}, {M::Release, Qt::LeftButton, in}} << 1
            << 1 << 2 << 2;
        // With the right button, only downs and ups are reported, with no click or double click.
        QTest::newRow("right double click")
            << MouseSteps{{M::DblClick, Qt::RightButton, in}, {M::Release, Qt::RightButton, in}}
            << 0 << 0 << 2 << 2;
    }
    void mouseClicks() {
        QFETCH(MouseSteps, events);
        QFETCH(int, clicks);
        QFETCH(int, doubleClicks);
        QFETCH(int, downs);
        QFETCH(int, ups);
        Stage stage(100, 60);
        TTransitionEffect &te = *stage.te;
        int c = 0, d = 0, down = 0, up = 0;
        te.OnClick = [&](TTransitionEffect *s) {
            QCOMPARE(s, &te);
            ++c;
        };
        te.OnDblClick = [&](TTransitionEffect *) { ++d; };
        te.OnMouseDown = [&](TTransitionEffect *, Qt::MouseButton, Qt::KeyboardModifiers, int,
                             int) { ++down; };
        te.OnMouseUp = [&](TTransitionEffect *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ++up;
        };
        QVERIFY(stage.Show());
        // Events go to the window through Send so that Qt can detect the double click from timing.
        for (const MouseStep &m : events)
            Send(&te, m);
        QCOMPARE(c, clicks);
        QCOMPARE(d, doubleClicks);
        QCOMPARE(down, downs);
        QCOMPARE(up, ups);
    }

    void mouseEventsCarryButtonModifiersAndPosition() {
        Stage stage(100, 60);
        TTransitionEffect &te = *stage.te;
        QVERIFY(stage.Show());
        struct Seen {
            int button = 0;
            int shift = 0;
            int x = -1, y = -1;
        } down, move, up;
        te.OnMouseDown = [&](TTransitionEffect *, Qt::MouseButton b, Qt::KeyboardModifiers s, int x,
                             int y) {
            down = {int(b), int(s), x, y};
        };
        te.OnMouseMove = [&](TTransitionEffect *, Qt::MouseButtons b, Qt::KeyboardModifiers s,
                             int x, int y) {
            move = {int(b), int(s), x, y};
        };
        te.OnMouseUp = [&](TTransitionEffect *, Qt::MouseButton b, Qt::KeyboardModifiers s, int x,
                           int y) {
            up = {int(b), int(s), x, y};
        };
        // These events go straight to the widget. That is enough here, since no double click has
        // to be synthesized.
        QTest::mousePress(&te, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
        QTest::mouseMove(&te, QPoint(20, 30));
        // The release carries Control instead of the press's Shift, showing that the modifiers are
        // read from each event rather than kept from the press.
        QTest::mouseRelease(&te, Qt::RightButton, Qt::ControlModifier, QPoint(21, 31));
        QCOMPARE(down.button, int(Qt::RightButton));
        QCOMPARE(down.shift, int(Qt::ShiftModifier));
        QCOMPARE(QPoint(down.x, down.y), QPoint(7, 9));
        QCOMPARE(QPoint(move.x, move.y), QPoint(20, 30));
        QCOMPARE(up.button, int(Qt::RightButton));
        QCOMPARE(up.shift, int(Qt::ControlModifier));
        QCOMPARE(QPoint(up.x, up.y), QPoint(21, 31));
    }
};

// QTEST_MAIN supplies main with the application object that widgets need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTransit)
#include "tst_transit.moc"

// The baseline of the start-up benchmark: a plain Qt window shaped like padcalc's main window
// (client size, menu bar, picture area) that reveals the same logo the same way (stretched in
// from the left in ten steps, 100 ms apart, over green), and nothing else.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int ClientWidth = 331;
constexpr int ClientHeight = 214;
constexpr int Steps = 10;

class TLogo : public QWidget {
public:
    explicit TLogo(QWidget *parent) : QWidget(parent), FLogo(QStringLiteral(":/logo.bmp")) {
        setGeometry(8, 8, 313, 196);
        FSurface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        FSurface.fill(QColor(0, 128, 0));
        FTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Step(); });
        FTimer.start(100);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter p(this);
        p.setClipRegion(event->region());
        p.drawImage(0, 0, FSurface);
    }

private:
    void Step() {
        const int right = width() * FStep / Steps;
        if (right > 0) {
            QPainter p(&FSurface);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QRectF(0, 0, right, height()), FLogo, QRectF(FLogo.rect()));
        }
        update();
        if (++FStep > Steps)
            FTimer.stop();
    }

    QImage FLogo;
    QImage FSurface;
    QTimer FTimer;
    int FStep = 0;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bench_bare_window"));
    QMenu *select = window.menuBar()->addMenu(QStringLiteral("&Select"));
    select->addAction(QStringLiteral("π&PI"));
    select->addAction(QStringLiteral("T&T"));
    window.menuBar()->addAction(QStringLiteral("&About"));
    auto *client = new QWidget(&window);
    new TLogo(client);
    window.setCentralWidget(client);
    window.setFixedSize(ClientWidth, ClientHeight + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}

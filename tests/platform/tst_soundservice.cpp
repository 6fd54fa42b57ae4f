// The default sound service: files that cannot play are refused quietly, and using the
// service without an application object, or after it has gone, does no harm.
#include "platform/soundservice.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A short silent 8-bit mono WAV.
QByteArray SilentWave() {
    const quint32 samples = 800;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    bytes.append(QByteArray(int(samples), char(0x80)));
    return bytes;
}

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &data) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

bool Mapped(const char *name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

int argc = 1;
char arg0[] = "tst_soundservice";
char *argv[] = {arg0, nullptr};

} // namespace

class TestSoundService : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString wave, text;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        wave = Write(dir, "chime.wav", SilentWave());
        text = Write(dir, "notes.wav", "this is not a sound");
        QVERIFY(!wave.isEmpty() && !text.isEmpty());
    }

    // Nothing to play on before the application object exists; stopping is always fine.
    void withoutAnApplication() {
        QVERIFY(!QCoreApplication::instance());
        ISoundService &sound = DefaultSoundService();
        QVERIFY(!sound.sndPlaySound(wave, SND_ASYNC | SND_LOOP));
        QVERIFY(sound.sndPlaySound(QString(), SND_ASYNC));
    }

    void unplayableFilesPlayNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << dir.filePath("absent.wav");
        QTest::newRow("not a WAV") << text;
        QTest::newRow("a folder") << dir.path();
    }
    void unplayableFilesPlayNothing() {
        QFETCH(QString, file);
        QCoreApplication app(argc, argv);
        ISoundService &sound = DefaultSoundService();
        QVERIFY(!sound.sndPlaySound(file, SND_ASYNC));
        QVERIFY(!sound.sndPlaySound(file, SND_ASYNC | SND_LOOP));
        QVERIFY(sound.sndPlaySound(QString(), SND_ASYNC));
    }

    // Refusals and stops so far needed no player; the first real play loads it, with Qt
    // Multimedia behind it, whether or not an audio device is there to play on.
    void playerLoadsOnTheFirstPlay() {
        QVERIFY(!Mapped("padcalc_soundplayer"));
        QVERIFY(!Mapped("libQt6Multimedia"));
        QCoreApplication app(argc, argv);
        ISoundService &sound = DefaultSoundService();
        sound.sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(!Mapped("padcalc_soundplayer"));
        sound.sndPlaySound(wave, SND_ASYNC);
        QVERIFY(Mapped("padcalc_soundplayer"));
        QVERIFY(Mapped("libQt6Multimedia"));
        sound.sndPlaySound(QString(), SND_ASYNC);
    }

    // A real file, with or without an audio device, then the application goes away while the
    // player exists; afterwards the service refuses to play and stops quietly.
    void playThenOutliveTheApplication() {
        ISoundService &sound = DefaultSoundService();
        {
            auto app = std::make_unique<QCoreApplication>(argc, argv);
            sound.sndPlaySound(wave, SND_ASYNC | SND_LOOP);
            QTest::qWait(50);
            sound.sndPlaySound(QString(), SND_ASYNC);
            sound.sndPlaySound(wave, SND_ASYNC);
        }
        QVERIFY(!QCoreApplication::instance());
        sound.sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(!sound.sndPlaySound(wave, SND_ASYNC));

        // A later application object gets a player of its own.
        QCoreApplication again(argc, argv);
        sound.sndPlaySound(wave, SND_ASYNC);
        sound.sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(!sound.sndPlaySound(text, SND_ASYNC));
    }
};

int main(int argc, char **argv) {
    TestSoundService test;
    const int result = QTest::qExec(&test, argc, argv);
    // Qt Multimedia stops its sample loader thread from an exit handler, after the test logger
    // has closed its stream; what the thread says then must not go through the logger.
    qInstallMessageHandler(nullptr);
    return result;
}
#include "tst_soundservice.moc"

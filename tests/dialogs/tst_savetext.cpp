// The window's file writer: a replaced file keeps its mode, owner and group; a new one gets
// 0666 less the umask; what cannot be written is refused, naming the file, and leaves the old
// file as it was.
#include "dialogs/savetext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks SaveText against real files, each test in a fresh temporary folder. Each test sets up
// what is already at the path (nothing, a file with a given mode or owner, a link, a folder or a
// fifo), calls SaveText and inspects the result. Write lays down the old file, StatOf and ReadAll
// read back the mode and contents, and Umask holds the process umask for one test. An empty string
// from SaveText means success; otherwise it is the error text the test searches. Listing the
// folder afterwards, hidden and system entries included, shows no other entry was left beside the
// target.
struct stat StatOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return st;
}

QByteArray ReadAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Sets the umask for a test and puts the old one back.
class Umask {
public:
    // umask returns the previous mask, so one call both sets the new mask and keeps the old one
    // for the destructor to put back.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

class TestSaveText : public QObject {
    Q_OBJECT

private slots:
    void mode_data() {
        QTest::addColumn<int>("oldMode"); // -1: no file there yet
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("expected");
        // A new file gets 0666 with the umask's bits cleared: 0666 & ~022 = 0644, and 0666 & ~077
        // = 0600.
        QTest::newRow("new file, umask 022") << -1 << 0022 << 0644;
        QTest::newRow("new file, umask 077") << -1 << 0077 << 0600;
        // An existing file keeps its mode whatever the umask, whether the umask would allow more
        // (0600 under 022) or less (0666 under 077).
        QTest::newRow("private file under umask 022") << 0600 << 0022 << 0600;
        QTest::newRow("group-readable file under umask 077") << 0640 << 0077 << 0640;
        QTest::newRow("open file under umask 077") << 0666 << 0077 << 0666;
        QTest::newRow("executable file") << 0750 << 0022 << 0750;
    }
    void mode() {
        QFETCH(int, oldMode);
        QFETCH(int, umask);
        QFETCH(int, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pad.s2p"));
        if (oldMode >= 0) {
            Write(path, "old\n");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
        }
        // Held until the test returns, so the old mask is restored even when a failed QCOMPARE
        // returns early.
        const Umask mask{mode_t(umask)};
        QCOMPARE(SaveText(path, "new\n"), QString());
        QCOMPARE(ReadAll(path), QByteArray("new\n"));
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits: a regular file's 0100644 becomes 0644.
        QCOMPARE(int(StatOf(path).st_mode & 07777), expected);
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("pad.s2p")});
    }

    // Only root may give a file to someone else.
    void ownerAndGroup() {
        if (::geteuid() != 0)
            QSKIP("only root can make a file another user's");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pad.s2p"));
        Write(path, "old\n");
        const QByteArray name = QFile::encodeName(path);
        // An owner and group other than root's, so the test can tell whether SaveText carries them
        // over rather than leaving the file root's.
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        QCOMPARE(SaveText(path, "new\n"), QString());
        const struct stat st = StatOf(path);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(ReadAll(path), QByteArray("new\n"));
    }

    // Through a link to the file it names, which keeps its mode; the link stays a link.
    void throughALink() {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("target.s2p"));
        const QString link = folder.filePath(QStringLiteral("link.s2p"));
        Write(target, "old\n");
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        QVERIFY(QFile::link(target, link));
        QCOMPARE(SaveText(link, "new\n"), QString());
        // The path is still a link and the target holds the new text, so the write went through to
        // the named file instead of replacing the link.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadAll(target), QByteArray("new\n"));
        QCOMPARE(int(StatOf(target).st_mode & 07777), 0600);
    }

    void refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("a folder") << QStringLiteral("sub") << QStringLiteral("is a folder");
        QTest::newRow("a fifo") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
        QTest::newRow("in a missing folder")
            << QStringLiteral("missing/pad.s2p") << QStringLiteral("missing/pad.s2p");
    }
    void refused() {
        QFETCH(QString, name);
        QFETCH(QString, says);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        // The folder and the fifo are made in every row, so the final listing is the same
        // whichever name the row saves to.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(), 0600),
            0);
        const QString error = SaveText(folder.filePath(name), "new\n");
        QVERIFY2(error.contains(says), qPrintable(error));
        // Only the folder and fifo remain, so the refused save created nothing, not even a file
        // beside them.
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("fifo"), QStringLiteral("sub")}));
    }
};

QTEST_GUILESS_MAIN(TestSaveText)
#include "tst_savetext.moc"

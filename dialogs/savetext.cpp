#include "dialogs/savetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char *text) {
    return QCoreApplication::translate("SaveText", text);
}

// QSaveFile gives a replacement the old file's permissions; this gives it the owner and group
// too where we may: root may, anyone else only a group they belong to. Without the group its
// permissions go, so that the replacement grants no one more than the file did.
void KeepOwnerAndGroup(QSaveFile &file, const QString &path) {
    struct stat old;
    if (::stat(QFile::encodeName(path).constData(), &old) != 0)
        return;
    const int fd = file.handle();
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0)
        return;
    file.setPermissions(file.permissions() & ~(QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup));
}

} // namespace

QString SaveText(const QString &path, const QByteArray &bytes) {
    const QString shown = QDir::toNativeSeparators(path);
    // The rename into place would replace whatever the name stands for; a link counts as
    // what it points to.
    const QFileInfo info(path);
    if (info.isDir())
        return Tr("%1 is a folder").arg(shown);
    if (info.exists() && !info.isFile())
        return Tr("%1 is not a regular file").arg(shown);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(shown, file.errorString());
    if (info.exists())
        KeepOwnerAndGroup(file, path);
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(shown, error);
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(shown, file.errorString());
    return QString();
}

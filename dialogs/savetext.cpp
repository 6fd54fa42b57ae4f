#include "dialogs/savetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Tr(const char *text) {
    return QCoreApplication::translate("SaveText", text);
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
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(shown, error);
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(shown, file.errorString());
    return QString();
}

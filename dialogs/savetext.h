#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all: into a temporary file beside it, renamed over it once
// everything is written. Never over a folder, a device or a pipe. A file replaced keeps its
// permissions, and its owner and group where the process may set them; being a new file, it
// no longer shares the old one's hard links. Returns what went wrong, naming the file, or
// nothing.
QString SaveText(const QString &path, const QByteArray &bytes);

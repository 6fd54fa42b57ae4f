#include "platform/soundservice.h"

#include "platform/soundservice_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QThread>

namespace {

// Only RIFF/WAVE files are handed to the player; anything else plays nothing.
bool LooksLikeWave(const QString &name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// Where the player module may be: beside the installed program, and in the build tree for a
// program that runs from there.
QStringList SoundModuleCandidates() {
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList candidates{QDir::cleanPath(
        appDir + QStringLiteral("/" PADCALC_SOUND_MODULE_RELDIR "/" PADCALC_SOUND_MODULE))};
    const QString buildDir = QDir(QStringLiteral(PADCALC_BUILD_DIR)).canonicalPath();
    if (!buildDir.isEmpty() && QDir(appDir).canonicalPath().startsWith(buildDir + QLatin1Char('/')))
        candidates << QStringLiteral(PADCALC_SOUND_MODULE_BUILD_DIR "/" PADCALC_SOUND_MODULE);
    return candidates;
}

// The module is never unloaded: its player and the clean-up it registered with the
// application outlive any caller.
ISoundService *LoadSoundPlayer() {
    for (const QString &path : SoundModuleCandidates()) {
        if (!QFile::exists(path))
            continue;
        QLibrary module(path);
        if (auto entry = reinterpret_cast<TSoundPlayerEntry>(module.resolve(SoundPlayerEntryName)))
            return entry();
    }
    return nullptr;
}

class TLazySoundService final : public ISoundService {
public:
    bool sndPlaySound(const QString &name, unsigned flags) override {
        if (name.isEmpty())
            return FPlayer ? FPlayer->sndPlaySound(name, flags) : true;
        // The player lives on the application's thread and dies with the application; without
        // one there is nothing to play on.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return false;
        if (!LooksLikeWave(name))
            return false;
        if (!FTried) {
            FTried = true;
            FPlayer = LoadSoundPlayer();
        }
        // Without the module a sound cannot play, like a file that is not a sound.
        return FPlayer && FPlayer->sndPlaySound(name, flags);
    }

private:
    bool FTried = false;
    ISoundService *FPlayer = nullptr;
};

} // namespace

ISoundService &DefaultSoundService() {
    static TLazySoundService service;
    return service;
}

#include "platform/soundservice.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace {

// Only RIFF/WAVE files are handed to the player; anything else plays nothing.
bool LooksLikeWave(const QString &name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

class QtSoundService final : public ISoundService {
public:
    bool sndPlaySound(const QString &name, unsigned flags) override {
        if (name.isEmpty()) {
            if (FEffect)
                FEffect->stop();
            return true;
        }
        // The player lives on the application's thread and dies with the application; without
        // one there is nothing to play on.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return false;
        if (!LooksLikeWave(name))
            return false;
        QSoundEffect *effect = Effect(app);
        effect->stop();
        effect->setSource(QUrl::fromLocalFile(name));
        effect->setLoopCount((flags & SND_LOOP) ? int(QSoundEffect::Infinite) : 1);
        effect->play();
        return effect->status() != QSoundEffect::Error;
    }

private:
    QSoundEffect *Effect(QCoreApplication *app) {
        if (!FEffect) {
            // Created on the first real play only, so a program that never plays opens no
            // audio output.
            FEffect = new QSoundEffect(app);
            qAddPostRoutine(&QtSoundService::ReleaseEffect);
        }
        return FEffect;
    }

    // The player goes before the application object tears down what it depends on.
    static void ReleaseEffect() {
        QtSoundService &self = Instance();
        delete self.FEffect.data();
        self.FEffect = nullptr;
    }

public:
    static QtSoundService &Instance() {
        static QtSoundService service;
        return service;
    }

private:
    QPointer<QSoundEffect> FEffect;
};

} // namespace

ISoundService &DefaultSoundService() {
    return QtSoundService::Instance();
}

#include "platform/soundservice_module.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

class TSoundEffectPlayer final : public ISoundService {
public:
    bool sndPlaySound(const QString &name, unsigned flags) override {
        if (name.isEmpty()) {
            if (FEffect)
                FEffect->stop();
            return true;
        }
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return false;
        QSoundEffect *effect = Effect(app);
        effect->stop();
        effect->setSource(QUrl::fromLocalFile(name));
        effect->setLoopCount((flags & SND_LOOP) ? int(QSoundEffect::Infinite) : 1);
        effect->play();
        return effect->status() != QSoundEffect::Error;
    }

    static TSoundEffectPlayer &Instance() {
        static TSoundEffectPlayer player;
        return player;
    }

private:
    QSoundEffect *Effect(QCoreApplication *app) {
        if (!FEffect) {
            // Created on the first real play only, so a program that never plays opens no
            // audio output.
            FEffect = new QSoundEffect(app);
            qAddPostRoutine(&TSoundEffectPlayer::ReleaseEffect);
        }
        return FEffect;
    }

    // The player goes before the application object tears down what it depends on. A sound
    // still loading is let finish first: Qt loads it on a thread of its own, which reads the
    // application object and would find it gone.
    static void ReleaseEffect() {
        TSoundEffectPlayer &self = Instance();
        const QDeadlineTimer deadline(3000);
        while (self.FEffect && self.FEffect->status() == QSoundEffect::Loading &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        delete self.FEffect.data();
        self.FEffect = nullptr;
        // The effect hands its audio output to deleteLater, and no event loop runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<QSoundEffect> FEffect;
};

} // namespace

extern "C" Q_DECL_EXPORT ISoundService *PadcalcSoundPlayer() {
    return &TSoundEffectPlayer::Instance();
}

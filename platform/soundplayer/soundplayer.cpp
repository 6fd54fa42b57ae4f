#include "platform/soundservice_module.h"

#include <QCoreApplication>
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

    // The player goes before the application object tears down what it depends on.
    static void ReleaseEffect() {
        TSoundEffectPlayer &self = Instance();
        delete self.FEffect.data();
        self.FEffect = nullptr;
    }

    QPointer<QSoundEffect> FEffect;
};

} // namespace

extern "C" Q_DECL_EXPORT ISoundService *PadcalcSoundPlayer() {
    return &TSoundEffectPlayer::Instance();
}

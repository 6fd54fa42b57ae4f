#pragma once

#include <QString>

// Flags of a sound request.
enum : unsigned {
    SND_SYNC = 0x0000,
    SND_ASYNC = 0x0001,
    SND_LOOP = 0x0008,
};

// Plays sound files for the picture control.
class ISoundService {
public:
    virtual ~ISoundService() = default;
    // Plays the named file (asynchronously with SND_ASYNC, repeatedly with SND_LOOP). An empty
    // name stops whatever plays. A file that is missing or cannot be played plays nothing and
    // raises nothing; the result tells whether playing began.
    virtual bool sndPlaySound(const QString &name, unsigned flags) = 0;
};

// The application's sound service: WAV files through Qt Multimedia.
ISoundService &DefaultSoundService();

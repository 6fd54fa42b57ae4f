#pragma once

#include "platform/soundservice.h"

// The sound player is a module of its own, loaded on the first real play, so that a program
// that never plays a sound does not load Qt Multimedia and the audio stack behind it.
//
// The module exports this function; the player it returns lives as long as the process and
// plays only on the application's thread while an application object exists.
extern "C" ISoundService *PadcalcSoundPlayer();

using TSoundPlayerEntry = ISoundService *(*)();
inline constexpr char SoundPlayerEntryName[] = "PadcalcSoundPlayer";

// What the reminders sound through: a sound file played by the media player,
// and the 1000 Hz beep that stands in for a sound file that is gone. Tests
// install an output of their own instead of the real one.
#pragma once

#include <QString>
#include <memory>

class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Opens the file and plays it; a file the player cannot play is reported in the error box.
    virtual void Play(const QString& fileName) = 0;
    virtual void Stop() = 0;
    virtual void Beep(int frequency, int milliseconds) = 0;
};

// Sounds through Qt Multimedia; the devices are opened at the first sound.
std::unique_ptr<TSoundOutput> MakeMultimediaSound();

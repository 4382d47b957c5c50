/*
 * Plays the reminders' sounds. Files go through a media player that is made on first use and
 * reports errors in a box. Beeps are sine tones built in memory and played through a fresh audio
 * sink each time. Each new file or beep stops the one before.
 */
#include "SoundOutput.h"

#include "Dialogs.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QtMath>
#include <cmath>

namespace {

class MultimediaSound : public TSoundOutput {
public:
    void Play(const QString& fileName) override {
        if (!player_) {
            // Made on first Play only, so a program that never plays a file makes no player.
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
            QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                             [](QMediaPlayer::Error, const QString& text) { Dialogs::ShowError(text); });
        }
        player_->stop();
        player_->setSource(QUrl::fromLocalFile(fileName));
        player_->play();
    }

    void Stop() override {
        if (player_)
            player_->stop();
    }

    // A sine tone of 16-bit mono samples, played from memory without waiting for its end.
    void Beep(int frequency, int milliseconds) override {
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        // E.g. 440 Hz for 500 ms gives 22050 samples, 44100 bytes, with peaks at 12000 of the
        // 32767 a sample can hold.
        const int samples = format.sampleRate() * milliseconds / 1000;
        QByteArray pcm(samples * 2, Qt::Uninitialized);
        auto* data = reinterpret_cast<qint16*>(pcm.data());
        for (int i = 0; i < samples; ++i)
            data[i] = static_cast<qint16>(
                12000 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / format.sampleRate()));
        if (sink_)
            sink_->stop();
        // The old sink is stopped and replaced before the old buffer is freed, so it never reads a
        // freed buffer.
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        tone_ = std::make_unique<QBuffer>();
        tone_->setData(pcm);
        tone_->open(QIODevice::ReadOnly);
        sink_->start(tone_.get());
    }

private:
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    // The tone outlives the sink that reads it.
    std::unique_ptr<QBuffer> tone_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

std::unique_ptr<TSoundOutput> MakeMultimediaSound() {
    return std::make_unique<MultimediaSound>();
}

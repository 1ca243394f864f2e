// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sounds and movies.  Wave files (mono, 22050 Hz unless asked otherwise) in the encodings a disc of the late
// nineties holds: 16- and 8-bit PCM, IMA and Microsoft ADPCM, A-law and mu-law, all written
// byte by byte here so that every run gives the same files.  Movies are Motion-JPEG AVI
// files with an optional 16-bit PCM sound track, written here too; Cinepak and Microsoft
// Video 1 copies of them are made by ffmpeg when it is installed.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace sd {

inline constexpr int kSampleRate = 22050;

// A sound effect: a tone gliding from one pitch to another under a swell-and-fade
// envelope, with some engine roughness.  Index picks a distinct voice.
QList<qint16> EffectSamples(int index, double seconds, int rate = kSampleRate);
// The start-up sound: a car passing by, pitch falling as it goes.
QList<qint16> PassbySamples();

enum class WaveEncoding { Pcm16, Pcm8, ImaAdpcm, MsAdpcm, ALaw, MuLaw };
inline constexpr int kWaveEncodings = 6;
// A mono wave file.  A data chunk of odd length (8-bit sounds with an odd number of samples)
// is followed by its pad byte.
QByteArray WavFile(const QList<qint16>& samples, WaveEncoding encoding = WaveEncoding::Pcm16, int rate = kSampleRate);
// The encoding of the sound effect with this index: the effects cycle through all of them.
WaveEncoding EffectEncoding(int index);

struct MovieInfo {
    QString title;   // drawn on every frame
    QString file;
    QSize size{320, 240};
    int fps = 10;
    int frames = 25;
    int voice = 0;   // sound track voice; negative for none
};
QList<QImage> MovieFrames(const MovieInfo& movie);
QByteArray AviFile(const MovieInfo& movie, const QList<QImage>& frames);

enum class VideoCodec { MotionJpeg, Cinepak, MsVideo1 };
// The Motion-JPEG movie `avi` re-encoded by ffmpeg with `codec` (the sound track copied);
// empty when ffmpeg is not installed or fails.  Motion JPEG is returned as it is.
QByteArray Transcode(const QByteArray& avi, VideoCodec codec);

} // namespace sd

// SPDX-License-Identifier: GPL-3.0-or-later
#include "media.h"

#include "pictures.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sd {

namespace {

// Writes the value as four little-endian bytes whatever the host byte order is. Every RIFF size
// and header field in this file is written through this function or PutLE16.
void PutLE32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void PutLE16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// Builds a RIFF chunk: a four-character id, the 32-bit size of the data, the data, and one zero
// pad byte when the size is odd. The size field excludes the pad byte. For example, 5 data bytes
// take 4 + 4 + 5 + 1 = 14 bytes and store a size of 5.
QByteArray Chunk(const char* fourcc, const QByteArray& data)
{
    QByteArray out(fourcc, 4);
    PutLE32(out, static_cast<quint32>(data.size()));
    out += data;
    if (data.size() % 2)
        out += '\0';
    return out;
}

// The list type is the first four bytes of the payload, so the LIST size counts the type plus the
// data.
QByteArray List(const char* type, const QByteArray& data)
{
    QByteArray inner(type, 4);
    inner += data;
    return Chunk("LIST", inner);
}

// A deterministic noise source: the same sequence on every machine.
struct Noise {
    // Seeds the sequence. Each sound passes its own seed, so changing the seed changes every noisy
    // sample of that sound.
    quint32 state;
    // Each call advances the state with a linear congruential step, wrapping modulo 2^32 through
    // unsigned arithmetic. The top 24 bits are then divided by 2^23, which gives a value in [-1,
    // 1).
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
    }
};

// Full scale is ±30000, which leaves headroom below the 16-bit limit. Larger inputs saturate at
// ±32767 instead of wrapping: 1.2 becomes 36000, which is clamped to 32767.
qint16 Clip(double v)
{
    const double s = std::round(v * 30000.0);
    return static_cast<qint16>(std::clamp(s, -32767.0, 32767.0));
}

QByteArray PcmBytes(const QList<qint16>& samples)
{
    QByteArray out;
    out.reserve(samples.size() * 2);
    for (qint16 s : samples)
        PutLE16(out, static_cast<quint16>(s));
    return out;
}

} // namespace

// All parameters come from the index. Index 2 glides from 214 Hz to 267.5 Hz, with a 24 Hz rumble,
// 0.12 noise and harmonic weights of 0.2 and 0.1. Index 0 is a clean tone gliding from 140 Hz to
// 252 Hz, with no noise and no harmonics.
QList<qint16> EffectSamples(int index, double seconds, int rate)
{
    const int n = static_cast<int>(seconds * rate);
    const double start = 140.0 + 37.0 * index;
    const double ratios[] = {1.8, 0.6, 1.25, 0.8};
    const double end = start * ratios[index % 4];
    const double rumbleHz = 18.0 + 3.0 * (index % 7);
    const double noiseAmount = 0.06 * (index % 4);
    const double h2 = 0.1 * (index % 5), h3 = 0.05 * (index % 3);
    Noise noise{static_cast<quint32>(index * 7919 + 17)};
    QList<qint16> out;
    out.reserve(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Because t runs from 0 to just under 1, the frequency moves geometrically from start
        // toward end.
        const double f = start * std::pow(end / start, t);
        // The phase is accumulated per sample instead of computing sin(2πft), so a changing
        // frequency stays continuous and makes no jumps.
        phase += 2 * std::numbers::pi * f / rate;
        // The sound fades in over 0.04·rate samples and out over the last 0.08·rate samples, so it
        // starts and ends without a click.
        const double attack = std::min(1.0, i / (0.04 * rate));
        const double release = std::min(1.0, (n - i) / (0.08 * rate));
        const double rumble = 0.75 + 0.25 * std::sin(2 * std::numbers::pi * rumbleHz * i / rate);
        const double tone = std::sin(phase) + h2 * std::sin(2 * phase) + h3 * std::sin(3 * phase);
        // Dividing the tone by 1 + h2 + h3 keeps its peak at or below 1, and the noise mix keeps
        // that bound. The final 0.8 factor then limits the output to 24000 after Clip.
        const double v = (tone / (1 + h2 + h3) * (1 - noiseAmount) + noiseAmount * noise.Next()) *
                         attack * release * rumble * 0.8;
        out << Clip(v);
    }
    return out;
}

QList<qint16> PassbySamples()
{
    const int n = kSampleRate; // one second
    Noise noise{4242};
    QList<qint16> out;
    out.reserve(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Higher while approaching, lower once past: the pitch falls around the middle.
        const double f = 230.0 * (1.0 + 0.22 * std::tanh((0.5 - t) * 9.0));
        phase += 2 * std::numbers::pi * f / kSampleRate;
        // The loudness is 1 at the midpoint and falls to 1 / (1 + 6.25), about 0.14, at both ends.
        const double loud = 1.0 / (1.0 + std::pow((t - 0.5) * 5.0, 2));
        // The peak is at most 0.8 + 0.2 + 0.08 = 1.08, and the 0.9 factor keeps it under 1 before
        // Clip.
        const double v = (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.08 * noise.Next()) * loud;
        out << Clip(v * 0.9);
    }
    return out;
}

namespace {

// G.711 companding of one 16-bit sample.
quint8 MuLaw(qint16 sample)
{
    constexpr int kBias = 0x84, kClip = 32635;
    int s = sample;
    const int sign = s < 0 ? 0x80 : 0;
    if (s < 0)
        s = -s;
    s = std::min(s, kClip) + kBias;
    int exponent = 7;
    for (int mask = 0x4000; (s & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (s >> (exponent + 3)) & 0x0F;
    return static_cast<quint8>(~(sign | (exponent << 4) | mantissa));
}

// The code works on the top 13 bits. Negative values are mirrored by -v-1, and the two masks
// differ only in the top bit, which carries the sign. For sample 1000, v is 125, which lands in
// segment 2. That gives 0x2F, and 0x2F ^ 0xD5 = 0xFA.
quint8 ALaw(qint16 sample)
{
    int v = sample >> 3;
    int mask = 0xD5;
    if (v < 0) {
        mask = 0x55;
        v = -v - 1;
    }
    int segment = 0;
    while (segment < 8 && v > (0x20 << segment) - 1)
        ++segment;
    if (segment >= 8)
        return static_cast<quint8>(0x7F ^ mask);
    int value = segment << 4;
    value |= segment < 2 ? (v >> 1) & 0x0F : (v >> segment) & 0x0F;
    return static_cast<quint8>(value ^ mask);
}

constexpr int kAdpcmBlock = 256; // bytes per block, mono

// IMA ADPCM: each block starts with the first sample and the step index, then two samples
// per byte, low nibble first.
constexpr int kImaSamplesPerBlock = (kAdpcmBlock - 4) * 2 + 1;
// These are the step sizes, selected by the adaptive index from 0 to 88.
constexpr std::array<int, 89> kImaSteps{
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// This table is indexed by the three magnitude bits of a code. Small codes lower the step index by
// one, and larger codes raise it by 2 to 8.
constexpr std::array<int, 8> kImaIndexShift{-1, -1, -1, -1, 2, 4, 6, 8};

// The input is padded with zero samples to whole blocks of 505 samples. Each block has a 4-byte
// header and 252 bytes of nibbles, for 256 bytes in all. For example, 1000 samples become 2
// blocks, 1010 samples and 512 bytes.
QByteArray ImaAdpcm(QList<qint16> samples)
{
    const qsizetype blocks = (samples.size() + kImaSamplesPerBlock - 1) / kImaSamplesPerBlock;
    samples.resize(blocks * kImaSamplesPerBlock, 0);
    QByteArray out;
    // The step index carries over from one block to the next, while the predictor restarts at each
    // block's first sample. Both are stored in the block header.
    int index = 0;
    for (qsizetype b = 0; b < blocks; ++b) {
        const qint16* block = samples.constData() + b * kImaSamplesPerBlock;
        int predictor = block[0];
        PutLE16(out, static_cast<quint16>(block[0]));
        out += static_cast<char>(index);
        out += '\0';
        quint8 pending = 0;
        for (int i = 1; i < kImaSamplesPerBlock; ++i) {
            const int step = kImaSteps[index];
            int diff = block[i] - predictor;
            int nibble = 0;
            if (diff < 0) {
                nibble = 8;
                diff = -diff;
            }
            // The delta is built by successive approximation, the same way a decoder rebuilds it,
            // so the predictor follows the decoder's output. For step 7 and diff 10, the code gets
            // nibble 6 and delta 10, and the index moves up by 6.
            int delta = step >> 3;
            if (diff >= step) { nibble |= 4; diff -= step; delta += step; }
            if (diff >= step >> 1) { nibble |= 2; diff -= step >> 1; delta += step >> 1; }
            if (diff >= step >> 2) { nibble |= 1; delta += step >> 2; }
            predictor = std::clamp(predictor + ((nibble & 8) ? -delta : delta), -32768, 32767);
            index = std::clamp(index + kImaIndexShift[nibble & 7], 0, 88);
            // Odd i fills the low nibble and even i completes the byte. Since i runs from 1 to
            // 504, every byte is filled.
            if (i % 2)
                pending = static_cast<quint8>(nibble);
            else
                out += static_cast<char>(pending | (nibble << 4));
        }
    }
    return out;
}

// Microsoft ADPCM with the seven standard predictors.  Every block here uses the first
// (the previous sample): a block starts with the predictor number, the step and the first
// two samples (second one first), then two samples per byte, high nibble first.
constexpr int kMsSamplesPerBlock = (kAdpcmBlock - 7) * 2 + 2;
constexpr std::array<std::pair<int, int>, 7> kMsCoefficients{
    {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}};
constexpr std::array<int, 16> kMsAdaptation{230, 230, 230, 230, 307, 409, 512, 614,
                                            768, 614, 512, 409, 307, 230, 230, 230};

// Blocks hold 500 samples: a 7-byte header plus 498 nibbles, which is 249 bytes, for 256 bytes in
// all. Predictor pair 0 is (256, 0), so each prediction is simply the previous sample.
QByteArray MsAdpcm(QList<qint16> samples)
{
    const qsizetype blocks = (samples.size() + kMsSamplesPerBlock - 1) / kMsSamplesPerBlock;
    samples.resize(blocks * kMsSamplesPerBlock, 0);
    QByteArray out;
    for (qsizetype b = 0; b < blocks; ++b) {
        const qint16* block = samples.constData() + b * kMsSamplesPerBlock;
        int delta = 16;
        int sample2 = block[0], sample1 = block[1];
        out += '\0';
        PutLE16(out, static_cast<quint16>(delta));
        PutLE16(out, static_cast<quint16>(sample1));
        PutLE16(out, static_cast<quint16>(sample2));
        quint8 pending = 0;
        for (int i = 2; i < kMsSamplesPerBlock; ++i) {
            const auto [c1, c2] = kMsCoefficients[0];
            const int predicted = (sample1 * c1 + sample2 * c2) >> 8;
            const double ratio = static_cast<double>(block[i] - predicted) / delta;
            // The nibble is the prediction error in units of delta, rounded and clamped to the
            // signed 4-bit range. For a prediction of 100, a sample of 150 and a delta of 16, the
            // ratio is 3.125, giving nibble 3 and a stored value of 148.
            const int nibble = std::clamp(static_cast<int>(std::lround(ratio)), -8, 7);
            const int value = std::clamp(predicted + nibble * delta, -32768, 32767);
            sample2 = sample1;
            sample1 = value;
            // The table is indexed by the nibble's two's-complement low four bits. Nibble 3 gives
            // 230, so 16 × 230 >> 8 = 14, which is held at 16. Nibble -8 maps to entry 8, which
            // gives 768 and triples the delta.
            delta = std::max(16, (kMsAdaptation[nibble & 0x0F] * delta) >> 8);
            if (i % 2 == 0)
                pending = static_cast<quint8>((nibble & 0x0F) << 4);
            else
                out += static_cast<char>(pending | (nibble & 0x0F));
        }
    }
    return out;
}

// These fields are the parts of the fmt chunk that depend on the encoding. The data field holds
// the payload of the data chunk.
struct EncodedWave {
    quint16 tag;
    quint16 bits;
    quint16 blockAlign;
    quint32 bytesPerSecond;
    QByteArray extra; // bytes after the size of the extra part
    QByteArray data;
};

// Each case returns the WAVE format tag, bits per sample, block size, byte rate, any extra fmt
// bytes and the encoded data. Pcm16 breaks out of the switch and uses the final return.
EncodedWave Encode(const QList<qint16>& samples, WaveEncoding encoding, quint32 rate)
{
    switch (encoding) {
    case WaveEncoding::Pcm16:
        break;
    case WaveEncoding::Pcm8: {
        QByteArray data;
        for (qint16 s : samples)
            data += static_cast<char>((s >> 8) + 128);
        return {1, 8, 1, rate, {}, data};
    }
    case WaveEncoding::ALaw:
    case WaveEncoding::MuLaw: {
        const bool alaw = encoding == WaveEncoding::ALaw;
        QByteArray data;
        for (qint16 s : samples)
            data += static_cast<char>(alaw ? ALaw(s) : MuLaw(s));
        return {static_cast<quint16>(alaw ? 6 : 7), 8, 1, rate, {}, data};
    }
    case WaveEncoding::ImaAdpcm: {
        QByteArray extra;
        PutLE16(extra, kImaSamplesPerBlock);
        // The byte rate is the rate × 256 / 505, truncated: at 22050 Hz this gives 11177.
        return {0x11, 4, kAdpcmBlock, rate * kAdpcmBlock / kImaSamplesPerBlock, extra, ImaAdpcm(samples)};
    }
    case WaveEncoding::MsAdpcm: {
        QByteArray extra;
        PutLE16(extra, kMsSamplesPerBlock);
        PutLE16(extra, static_cast<quint16>(kMsCoefficients.size()));
        // The whole coefficient table is written even though the encoder only uses the first pair,
        // because a decoder reads the predictor number from each block and looks it up in this
        // table.
        for (const auto& [c1, c2] : kMsCoefficients) {
            PutLE16(extra, static_cast<quint16>(c1));
            PutLE16(extra, static_cast<quint16>(c2));
        }
        return {2, 4, kAdpcmBlock, rate * kAdpcmBlock / kMsSamplesPerBlock, extra, MsAdpcm(samples)};
    }
    }
    return {1, 16, 2, rate * 2, {}, PcmBytes(samples)};
}

} // namespace

// The index modulo kWaveEncodings is converted to the enum, so consecutive effect indices cycle
// through the encodings.
WaveEncoding EffectEncoding(int index)
{
    return static_cast<WaveEncoding>(index % kWaveEncodings);
}

// The output is a mono RIFF WAVE file. Non-PCM formats add a size-prefixed extra part to fmt and a
// fact chunk holding the sample count. Tag 1 (both 8-bit and 16-bit PCM) writes neither, so its
// fmt chunk is 16 bytes.
QByteArray WavFile(const QList<qint16>& samples, WaveEncoding encoding, int rate)
{
    const EncodedWave w = Encode(samples, encoding, static_cast<quint32>(rate));
    const bool pcm = w.tag == 1;
    QByteArray fmt;
    PutLE16(fmt, w.tag);
    PutLE16(fmt, 1); // mono
    PutLE32(fmt, static_cast<quint32>(rate));
    PutLE32(fmt, w.bytesPerSecond);
    PutLE16(fmt, w.blockAlign);
    PutLE16(fmt, w.bits);
    if (!pcm) {
        PutLE16(fmt, static_cast<quint16>(w.extra.size()));
        fmt += w.extra;
    }
    QByteArray wave("WAVE");
    wave += Chunk("fmt ", fmt);
    if (!pcm) { // compressed data gives its true length in samples
        QByteArray fact;
        PutLE32(fact, static_cast<quint32>(samples.size()));
        wave += Chunk("fact", fact);
    }
    wave += Chunk("data", w.data);
    return Chunk("RIFF", wave);
}

QList<QImage> MovieFrames(const MovieInfo& m)
{
    QList<QImage> frames;
    const QColor background = ColourFor(m.file);
    for (int f = 0; f < m.frames; ++f) {
        Card card;
        card.look = Look::Photo;
        card.size = m.size;
        card.background = background;
        card.headline = m.title;
        card.caption = QStringLiteral("frame %1 of %2").arg(f + 1).arg(m.frames);
        card.file = m.file;
        QImage frame = RenderCard(card);
        QPainter p(&frame);
        // The progress bar width grows by frame: at 160 pixels and 4 frames it is 40, 80, 120 and
        // 160, so the last frame has a full bar.
        const int w = m.size.width() * (f + 1) / m.frames;
        p.fillRect(QRect(0, m.size.height() - 6, w, 6), Qt::white); // progress bar
        p.end();
        frames << frame;
    }
    return frames;
}

// The file is built as RIFF "AVI " with an hdrl list (avih plus a strl for each stream), a movi
// list that interleaves video and audio per frame, and an idx1 index. A negative voice means the
// movie has no audio stream.
QByteArray AviFile(const MovieInfo& m, const QList<QImage>& frames)
{
    const bool sound = m.voice >= 0;
    const int count = static_cast<int>(frames.size());
    // The division truncates. The track length and the audio header are both computed from this
    // same truncated count, so the per-frame audio chunks and the header agree.
    const int samplesPerFrame = kSampleRate / m.fps;
    const QList<qint16> track =
        sound ? EffectSamples(m.voice, static_cast<double>(samplesPerFrame) * count / kSampleRate) : QList<qint16>();

    QByteArray movi("movi");
    QByteArray index;
    quint32 maxVideo = 0;
    int addedFrames = 0;
    auto addChunk = [&](const char* id, const QByteArray& data, bool key) {
        // Offsets are counted from the "movi" tag, so the first chunk sits at offset 4.
        const quint32 offset = static_cast<quint32>(movi.size()); // relative to the "movi" tag
        movi += Chunk(id, data);
        index.append(id, 4);
        // Every chunk is flagged as a key frame, since each MJPEG frame stands alone.
        PutLE32(index, key ? 0x10 : 0); // AVIIF_KEYFRAME
        PutLE32(index, offset);
        PutLE32(index, static_cast<quint32>(data.size()));
    };

    for (const QImage& frame : frames) {
        const QByteArray jpeg = EncodeJpeg(frame, 80);
        maxVideo = std::max(maxVideo, static_cast<quint32>(jpeg.size()));
        addChunk("00dc", jpeg, true);
        if (sound) {
            const QList<qint16> part = track.mid(static_cast<qsizetype>(addedFrames) * samplesPerFrame, samplesPerFrame);
            addChunk("01wb", PcmBytes(part), true);
        }
        ++addedFrames;
    }

    const quint32 w = m.size.width(), h = m.size.height();
    const quint32 audioBytesPerSec = sound ? kSampleRate * 2 : 0;
    QByteArray avih;
    PutLE32(avih, 1000000 / m.fps);                      // microseconds per frame
    // This estimates the peak data rate from the largest frame times the frame rate, plus the PCM
    // rate.
    PutLE32(avih, maxVideo * m.fps + audioBytesPerSec);  // max bytes per second
    PutLE32(avih, 0);                                    // padding granularity
    PutLE32(avih, 0x10 | 0x100);                         // has index, interleaved
    PutLE32(avih, count);
    PutLE32(avih, 0);                                    // initial frames
    PutLE32(avih, sound ? 2 : 1);                        // streams
    // The suggested buffer size is the largest video chunk plus its 8-byte chunk header.
    PutLE32(avih, maxVideo + 8);                         // suggested buffer size
    PutLE32(avih, w);
    PutLE32(avih, h);
    for (int i = 0; i < 4; ++i)
        PutLE32(avih, 0);

    // Builds a stream header in fixed field order. The frame rectangle's left and top are zero,
    // and its right and bottom are fw and fh.
    auto streamHeader = [](const char* type, const char* handler, quint32 scale, quint32 rate,
                           quint32 length, quint32 buffer, quint32 sampleSize, quint32 fw, quint32 fh) {
        QByteArray s(type, 4);
        s.append(handler, 4);
        PutLE32(s, 0);          // flags
        PutLE16(s, 0);          // priority
        PutLE16(s, 0);          // language
        PutLE32(s, 0);          // initial frames
        PutLE32(s, scale);
        PutLE32(s, rate);
        PutLE32(s, 0);          // start
        PutLE32(s, length);
        PutLE32(s, buffer);
        PutLE32(s, 0xFFFFFFFF); // quality: default
        PutLE32(s, sampleSize);
        PutLE16(s, 0);
        PutLE16(s, 0);
        PutLE16(s, static_cast<quint16>(fw));
        PutLE16(s, static_cast<quint16>(fh));
        return s;
    };

    // This is a 40-byte bitmap header for 24-bit MJPG frames, with an image size of w × h × 3.
    QByteArray bih;
    PutLE32(bih, 40);
    PutLE32(bih, w);
    PutLE32(bih, h);
    PutLE16(bih, 1);
    PutLE16(bih, 24);
    bih.append("MJPG", 4);
    PutLE32(bih, w * h * 3);
    for (int i = 0; i < 4; ++i)
        PutLE32(bih, 0);

    QByteArray hdrl = Chunk("avih", avih);
    // With a scale of 1 and a rate of fps, the video length is count frames.
    hdrl += List("strl", Chunk("strh", streamHeader("vids", "MJPG", 1, m.fps, count, maxVideo, 0, w, h)) +
                             Chunk("strf", bih));
    if (sound) {
        // The audio format is 16-bit mono PCM with a zero extra size, 18 bytes in all.
        QByteArray wfx;
        PutLE16(wfx, 1);
        PutLE16(wfx, 1);
        PutLE32(wfx, kSampleRate);
        PutLE32(wfx, kSampleRate * 2);
        PutLE16(wfx, 2);
        PutLE16(wfx, 16);
        PutLE16(wfx, 0);
        const quint32 samples = static_cast<quint32>(samplesPerFrame) * count;
        // A scale of 2 over a rate of kSampleRate × 2 gives kSampleRate samples per second. The
        // 2-byte sample size makes the length a sample count.
        hdrl += List("strl", Chunk("strh", streamHeader("auds", "\0\0\0\0", 2, kSampleRate * 2, samples,
                                                        samplesPerFrame * 2, 2, 0, 0)) +
                                 Chunk("strf", wfx));
    }

    QByteArray avi("AVI ");
    avi += List("hdrl", hdrl);
    // Plain Chunk is used here because movi already begins with its "movi" type, and the index
    // offsets are measured from that tag.
    avi += Chunk("LIST", movi);
    avi += Chunk("idx1", index);
    return Chunk("RIFF", avi);
}

// MotionJpeg is returned unchanged. Other codecs go through ffmpeg inside a temporary folder,
// which is removed when dir is destroyed. An empty array is returned if ffmpeg is missing, a write
// fails, the run takes over 120 seconds, or ffmpeg exits abnormally or with a nonzero code.
QByteArray Transcode(const QByteArray& avi, VideoCodec codec)
{
    if (codec == VideoCodec::MotionJpeg)
        return avi;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir dir;
    if (ffmpeg.isEmpty() || !dir.isValid())
        return {};
    const QString in = dir.filePath(QStringLiteral("in.avi")), out = dir.filePath(QStringLiteral("out.avi"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(avi) != avi.size())
        return {};
    file.close();
    // Cinepak is chosen when asked for; otherwise the video becomes Microsoft Video 1 with 15-bit
    // RGB pixels.
    const QStringList video = codec == VideoCodec::Cinepak
                                  ? QStringList{"-c:v", "cinepak"}
                                  : QStringList{"-c:v", "msvideo1", "-pix_fmt", "rgb555le"};
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(ffmpeg, QStringList{"-nostdin", "-v", "error", "-y", "-i", in} + video +
                        QStringList{"-c:a", "copy", "-fflags", "+bitexact", "-flags", "+bitexact", out});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QFile result(out);
    return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
}

} // namespace sd

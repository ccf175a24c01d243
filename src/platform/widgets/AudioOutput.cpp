// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

namespace platform {
namespace {

// Plays PCM sound through a backend chosen when an output is opened: the installed factory if
// there is one, else Qt's default device. The factory lives in a function-local static, shared by
// the whole process and created on first use. The Qt backend builds a new sink for each sound,
// which pulls bytes from a QIODevice wrapping either a copied sample buffer or the caller's
// source. Starting a sound first stops the previous one.
AudioOutputFactory& Factory() {
    static AudioOutputFactory factory;
    return factory;
}

// Only unsigned 8-bit and signed 16-bit and 32-bit samples are mapped. Others, such as 24-bit,
// leave the sample format unknown, so the format is invalid and FormatSupported returns false.
QAudioFormat ToQt(const PcmFormat& f) {
    QAudioFormat format;
    format.setSampleRate(f.sampleRate);
    format.setChannelCount(f.channels);
    if (f.bitsPerSample == 8 && f.isUnsigned)
        format.setSampleFormat(QAudioFormat::UInt8);
    else if (f.bitsPerSample == 16 && !f.isUnsigned)
        format.setSampleFormat(QAudioFormat::Int16);
    else if (f.bitsPerSample == 32 && !f.isUnsigned)
        format.setSampleFormat(QAudioFormat::Int32);
    return format;
}

// A device that hands the sink what the source renders, until the source ends.
class SourceDevice : public QIODevice {
public:
    explicit SourceDevice(SampleSource source) : source_(std::move(source)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_; }
    // The length still to come is unknown, so one block is reported until the source ends, which
    // keeps the device from looking empty.
    qint64 bytesAvailable() const override { return (ended_ ? 0 : kBlock) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (ended_ || maxSize <= 0)
            return 0;
        const std::size_t n = source_(reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(maxSize));
        // The first empty result is final: later reads return 0 without calling the source again.
        ended_ = n == 0;
        return static_cast<qint64>(n);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kBlock = 16384;
    SampleSource source_;
    bool ended_ = false;
};

// A sink per sound, pulling from a buffer that holds a copy of the samples or from a source.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput(QAudioDevice device, QAudioFormat format) : device_(std::move(device)), format_(format) {}
    ~QtAudioOutput() override { Stop(); }

    bool FormatSupported() const override { return format_.isValid() && device_.isFormatSupported(format_); }

    bool Play(const std::vector<std::uint8_t>& samples) override {
        Stop();
        if (samples.empty())
            return false;
        // Copies the samples, so the caller's vector may change or go away during playback.
        bytes_ = QByteArray(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(samples.size()));
        auto buffer = std::make_unique<QBuffer>(&bytes_);
        buffer->open(QIODevice::ReadOnly);
        return Start(std::move(buffer));
    }

    bool PlayStream(SampleSource source) override {
        Stop();
        if (!source)
            return false;
        return Start(std::make_unique<SourceDevice>(std::move(source)));
    }

    bool Playing() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

    void Stop() override {
        // The order matters: the sink reads from the device, and a QBuffer reads from `bytes_`, so
        // each is released before what it depends on.
        if (sink_)
            sink_->stop();
        sink_.reset();
        buffer_.reset();
        bytes_.clear();
    }

private:
    bool Start(std::unique_ptr<QIODevice> input) {
        buffer_ = std::move(input);
        sink_ = std::make_unique<QAudioSink>(device_, format_);
        QAudioSink* sink = sink_.get();
        // Played once: at the end of the buffer the sink goes idle and is stopped.
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
            if (state == QAudio::IdleState)
                sink->stop();
        });
        sink_->start(buffer_.get());
        if (sink_->error() != QAudio::NoError) {
            Stop();
            return false;
        }
        return true;
    }

    QAudioDevice device_;
    QAudioFormat format_;
    // Declared before its users, as members are destroyed in reverse order: sink, device, then
    // bytes.
    QByteArray bytes_;
    std::unique_ptr<QIODevice> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(const PcmFormat& format) {
    if (Factory())
        return Factory()(format);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtAudioOutput>(std::move(device), ToQt(format));
}

// Affects only outputs opened afterwards; existing ones keep their backend.
void SetAudioOutputFactory(AudioOutputFactory factory) { Factory() = std::move(factory); }

}  // namespace platform

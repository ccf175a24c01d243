#include "platform/widgets/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

namespace platform {
namespace {

AudioOutputFactory& Factory() {
    static AudioOutputFactory factory;
    return factory;
}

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

// A sink per sound, pulling from a buffer that holds a copy of the samples.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput(QAudioDevice device, QAudioFormat format) : device_(std::move(device)), format_(format) {}
    ~QtAudioOutput() override { Stop(); }

    bool FormatSupported() const override { return format_.isValid() && device_.isFormatSupported(format_); }

    bool Play(const std::vector<std::uint8_t>& samples) override {
        Stop();
        if (samples.empty())
            return false;
        bytes_ = QByteArray(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(samples.size()));
        buffer_ = std::make_unique<QBuffer>(&bytes_);
        buffer_->open(QIODevice::ReadOnly);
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

    bool Playing() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

    void Stop() override {
        if (sink_)
            sink_->stop();
        sink_.reset();
        buffer_.reset();
        bytes_.clear();
    }

private:
    QAudioDevice device_;
    QAudioFormat format_;
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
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

void SetAudioOutputFactory(AudioOutputFactory factory) { Factory() = std::move(factory); }

}  // namespace platform

#include "tests/video/decoded_video.h"

#include <cmath>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace video_test {

namespace {

void check(int result, const std::string& what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

struct Decoder {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    ~Decoder() { avcodec_free_context(&codec); }
    void open(AVStream* s) {
        stream = s;
        const AVCodec* decoder = avcodec_find_decoder(s->codecpar->codec_id);
        if (!decoder) throw std::runtime_error("no decoder for a stream");
        codec = avcodec_alloc_context3(decoder);
        check(avcodec_parameters_to_context(codec, s->codecpar), "stream parameters");
        // As a player does, so that the sound's first frame, cut by the encoder's delay,
        // is stamped with the time of its first sample kept.
        codec->pkt_timebase = s->time_base;
        check(avcodec_open2(codec, decoder, nullptr), "opening a decoder");
    }
};

}  // namespace

DecodedSound decode_video(const std::string& path,
                          const std::function<void(int64_t, int, int, const std::vector<uint32_t>&)>& picture) {
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, path.c_str(), nullptr, nullptr), "opening " + path);
    const std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(format, [](AVFormatContext* f) {
        avformat_close_input(&f);
    });
    check(avformat_find_stream_info(format, nullptr), "reading " + path);
    Decoder video, audio;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVMediaType type = format->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !video.codec) video.open(format->streams[i]);
        if (type == AVMEDIA_TYPE_AUDIO && !audio.codec) audio.open(format->streams[i]);
    }
    if (!video.codec || !audio.codec) throw std::runtime_error(path + " lacks a picture or a sound stream");

    DecodedSound sound;
    bool first_sound = true;
    std::vector<uint32_t> rgb;
    SwsContext* convert = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const auto take_frames = [&](Decoder& d) {
        for (;;) {
            const int result = avcodec_receive_frame(d.codec, frame);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            check(result, "decoding");
            const double seconds = double(frame->best_effort_timestamp) * av_q2d(d.stream->time_base);
            if (&d == &video) {
                const int w = frame->width, h = frame->height;
                convert = sws_getCachedContext(convert, w, h, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_0RGB32,
                                               SWS_BILINEAR | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND, nullptr, nullptr,
                                               nullptr);
                const int* coefficients = sws_getCoefficients(frame->colorspace);
                sws_setColorspaceDetails(convert, coefficients, frame->color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0,
                                         1 << 16, 1 << 16);
                rgb.resize(size_t(w) * size_t(h));
                uint8_t* target[] = {reinterpret_cast<uint8_t*>(rgb.data())};
                const int stride[] = {w * 4};
                sws_scale(convert, frame->data, frame->linesize, 0, h, target, stride);
                for (uint32_t& p : rgb) p &= 0xFFFFFF;
                picture(std::llround(seconds * 60), w, h, rgb);
            } else {
                if (first_sound) sound.first_sample = std::llround(seconds * frame->sample_rate);
                first_sound = false;
                const float* samples = reinterpret_cast<const float*>(frame->extended_data[0]);
                sound.samples.insert(sound.samples.end(), samples, samples + frame->nb_samples);
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        Decoder& d = packet->stream_index == video.stream->index ? video : audio;
        if (packet->stream_index == video.stream->index || packet->stream_index == audio.stream->index) {
            check(avcodec_send_packet(d.codec, packet), "decoding");
            take_frames(d);
        }
        av_packet_unref(packet);
    }
    for (Decoder* d : {&video, &audio}) {
        check(avcodec_send_packet(d->codec, nullptr), "decoding");
        take_frames(*d);
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(convert);
    return sound;
}

}  // namespace video_test

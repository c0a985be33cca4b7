#include "host/headless/video_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "host/headless/scaled_frame.h"

namespace headless {

namespace {

// VP9 in 4:2:0, the form every player and phone decodes (4:4:4 is a profile many
// hardware decoders refuse). Every frame pixel is a block of 4 x 4 or 4 x 5 pixels (2
// wide in the 640-column modes) that starts on an even column, so a block's colour
// samples are its own, but for the one row where a block of five starts on an odd row:
// that row shares them with the line above, and gets their mean. High constant quality
// keeps the blocks' edges sharp; the picture is sent only when it changed (in flight
// every 47 to 75 ms), which keeps the file small. libvpx's realtime deadline encodes four times as fast as its good one, for
// a file 5% larger.
constexpr const char* picture_encoder = "libvpx-vp9";
constexpr const char* picture_quality = "16";  // constant quality, 0 best to 63
constexpr const char* picture_speed = "6";     // libvpx's cpu-used for the realtime deadline
constexpr int pictures_between_keyframes = 240;
// Opus at 48 kHz, the rate the speaker renders, mono, at a rate that keeps the square
// waves' overtones.
constexpr const char* sound_encoder = "libopus";
constexpr int64_t sound_bits_per_second = 96'000;

// The colour planes of a frame in limited-range BT.709, as the stream is marked: the
// brightness of every frame pixel, and each colour difference as a mean over the two
// picture rows that share it.
struct Planes {
    std::vector<uint8_t> y, u, v;
    std::vector<uint8_t> u_rows, v_rows, u_pairs, v_pairs;

    void convert(const pc::Frame& frame) {
        const size_t pixels = frame.pixels.size();
        y.resize(pixels), u.resize(pixels), v.resize(pixels);
        // A frame holds a few colours in long runs: each run's colour is converted once.
        uint32_t last = frame.pixels.empty() ? 0 : ~frame.pixels[0];
        uint8_t last_y = 0, last_u = 0, last_v = 0;
        for (size_t i = 0; i < pixels; ++i) {
            const uint32_t rgb = frame.pixels[i];
            if (rgb != last) {
                last = rgb;
                const double r = double(rgb >> 16 & 0xFF) / 255, g = double(rgb >> 8 & 0xFF) / 255;
                const double b = double(rgb & 0xFF) / 255, luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
                last_y = uint8_t(std::lround(16 + 219 * luma));
                last_u = uint8_t(std::lround(128 + 224 * (b - luma) / 1.8556));
                last_v = uint8_t(std::lround(128 + 224 * (r - luma) / 1.5748));
            }
            y[i] = last_y, u[i] = last_u, v[i] = last_v;
        }
        pair_rows(frame, u, u_rows, u_pairs);
        pair_rows(frame, v, v_rows, v_pairs);
    }

    // The colour difference of each pair of picture rows, at the frame's width.
    static void pair_rows(const pc::Frame& frame, const std::vector<uint8_t>& lines, std::vector<uint8_t>& rows,
                          std::vector<uint8_t>& pairs) {
        const size_t w = size_t(frame.width);
        rows.resize(w * VideoFile::height);
        scale_pixels(lines.data(), frame.width, frame.height, rows.data(), frame.width, VideoFile::height, frame.width);
        pairs.resize(w * VideoFile::height / 2);
        for (size_t pair = 0; pair < VideoFile::height / 2; ++pair) {
            for (size_t x = 0; x < w; ++x) {
                pairs[pair * w + x] = uint8_t((rows[2 * pair * w + x] + rows[(2 * pair + 1) * w + x] + 1) / 2);
            }
        }
    }
};

std::string av_words(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

}  // namespace

struct VideoFile::Encoders {
    std::string path, part;
    AVFormatContext* format = nullptr;
    AVCodecContext* picture_codec = nullptr;
    AVCodecContext* sound_codec = nullptr;
    AVStream* picture_stream = nullptr;
    AVStream* sound_stream = nullptr;
    Planes planes;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    int64_t samples = 0;
    bool opened = false;
    bool finished = false;

    ~Encoders() {
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        avcodec_free_context(&sound_codec);
        avcodec_free_context(&picture_codec);
        if (format) avio_closep(&format->pb);
        avformat_free_context(format);
        std::error_code ignored;
        if (opened && !finished) std::filesystem::remove(part, ignored);
    }

    // Throws VideoError where a libav call failed.
    void check(int result, const std::string& what) const {
        if (result < 0) throw VideoError("cannot write " + path + ": " + what + ": " + av_words(result));
    }

    AVCodecContext* open_codec(const char* name, AVDictionary** options, AVStream*& stream,
                               void (*configure)(AVCodecContext*)) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (!codec) throw VideoError("cannot write " + path + ": this libavcodec has no encoder " + name);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (!context) throw VideoError("cannot write " + path + ": out of memory");
        configure(context);
        if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened_codec = avcodec_open2(context, codec, options);
        av_dict_free(options);
        if (opened_codec < 0) {
            avcodec_free_context(&context);
            check(opened_codec, std::string("opening ") + name);
        }
        stream = avformat_new_stream(format, nullptr);
        if (!stream) throw VideoError("cannot write " + path + ": out of memory");
        check(avcodec_parameters_from_context(stream->codecpar, context), "the stream's parameters");
        stream->time_base = context->time_base;
        return context;
    }

    // Writes every packet the encoder has ready.
    void drain(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            check(result, "encoding");
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(format, packet), "writing");
        }
    }
};

VideoFile::VideoFile(const std::string& path) : encoders_(std::make_unique<Encoders>()) {
    // The libraries' notes (the encoder's version, its settings) would break into the
    // progress line; their errors come as VideoError.
    av_log_set_level(AV_LOG_QUIET);
    Encoders& e = *encoders_;
    e.path = path;
    e.part = path + ".part";
    e.check(avformat_alloc_output_context2(&e.format, nullptr, "webm", e.part.c_str()), "the WebM muxer");

    AVDictionary* picture_options = nullptr;
    av_dict_set(&picture_options, "deadline", "realtime", 0);
    av_dict_set(&picture_options, "cpu-used", picture_speed, 0);
    av_dict_set(&picture_options, "crf", picture_quality, 0);
    av_dict_set(&picture_options, "b", "0", 0);
    av_dict_set(&picture_options, "row-mt", "1", 0);
    av_dict_set(&picture_options, "tile-columns", "2", 0);
    e.picture_codec = e.open_codec(picture_encoder, &picture_options, e.picture_stream, [](AVCodecContext* c) {
        c->width = width;
        c->height = height;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = {1, pictures_per_second};
        c->gop_size = pictures_between_keyframes;
        c->thread_count = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
        c->color_range = AVCOL_RANGE_MPEG;
        c->colorspace = AVCOL_SPC_BT709;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_BT709;
    });
    AVDictionary* sound_options = nullptr;
    e.sound_codec = e.open_codec(sound_encoder, &sound_options, e.sound_stream, [](AVCodecContext* c) {
        c->sample_fmt = AV_SAMPLE_FMT_FLT;
        c->sample_rate = sample_rate;
        av_channel_layout_default(&c->ch_layout, 1);
        c->bit_rate = sound_bits_per_second;
        c->time_base = {1, sample_rate};
    });

    e.picture = av_frame_alloc();
    e.sound = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.picture || !e.sound || !e.packet) throw VideoError("cannot write " + path + ": out of memory");
    e.picture->format = AV_PIX_FMT_YUV420P;
    e.picture->width = width;
    e.picture->height = height;
    e.check(av_frame_get_buffer(e.picture, 0), "a picture's memory");
    e.sound->format = AV_SAMPLE_FMT_FLT;
    e.sound->sample_rate = sample_rate;
    e.sound->nb_samples = e.sound_codec->frame_size;
    e.check(av_channel_layout_copy(&e.sound->ch_layout, &e.sound_codec->ch_layout), "the sound's channels");
    e.check(av_frame_get_buffer(e.sound, 0), "the sound's memory");

    e.check(avio_open(&e.format->pb, e.part.c_str(), AVIO_FLAG_WRITE), "opening " + e.part);
    e.opened = true;
    e.check(avformat_write_header(e.format, nullptr), "the file's header");
}

VideoFile::~VideoFile() = default;

size_t VideoFile::sound_frame() const { return size_t(encoders_->sound_codec->frame_size); }

void VideoFile::add_picture(const pc::Frame& frame, int64_t number) {
    Encoders& e = *encoders_;
    e.check(av_frame_make_writable(e.picture), "a picture's memory");
    Planes& p = e.planes;
    p.convert(frame);
    scale_pixels(p.y.data(), frame.width, frame.height, e.picture->data[0], width, height, e.picture->linesize[0]);
    scale_pixels(p.u_pairs.data(), frame.width, height / 2, e.picture->data[1], width / 2, height / 2,
                 e.picture->linesize[1]);
    scale_pixels(p.v_pairs.data(), frame.width, height / 2, e.picture->data[2], width / 2, height / 2,
                 e.picture->linesize[2]);
    e.picture->pts = number;
    e.check(avcodec_send_frame(e.picture_codec, e.picture), "encoding a picture");
    e.drain(e.picture_codec, e.picture_stream);
}

void VideoFile::add_sound(const float* samples) {
    Encoders& e = *encoders_;
    e.check(av_frame_make_writable(e.sound), "the sound's memory");
    std::memcpy(e.sound->data[0], samples, sound_frame() * sizeof(float));
    e.sound->pts = e.samples;
    e.samples += e.sound->nb_samples;
    e.check(avcodec_send_frame(e.sound_codec, e.sound), "encoding the sound");
    e.drain(e.sound_codec, e.sound_stream);
}

void VideoFile::finish() {
    Encoders& e = *encoders_;
    e.check(avcodec_send_frame(e.picture_codec, nullptr), "encoding a picture");
    e.drain(e.picture_codec, e.picture_stream);
    e.check(avcodec_send_frame(e.sound_codec, nullptr), "encoding the sound");
    e.drain(e.sound_codec, e.sound_stream);
    e.check(av_write_trailer(e.format), "the file's end");
    e.check(avio_closep(&e.format->pb), "closing " + e.part);
    std::error_code error;
    std::filesystem::rename(e.part, e.path, error);
    if (error) throw VideoError("cannot write " + e.path + ": " + error.message());
    e.finished = true;
}

}  // namespace headless

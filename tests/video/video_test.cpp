#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/journal_run.h"
#include "host/headless/scaled_frame.h"
#include "host/headless/script_keys.h"
#include "host/headless/video_file.h"
#include "host/headless/video_recording.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_sound.h"
#include "pc/host_contract.h"
#include "tests/game/screen_text.h"
#include "tests/support/data_directory.h"
#include "tests/video/decoded_video.h"

namespace {

namespace fs = std::filesystem;

// A word for the shell, whatever it holds (the build's folder may hold a space or an
// apostrophe).
std::string shell_word(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

using pc::Nanoseconds;

// The entry form answered, then a little flight: the plane and the scenery move 20
// times a second and the engine drones.
const std::vector<std::string> flight_keys{"a@7", "n@7.2", "n@7.4", "a@7.6", "ENTER@7.8", "1@8", "ENTER@8.2",
                                           "n@8.4", "ENTER@8.6", "ENTER@16.5"};
constexpr Nanoseconds run_length = 18'500'000'000;

// A journal of a run of the program with these keys, as the headless host writes one (a
// kept flight).
std::string journal_of(const pc::ProgramImage& program, const std::vector<std::string>& keys, Nanoseconds length) {
    headless::HeadlessHost host(game_test::game_config());
    host.start_journal({&program});
    headless::script_keys(host, keys);
    host.stop_after(length, 0);
    pc::run_program(program);
    host.end_journal();
    return host.journal();
}

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The journal replayed on the headless host, without a video: the frame at every
// sixtieth of a second (n * 10^9 / 60 ns, rounded down), kept once for each stretch it
// lasts, the port record and the virtual time at the end.
struct Reference {
    std::vector<pc::Frame> frames;
    std::vector<size_t> frame_at;  // for each sixtieth of a second
    std::vector<pc::PortWrite> writes;
    Nanoseconds length = 0;
};

Reference replay_run(const std::string& journal_path) {
    const host_shared::JournalReading reading = headless::read_playable_journal(journal_path, test_support::data_directory());
    if (!reading.journal) throw std::runtime_error(reading.message);
    Reference r;
    headless::HeadlessHost host(headless::journal_config(reading.journal->start, test_support::data_directory()));
    std::function<void()> sample = [&] {
        pc::Frame frame = pc::render_display();
        if (r.frames.empty() || frame.pixels != r.frames.back().pixels || frame.width != r.frames.back().width) {
            r.frames.push_back(std::move(frame));
        }
        r.frame_at.push_back(r.frames.size() - 1);
        host.at_time(Nanoseconds(r.frame_at.size()) * 1'000'000'000 / 60, sample);
    };
    host.at_time(0, sample);
    headless::run_journal(host, *reading.journal);
    r.writes = host.port_writes();
    r.length = pc::virtual_now();
    return r;
}

// The tool run in the data file's directory; what it said on standard error, and its
// exit status.
struct ToolRun {
    int status;
    std::string said;
};

std::string temporary(const std::string& name) {
    return (fs::temp_directory_path() / ("sunny_jet_video_" + std::to_string(::getpid()) + "_" + name)).string();
}

ToolRun run_tool(const std::string& arguments, const std::string& directory = test_support::data_directory()) {
    const std::string errors = temporary("errors.txt");
    const int status = std::system(("cd " + shell_word(directory) + " && " + shell_word(SUNNY_JET_VIDEO) + " " + arguments + " 2>" +
                                   shell_word(errors)).c_str());
    ToolRun run{status, read_file(errors)};
    fs::remove(errors);
    return run;
}

bool exited_with(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The picture row at the middle of a scan line's band: the five lines of every 24 rows
// take 5, 5, 5, 5 and 4 rows.
int middle_row(int line) {
    constexpr int first_rows[] = {0, 5, 10, 15, 20, 24};
    const int in_group = line % 5;
    return line / 5 * 24 + (first_rows[in_group] + first_rows[in_group + 1]) / 2;
}

// How far the middles of the picture's blocks are from the frame's pixels: the largest
// difference of a colour channel, and the mean over every channel of every pixel.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference difference(const pc::Frame& frame, const std::vector<uint32_t>& picture) {
    const int columns = headless::VideoFile::width / frame.width;
    Difference d;
    int64_t sum = 0;
    for (int line = 0; line < frame.height; ++line) {
        const uint32_t* row = picture.data() + size_t(middle_row(line)) * headless::VideoFile::width;
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t want = frame.pixels[size_t(line) * size_t(frame.width) + size_t(x)];
            const uint32_t got = row[x * columns + columns / 2];
            for (int shift : {0, 8, 16}) {
                const int channel = std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF));
                d.largest = std::max(d.largest, channel);
                sum += channel;
            }
        }
    }
    d.mean = double(sum) / (3.0 * double(frame.pixels.size()));
    return d;
}

// The codec's error at the middle of a block, where its colour is the block's own: under
// half the least step between two CGA colours (55h in one channel at least), and small
// on the whole picture, as it is where the colours are converted as the stream is marked.
constexpr int colour_tolerance = 40;
constexpr double mean_tolerance = 2.0;

// A journal rendered by the tool, and the same journal replayed headless.
struct JournalVideo {
    Reference reference;
    std::string journal, video;
};

// A journal of a flight on its own, and one of the intro ended by Esc and then the game,
// as the launcher runs them (written by the tests' game_journal).
struct JournalCase {
    const char* name;
    std::string (*write)(const std::string& path);
};

const JournalCase journal_cases[] = {
    {"flight",
     [](const std::string& path) {
         write_file(path, journal_of(game::game_program(), flight_keys, run_length));
         return path;
     }},
    {"intro_then_game",
     [](const std::string& path) {
         if (std::system((shell_word(GAME_JOURNAL) + " " + shell_word(path) + " 55 --with-intro").c_str()) != 0) return std::string();
         return path;
     }},
};

void PrintTo(const JournalCase& c, std::ostream* os) { *os << c.name; }

class VideoOfAJournal : public testing::TestWithParam<JournalCase> {
protected:
    void SetUp() override {
        auto& made = videos_[GetParam().name];
        if (!made) {
            made = std::make_unique<JournalVideo>();
            made->journal = GetParam().write(temporary(std::string(GetParam().name) + ".journal"));
            ASSERT_FALSE(made->journal.empty()) << "no journal written";
            made->reference = replay_run(made->journal);
            made->video = temporary(std::string(GetParam().name) + ".webm");
            const ToolRun run = run_tool(made->journal + " " + made->video);
            ASSERT_TRUE(exited_with(run.status, 0)) << run.said;
        }
        reference_ = &made->reference;
        path_ = &made->video;
    }
    static void TearDownTestSuite() {
        for (const auto& [name, made] : videos_) {
            fs::remove(made->video);
            fs::remove(made->journal);
        }
        videos_.clear();
    }
    const Reference* reference_ = nullptr;
    const std::string* path_ = nullptr;
    static std::map<std::string, std::unique_ptr<JournalVideo>> videos_;
};
std::map<std::string, std::unique_ptr<JournalVideo>> VideoOfAJournal::videos_;

// Every sixtieth of a second shows the replay's frame of that moment: a picture
// late or early by one, or of the wrong moment, differs there in whole blocks.
TEST_P(VideoOfAJournal, shows_the_frame_of_every_sixtieth_of_a_second) {
    const Reference& r = *reference_;
    std::vector<int64_t> numbers;
    std::vector<uint32_t> shown;
    Difference worst;
    std::vector<std::string> faults;
    // Checks the picture shown from the last number up to `until`.
    const auto check_shown = [&](int64_t until) {
        if (numbers.empty()) return;
        size_t last_compared = ~size_t{0};
        Difference d;
        for (int64_t n = numbers.back(); n < until && n < int64_t(r.frame_at.size()); ++n) {
            const size_t frame = r.frame_at[size_t(n)];
            if (frame != last_compared) d = difference(r.frames[frame], shown);
            last_compared = frame;
            worst.largest = std::max(worst.largest, d.largest);
            worst.mean = std::max(worst.mean, d.mean);
            if ((d.largest > colour_tolerance || d.mean > mean_tolerance) && faults.size() < 5) {
                faults.push_back("at " + std::to_string(n) + "/60 s the picture from " + std::to_string(numbers.back()) +
                                 "/60 s is off by " + std::to_string(d.largest) + ", on the mean " + std::to_string(d.mean));
            }
        }
    };
    video_test::decode_video(*path_, [&](int64_t number, int width, int height, const std::vector<uint32_t>& rgb) {
        ASSERT_EQ(width, headless::VideoFile::width);
        ASSERT_EQ(height, headless::VideoFile::height);
        check_shown(number);
        numbers.push_back(number);
        shown = rgb;
    });
    check_shown(int64_t(r.frame_at.size()));
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_GE(numbers.back() + 1, int64_t(r.frame_at.size()) - 1) << "the video ends before the run";
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    // A picture that changes in flight, so that a shifted one would show.
    EXPECT_GT(r.frames.size(), 20u);
    std::printf("colour difference at a block's middle: at most %d, on a picture's mean at most %.2f; %zu pictures\n",
                worst.largest, worst.mean, numbers.size());
}

// The sound is the replay's port record through the speaker's renderer, as the hosts
// play it at the first volume, in step with the pictures.
TEST_P(VideoOfAJournal, sounds_as_the_speaker_renders_the_port_record) {
    const video_test::DecodedSound decoded = video_test::decode_video(*path_, [](int64_t, int, int, const std::vector<uint32_t>&) {});
    const size_t length = size_t(double(reference_->length) * speaker::SpeakerSound::sample_rate / 1e9);
    std::vector<float> want = speaker::render_port_writes(reference_->writes, length);
    const double gain = speaker::MasterVolume().gain();
    for (float& s : want) s = float(s * gain);
    std::vector<float> got(length, 0.0f);
    for (size_t i = 0; i < decoded.samples.size(); ++i) {
        const int64_t at = decoded.first_sample + int64_t(i);
        if (at >= 0 && at < int64_t(length)) got[size_t(at)] = decoded.samples[i];
    }
    ASSERT_GE(decoded.first_sample + int64_t(decoded.samples.size()), int64_t(length)) << "the sound ends early";
    // The offset of the decoded sound that matches the rendering best.
    const auto correlation = [&](int lag) {
        double sum = 0;
        for (size_t i = 1000; i + 1000 < length; ++i) sum += double(want[i]) * got[size_t(int64_t(i) + lag)];
        return sum;
    };
    int best_lag = 0;
    for (int lag = -480; lag <= 480; ++lag) {
        if (correlation(lag) > correlation(best_lag)) best_lag = lag;
    }
    EXPECT_EQ(best_lag, 0) << "the sound is off by " << best_lag << " samples";
    double signal = 0, error = 0;
    for (size_t i = 0; i < length; ++i) {
        signal += double(want[i]) * want[i];
        error += double(want[i] - got[i]) * (want[i] - got[i]);
    }
    ASSERT_GT(signal, 0);
    const double error_db = 10 * std::log10(error / signal);
    std::printf("the decoded sound from sample %lld: its error: %.1f dB under the rendering\n", static_cast<long long>(decoded.first_sample), -error_db);
    EXPECT_LT(error_db, -30.0);
}

INSTANTIATE_TEST_SUITE_P(Journals, VideoOfAJournal, testing::ValuesIn(journal_cases),
                         [](const testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A place that cannot be written is refused before the machine runs.
TEST(VideoFile, a_place_that_cannot_be_written_is_refused_before_the_run) {
    const std::string path = temporary("missing") + "/flight.webm";
    headless::HeadlessHost host(game_test::game_config());
    bool ran = false;
    try {
        headless::record_video(host, [&] { ran = true; return 0; }, {.path = path});
        FAIL() << "no refusal";
    } catch (const headless::VideoError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write " + path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ran);
}

// What the tool refuses, with its message and exit code, writing no video: a bad command
// line, a journal that cannot be read, is damaged or foreign, or was made with another
// data file, and a place that cannot be written.
TEST(VideoTool, refuses_a_bad_command_line_journal_or_place_with_a_message_and_writes_nothing) {
    struct Case {
        std::string arguments;
        int exit_code;
        std::string message;
        std::string directory = test_support::data_directory();
    };
    const std::string path = temporary("tool.webm");
    const std::string missing = temporary("missing") + "/flight.webm";
    const std::string good = temporary("good.journal"), damaged = temporary("damaged.journal"), foreign = temporary("foreign.journal");
    const std::string journal = journal_of(game::game_program(), {"a@1", "ENTER@2"}, 3'000'000'000);
    write_file(good, journal);
    std::string flipped = journal;
    flipped[flipped.size() / 2] ^= 0x20;
    write_file(damaged, flipped);
    write_file(foreign, "RIFF\x24\0\0\0WAVEfmt a sound, not a flight");
    // The same data file with one byte changed, in a directory of its own.
    const std::string other_data = temporary("other_data");
    fs::create_directories(other_data);
    std::string data = read_file(SUNNY_JET_DATA_FILE);
    data[data.size() / 3] ^= 1;
    write_file(other_data + "/" + fs::path(SUNNY_JET_DATA_FILE).filename().string(), data);
    const Case cases[] = {
        {"", 2, "a journal and a video file are needed"},
        {good, 2, "a journal and a video file are needed"},
        {good + " " + path + " more", 2, "a journal and a video file are needed"},
        {temporary("none.journal") + " " + path, 1, "The journal " + temporary("none.journal") + " cannot be read."},
        {foreign + " " + path, 1, "This is no Sunny Jet journal."},
        {damaged + " " + path, 1, "The journal is damaged"},
        {good + " " + path, 1, "another data file", other_data},
        {good + " " + missing, 1, "cannot write " + missing + ": opening " + missing + ".part: No such file or directory"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments, c.directory);
        EXPECT_TRUE(exited_with(run.status, c.exit_code)) << c.arguments << ": " << run.status;
        EXPECT_NE(run.said.find("sunny_jet_video: "), std::string::npos) << c.arguments << ": " << run.said;
        EXPECT_NE(run.said.find(c.message), std::string::npos) << c.arguments << ": " << run.said;
        EXPECT_FALSE(fs::exists(path)) << c.arguments;
        EXPECT_FALSE(fs::exists(path + ".part")) << c.arguments;
    }
    EXPECT_EQ(read_file(good), journal) << "the journal is kept as it was";
    for (const std::string& file : {good, damaged, foreign}) fs::remove(file);
    fs::remove_all(other_data);
}

// A run that fails once the file is open leaves a video already at the path as it was,
// and nothing beside it.
TEST(VideoFile, a_failed_run_leaves_the_file_at_the_path_as_it_was) {
    const std::string path = temporary("kept.webm");
    { std::ofstream(path) << "a video kept"; }
    headless::HeadlessHost host(game_test::game_config());
    EXPECT_THROW(headless::record_video(host, []() -> int { throw std::runtime_error("the run failed"); }, {.path = path}),
                 std::runtime_error);
    std::ifstream file(path);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "a video kept");
    EXPECT_FALSE(fs::exists(path + ".part"));
    fs::remove(path);
}

// Enlarging by nearest neighbour: the rows or columns each source pixel gets, for whole
// factors and for the 4.8 rows of a scan line.
TEST(ScalePixels, gives_each_source_pixel_its_band_in_a_fixed_pattern) {
    struct Case {
        int source, target;
        std::vector<int> bands;  // the first source pixels' bands, repeating
    };
    const Case cases[] = {
        {200, 960, {5, 5, 5, 5, 4}},
        {320, 1280, {4}},
        {640, 1280, {2}},
        {200, 600, {3}},
    };
    for (const Case& c : cases) {
        std::vector<int> source(size_t(c.source));
        for (int i = 0; i < c.source; ++i) source[size_t(i)] = i;
        std::vector<int> column(size_t(c.target), -1);
        headless::scale_pixels(source.data(), 1, c.source, column.data(), 1, c.target, 1);
        std::vector<int> bands(size_t(c.source), 0);
        for (int y = 0; y < c.target; ++y) {
            ASSERT_TRUE(column[size_t(y)] >= 0 && column[size_t(y)] < c.source);
            if (y > 0) {
                ASSERT_GE(column[size_t(y)], column[size_t(y) - 1]) << "row " << y;
            }
            ++bands[size_t(column[size_t(y)])];
        }
        for (int i = 0; i < c.source; ++i) {
            EXPECT_EQ(bands[size_t(i)], c.bands[size_t(i) % c.bands.size()]) << c.source << " to " << c.target << ", pixel " << i;
        }
    }
}

}  // namespace

namespace {

// How far the video has come is shown where standard error is a terminal (here a
// pseudo-terminal of util-linux's script), and nowhere else.
TEST(VideoTool, shows_progress_only_on_a_terminal) {
    const std::string path = temporary("progress.webm");
    const std::string journal = temporary("progress.journal");
    write_file(journal, journal_of(intro::intro_program(), {}, 1'000'000'000));
    const std::string said = temporary("said.txt");
    const std::string run = "cd " + shell_word(test_support::data_directory()) + " && " + shell_word(SUNNY_JET_VIDEO) + " " +
                            shell_word(journal) + " " + shell_word(path);
    ASSERT_EQ(std::system((run + " 2>" + shell_word(said)).c_str()), 0);
    EXPECT_EQ(read_file(said), "");
    ASSERT_EQ(std::system(("script -qec " + shell_word(run) + " /dev/null >" + shell_word(said)).c_str()), 0);
    EXPECT_NE(read_file(said).find("1.0 of 1.0 s of video"), std::string::npos) << read_file(said);
    fs::remove(path);
    fs::remove(said);
    fs::remove(journal);
}

}  // namespace

// Renders a journal (a kept flight) to a video file (WebM: VP9 at 1280 x 960, Opus), many
// times faster than real time:
//   sunny_jet_video JOURNAL OUT.webm
// The journal is replayed on the headless host from its own start, its programs in its
// order, up to its end. The data file is read from the current directory. On a terminal,
// standard error shows how far the video has come.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/journal_run.h"
#include "host/headless/video_file.h"
#include "host/headless/video_recording.h"

namespace {

constexpr const char* usage = "usage: sunny_jet_video JOURNAL OUT.webm\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::printf("%sRenders a journal of a flight, replayed from its start to its end, to a WebM video (VP9\n"
                    "1280 x 960, Opus). Reads KPX_AIRD.DB from the current directory. Exit codes: 0 written,\n"
                    "1 the journal was refused or the video could not be written, 2 a bad command line.\n",
                    usage);
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "sunny_jet_video: a journal and a video file are needed\n%s", usage);
        return 2;
    }
    // The journal is read whole before the video file is opened: a refused one writes nothing.
    const host_shared::JournalReading reading = headless::read_playable_journal(args[0], ".");
    if (!reading.message.empty()) std::fprintf(stderr, "sunny_jet_video: %s: %s\n", args[0].c_str(), reading.message.c_str());
    if (!reading.journal) return 1;
    const host_shared::Journal& journal = *reading.journal;
    headless::HeadlessHost host(headless::journal_config(journal.start, "."));
    try {
        headless::record_video(host, [&] { return headless::run_journal(host, journal); },
                               {.path = args[1], .show_progress = isatty(STDERR_FILENO) == 1, .expected_length = journal.end()});
    } catch (const headless::VideoError& e) {
        std::fprintf(stderr, "sunny_jet_video: %s\n", e.what());
        return 1;
    }
    return 0;
}

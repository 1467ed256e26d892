/*
 * Takes the arena subcommand from its options to a printed result. Check has to run between
 * parsing and Run, because the numbers arrive as text and Check turns them into the fields Run
 * reads. Run loads the content, then plays one duel in a SceneEngine or hands a series to
 * RunSeries, which forks workers when the series is large enough and adds up the summaries from
 * their pipes. A fault in a worker crosses the process border as text, is thrown again in the
 * parent and ends as a message and exit code 1.
 */
#include "Arena.h"

#include "CommandLine.h"

#include "Game.h"
#include "data/Enums.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/platform/Presentation.h"
#include "stages/ArenaDuel.h"
#include "stages/ColosseumDuel.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace qorn {

ArenaCommand::ArenaCommand(CLI::App& app) {
    arena_ = app.add_subcommand("arena", "Run the test arena's duel (in the window, or with --headless "
                                         "to its end, printing the result)");
    // The number options are bound to strings, so the parser accepts what is typed and Check words
    // the errors. The weapon and player names are checked by the parser itself.
    arena_->add_option("--seed", seedText_, "Seed of the duel's draws (a series adds the duel's number)")
        ->type_name("N");
    arena_->add_option("--weapon", weapon_, "The player's weapon kind: Sword, OnehandSword, Axe, Polearm")
        ->check(CLI::IsMember({"Sword", "OnehandSword", "Axe", "Polearm"}));
    arena_->add_option("--monster", monsterText_, "Monster id (default: the first; a series runs every one)")
        ->type_name("ID");
    arena_->add_option("--duels", duelsText_, "With --headless: run N duels and print their summary")
        ->type_name("N");
    arena_->add_option("--player", player_, "The scripted player: idle or fighter (default: fighter)")
        ->check(CLI::IsMember({"idle", "fighter"}));
}

// Converts in the order seed, monster, duels and stops at the first error. Empty text counts as
// not given and leaves the field's default, so a seed stays 1 and a monster 0.
std::optional<std::string> ArenaCommand::Check(bool headless, bool framesGiven) {
    if (!seedText_.empty()) {
        if (auto error = ReadWholeNumber<std::uint64_t>("--seed", seedText_, 0,
                                                        std::numeric_limits<std::uint64_t>::max(), seed_))
            return error;
    }
    if (!monsterText_.empty()) {
        if (auto error =
                ReadWholeNumber<int>("--monster", monsterText_, 0, std::numeric_limits<int>::max(), monster_))
            return error;
    }
    // The least value is 1, which keeps duels_ == 0 free to mean a single duel in Run.
    if (!duelsText_.empty()) {
        if (auto error =
                ReadWholeNumber<int>("--duels", duelsText_, 1, std::numeric_limits<int>::max(), duels_))
            return error;
        if (!headless)
            return std::string("--duels needs --headless: the window shows one duel");
    }
    if (headless && framesGiven)
        return std::string("--frames is for the window: a headless duel runs to its end");
    return std::nullopt;
}

bool ArenaCommand::Parsed() const {
    return arena_->parsed();
}

namespace {

// The test arena's scene on the null backends, its engine made when the first duel needs it.
class SceneEngine {
public:
    // Stores the root and nothing more. A worker whose duels never ask for the scene never builds
    // an engine.
    explicit SceneEngine(std::filesystem::path root)
        : root_(std::move(root)) {}
    // The destructor shuts the engine down, so exactly one object may hold it.
    SceneEngine(const SceneEngine&) = delete;
    SceneEngine& operator=(const SceneEngine&) = delete;
    ~SceneEngine() {
        if (engine_)
            engine_->Shutdown();
    }

    ArenaDuelResult Run(const ArenaDuelOptions& options) {
        // The engine is built on the first call and kept, so later duels of the same part run on
        // it without another set-up.
        if (!engine_) {
            engine_.emplace(root_);
            engine::AttachPresentation(*engine_);
            RegisterGameComponents();
        }
        return ColosseumDuel(*engine_, options).Run();
    }

private:
    std::filesystem::path root_;
    std::optional<engine::Engine> engine_;
};

// One worker's part of a series: duels first, first + stride, ... on the simulation, with the scene
// for the few it cannot stand in for.
ArenaSummary RunPart(const std::filesystem::path& root, const ArenaDuelOptions& options, int count, int first,
                     int stride) {
    // The scene lives for the whole part. Both lambdas below hold references to locals of this
    // function, so they must not be kept after RunDuels returns.
    SceneEngine scene(root);
    const DuelRunner runScene = [&scene](const ArenaDuelOptions& duelOptions) {
        return scene.Run(duelOptions);
    };
    // RunDuels gets this wrapper rather than runScene itself: SceneDuelOnTheSimulation receives
    // the options together with runScene as its way to the real scene.
    return RunDuels(options, count, first, stride, [&runScene](const ArenaDuelOptions& duelOptions) {
        return SceneDuelOnTheSimulation(duelOptions, runScene);
    });
}

// Reads all a worker wrote; the pipe closes when it exits.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is tried again. End of file or another error ends the loop, and the
        // caller gets what arrived so far and has to judge whether it is complete.
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

constexpr int kDuelsPerWorker = 64;

// A series spread over worker processes, one a core: each has its own engine and battle state from the
// fork on (nothing is shared to lock), runs every stride-th duel and reports its part's summary through
// a pipe; the parts add up to the summary one process gives. Small series stay in this process.
ArenaSummary RunSeries(const std::filesystem::path& root, const ArenaDuelOptions& options, int count) {
    // hardware_concurrency may answer 0 when the number is unknown, so at least one core is
    // assumed.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Rounds up to one worker per 64 duels, capped by the cores: 64 duels give 127 / 64 = 1
    // worker, 65 give 128 / 64 = 2, and 200 give 263 / 64 = 4.
    const int workers = std::min(cores, (count + kDuelsPerWorker - 1) / kDuelsPerWorker);
    if (workers <= 1)
        return RunPart(root, options, count, 0, 1);
    std::fflush(nullptr); // nothing buffered is written twice
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> started;
    // Keeps the first fault met. A failed pipe or fork ends the starting loop, but the workers
    // already running are still read and waited for below.
    std::string fault;
    // The index is also the worker's first duel and the worker count is the stride: with 4
    // workers, worker 1 runs duels 1, 5, 9 and so on, so no duel is run twice or left out.
    for (int first = 0; first < workers; ++first) {
        int fds[2];
        if (::pipe(fds) != 0) {
            fault = std::string("no pipe for a worker: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            fault = std::string("no worker process: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherited the read ends of the workers started before it. They belong to
            // the parent, which alone should hold them open.
            for (const Worker& sibling : started)
                ::close(sibling.fd);
            std::string report;
            int code = 0;
            try {
                const ArenaSummary s = RunPart(root, options, count, first, workers);
                // Room for the longest line: six ints of up to 11 characters, a 64-bit long of up
                // to 20, six spaces, the newline and the terminator make 94. The field order must
                // match the sscanf in the parent.
                char line[160];
                std::snprintf(line, sizeof line, "%d %d %d %d %d %d %ld\n", s.duels, s.finished, s.stuck,
                              s.red, s.blue, s.none, s.frames);
                report = line;
            } catch (const std::exception& e) {
                // A leading '!' marks a fault, since a summary starts with a number. Catching here
                // also keeps the exception from unwinding into the parent's code inside the child.
                report = std::string("!") + e.what();
                code = 1;
            }
            const char* at = report.data();
            std::size_t left = report.size();
            // A write may take just part of the text, so the loop moves on by what was taken. On
            // an error other than an interruption the child gives up, and the parent finds the
            // report incomplete.
            while (left > 0) {
                const ssize_t n = ::write(fds[1], at, left);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                at += n;
                left -= static_cast<std::size_t>(n);
            }
            // The worker's state goes with its process: no destructors, no flushing of the parent's buffers.
            ::_exit(code);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now, before the next fork. Otherwise it,
        // and the copies later children inherit, would keep the pipe open and ReadAll would not
        // see its end when this worker exits.
        started.push_back({pid, fds[0]});
    }
    ArenaSummary total;
    for (const Worker& worker : started) {
        // The pipe is emptied before waitpid: a worker blocked on a full pipe could not exit, and
        // both sides would wait for each other.
        const std::string report = ReadAll(worker.fd);
        ::close(worker.fd);
        int wstatus = 0;
        while (::waitpid(worker.pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        ArenaSummary part;
        if (!report.empty() && report.front() == '!') {
            if (fault.empty())
                fault = report.substr(1);
        } else if (std::sscanf(report.c_str(), "%d %d %d %d %d %d %ld", &part.duels, &part.finished,
                               &part.stuck, &part.red, &part.blue, &part.none, &part.frames) == 7 &&
                   WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) {
            // A part counts when all seven numbers were read and the worker exited with 0. A
            // truncated report or a crash after writing is a fault instead.
            total += part;
        } else if (fault.empty()) {
            fault = WIFSIGNALED(wstatus)
                        ? "a worker of the series was stopped by signal " + std::to_string(WTERMSIG(wstatus))
                        : std::string("a worker of the series ended without its summary");
        }
    }
    // Thrown after the started workers are reaped, so none is left behind. The sum of the good
    // parts is dropped, because it would pass for the whole series.
    if (!fault.empty())
        throw std::runtime_error(fault);
    return total;
}

} // namespace

// Answers 2 for a run without --headless, 1 when the content or a duel fails, and 0 when the
// result was printed.
int ArenaCommand::Run(const std::string& dataDir, bool headless) const {
    if (!headless) {
        std::fprintf(stderr, "qorn arena: only --headless runs are built; add --headless\n");
        return 2;
    }
    const std::filesystem::path root =
        dataDir.empty() ? engine::DefaultContentRoot() : std::filesystem::path(dataDir);
    std::string error;
    if (!LoadArenaContent(root, error)) {
        std::fprintf(stderr, "qorn arena: %s\n", error.c_str());
        return 1;
    }
    // The keys repeat the names the constructor lets through. A kind added there but not here
    // would make at() throw.
    static const std::map<std::string, WeaponType> kWeapons = {{"Sword", WeaponType::Sword},
                                                               {"OnehandSword", WeaponType::OnehandSword},
                                                               {"Axe", WeaponType::Axe},
                                                               {"Polearm", WeaponType::Polearm}};
    ArenaDuelOptions options;
    options.seed = seed_;
    options.monsterId = monster_;
    options.player = player_ == "fighter" ? ArenaPlayer::Fighter : ArenaPlayer::Idle;
    int status = 0;
    try {
        // Without --weapon a series passes WeaponType::None, while a single duel takes the Sword.
        if (duels_ > 0) {
            options.weaponType = weapon_.empty() ? WeaponType::None : kWeapons.at(weapon_);
            std::printf("%s\n", FormatSummary(RunSeries(root, options, duels_)).c_str());
        } else {
            options.weaponType = weapon_.empty() ? WeaponType::Sword : kWeapons.at(weapon_);
            // The duel runs the test arena's scene on the null backends.
            SceneEngine scene(root);
            std::printf("%s\n", FormatDuel(scene.Run(options)).c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorn arena: %s\n", e.what());
        status = 1;
    }
    return status;
}

} // namespace qorn

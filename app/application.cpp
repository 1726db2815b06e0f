#include "app/application.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/bot.h"
#include "app/folders.h"
#include "app/frame_limiter.h"
#include "app/scenes/build_list.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/content.h"
#include "app/scenes/game_scene.h"
#include "app/window_icon.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_source.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/haptics_gamepad.h"
#include "engine/platform/log.h"
#include "engine/platform/paths.h"
#include "engine/render/gl/window.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"
#include "game/flow/pause_control.h"
#include "game/flow/play_record.h"
#include "game/flow/transition_events.h"
#include "game/levels/level_settings.h"
#include "game/spawning/enemy_spawner.h"
#include "game/stats/player_stats.h"
#include "toolkit/save/atomic_file.h"
#include "toolkit/save/data_folder_lock.h"
#include "toolkit/save/save_files.h"
#include "toolkit/save/save_writer.h"

namespace App {
// The parts of a session's state (named, since the session's state is visible to the linker).
namespace SessionParts {

constexpr double kLongestFrame = 0.1;

// What a run did, counted from the game's own events.
struct Counters {
    std::int64_t frames = 0;
    int bought = 0;
    int merged = 0;
    int kills = 0;
    int pickups = 0;
    int combos = 0;
    /// Fights won (levels cleared) and lost in this run.
    int cleared = 0;
    int lost = 0;
    /// The stats are loaded only by the game scene; before it they hold nothing worth saving.
    bool gameLoaded = false;
};

// Every fight's end, counted and said in one line (with --verbose) that bench/pilot_curve.py
// reads: the loop, the level, won or lost, and the seconds of play since the arena opened.
class FightWatch {
public:
    void Watch(GameScene& game, Counters& counters, const Engine::World& world) {
        game.cycle.onShootingStart.AddPersistentListener(
            [this, &world, stats = game.spawner.stats] {
                fighting_ = true;
                begun_ = world.Time().Elapsed();
                energy_ = stats->value;
            });
        game.spawner.onLevelCleared.AddPersistentListener(
            [this, &counters, &world] { End(counters.cleared, "won", world); });
        game.spawner.stats->onEmpty.AddPersistentListener(
            [this, &counters, &world] { End(counters.lost, "lost", world); });
        levels_ = game.spawner.levelSettings;
    }

private:
    // The energy can run out once the level is won, or again while the arena closes: a fight
    // ends once.
    void End(int& count, const char* outcome, const Engine::World& world) {
        if (!std::exchange(fighting_, false))
            return;
        ++count;
        const Game::PlayRecord* record = Game::PlayRecord::Instance.TryGet();
        Engine::Log::Info("fight: loop " + std::to_string(record != nullptr ? record->loop : 1) +
                          " level " + std::to_string(levels_ != nullptr ? levels_->level + 1 : 0) +
                          " " + outcome + " after " +
                          std::to_string(world.Time().Elapsed() - begun_) + " s with energy " +
                          std::to_string(energy_));
    }

    bool fighting_ = false;
    float begun_ = 0.0f;
    std::int32_t energy_ = 0;
    const Game::LevelSettings* levels_ = nullptr;
};

// Frame times from the wall clock (capped, so a stall is not one huge step) or a fixed step.
class Clock {
public:
    explicit Clock(std::optional<double> fixed) : fixed_(fixed) {}
    /// The next frame's time ignores what passed before now.
    void Restart() { last_ = std::chrono::steady_clock::now(); }
    float NextFrame() {
        if (fixed_)
            return static_cast<float>(*fixed_);
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return static_cast<float>(std::min(seconds, kLongestFrame));
    }

private:
    std::optional<double> fixed_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Every frame's wall time with the phase it showed, kept for --frame-times (bench/frame_times.py
// reads the file) and written when the run ends.
class FrameTimes {
public:
    void Add(double milliseconds, const Game::TransitionEvents* cycle,
             const Game::EnemySpawner* spawner) {
        frames_.push_back({static_cast<float>(milliseconds), Phase(cycle),
                           spawner != nullptr ? spawner->enemyCount : 0});
    }
    /// One line a frame: its milliseconds, the phase and the enemies out.
    void Write(const std::filesystem::path& file) const {
        std::ofstream out(file);
        for (const Frame& frame : frames_)
            out << frame.milliseconds << ' ' << frame.phase << ' ' << frame.enemies << '\n';
        if (!out.flush())
            Engine::Log::Warning("--frame-times: " + file.string() + " could not be written");
    }

private:
    struct Frame {
        float milliseconds;
        const char* phase;
        int enemies;
    };
    // "start" before the game scene (the consent dialog), "merge" and "arena" while a phase is
    // played, "transition" while the cameras move between them.
    static const char* Phase(const Game::TransitionEvents* cycle) {
        if (cycle == nullptr)
            return "start";
        switch (cycle->state) {
            case Game::TransitionEvents::State::GRID:
                return "merge";
            case Game::TransitionEvents::State::SHOOT:
                return "arena";
            default:
                return "transition";
        }
    }

    std::vector<Frame> frames_;
};

}  // namespace SessionParts

namespace {

using SessionParts::Counters;

constexpr const char* kApplicationName = "munchfire";
constexpr const char* kLockFile = "munchfire.lock";

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) {
    stopRequested = true;
}

// Interrupts, terminations and a closed terminal end the game as a stop request does: at the end
// of the frame, with its exit save.
void CatchStopSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGHUP, RequestStop);
}

Engine::LogLevel LogThreshold(const Options& options) {
    if (options.verbose)
        return Engine::LogLevel::Info;
    return options.quiet ? Engine::LogLevel::Error : Engine::LogLevel::Warning;
}

// F11, or Alt+Enter, switches between the window and the whole screen.
void ToggleFullscreenOnRequest(const Engine::Input& input, Engine::Window& window) {
    using Engine::Key;
    const bool alt = input.GetKey(Key::LeftAlt) || input.GetKey(Key::RightAlt);
    if (input.GetKeyDown(Key::F11) || (alt && input.GetKeyDown(Key::Return)))
        window.SetFullscreen(!window.Fullscreen());
}

// Where swaps do not wait for the display, frames are held to its refresh rate; a minimised
// window draws nothing and is held too, or the loop would spin. Runs on a fixed frame time (tests,
// the bot, screenshots) go as fast as they can.
void PaceFrame(FrameLimiter& limiter, const Engine::Window& window) {
    if (window.VsyncOn() && !window.Minimised())
        return;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double wait = limiter.WaitBefore(now);
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void WatchRun(Content& content, Counters& counters) {
    content.assets.Get<Game::PlayerStats>("PlayerStats").onMerge.AddPersistentListener([&counters] {
        ++counters.merged;
    });
    content.events.onKill.AddPersistentListener([&counters] { ++counters.kills; });
    content.events.onPickup.AddPersistentListener([&counters] { ++counters.pickups; });
    content.events.onCombo.AddPersistentListener([&counters] { ++counters.combos; });
}

// Headless, nothing draws: lay the interface and the camera out for the asked size.
void LayOutHeadless(Engine::World& world, const Options& options) {
    const glm::ivec2 size{options.width, options.height};
    world.GetSystem<Engine::UiSystem>()->ScreenSize(size);
    if (auto camera = Engine::Camera::Main())
        camera->ViewportSize(size);
}

// The data folder for this process alone. Null when another game holds it (said in one line,
// nothing touched). Where no lock can be made (a read-only folder) the game plays on without
// writing, and the end of the run says that its progress could not be kept.
std::unique_ptr<Veltro::SaveSystem::DataFolderLock> ClaimDataFolder(
    const std::filesystem::path& folder) {
    using Veltro::SaveSystem::DataFolderLock;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    Engine::Paths::SetPersistentDataPath(folder);
    auto lock = std::make_unique<DataFolderLock>(folder, kLockFile);
    switch (lock->GetStatus()) {
        case DataFolderLock::Status::BUSY:
            std::cerr << kApplicationName << ": the data folder " << folder.string()
                      << " is in use by another game (" << lock->Reason()
                      << "); this one leaves it alone\n";
            return nullptr;
        case DataFolderLock::Status::UNAVAILABLE:
            Veltro::SaveSystem::SaveFiles::DisableWrites(
                "no lock could be made in the data folder " + folder.string() + " (" +
                lock->Reason() + "), so nothing was saved");
            Engine::Log::Warning("the data folder " + folder.string() + " cannot be locked (" +
                                 lock->Reason() + "): playing on, but nothing will be saved");
            break;
        case DataFolderLock::Status::HELD:
            if (!lock->Writable()) {
                // Held through a lock file left by an earlier run, in a folder now read-only.
                Veltro::SaveSystem::SaveFiles::DisableWrites("the data folder " + folder.string() +
                                                             " is read-only, so nothing was saved");
                Engine::Log::Warning("the data folder " + folder.string() +
                                     " is read-only: playing on, but nothing will be saved");
                break;
            }
            Veltro::SaveSystem::RemoveStaleTemporaries(folder, OwnSaveFiles());
            break;
    }
    return lock;
}

// The window, or an error that tells the player what to do instead: play headless where there is
// no display, try the other GL path where the driver cannot give this one.
std::unique_ptr<Engine::Window> OpenWindow(const Engine::WindowSettings& settings) {
    try {
        return std::make_unique<Engine::Window>(settings);
    } catch (const Engine::NoDisplayError& error) {
        throw std::runtime_error(std::string(error.what()) +
                                 ": run with --headless to play without a window");
    } catch (const Engine::RenderError& error) {
        throw std::runtime_error(
            std::string(error.what()) + ": the game could not draw on this graphics driver; " +
            (settings.gles ? "try without --gles for OpenGL 3.3" : "try --gles for OpenGL ES 3.0") +
            ", or --headless to play without a window");
    }
}

// SDL reports the pointer in window points; on a high-density screen the drawable has more
// pixels than that, and the interface and the cameras lay out in drawable pixels.
void FollowPixelScale(const Engine::Window& window, Engine::SdlInputSource& events) {
    const glm::vec2 points(window.Size());
    const glm::vec2 pixels(window.DrawableSize());
    if (points.x > 0.0f && points.y > 0.0f && pixels.x > 0.0f && pixels.y > 0.0f)
        events.SetPixelScale(pixels / points);
}

}  // namespace

struct Session::State {
    State(const Options& opts, std::ostream& out)
        : options(opts), summary(out), clock(opts.fixedDt) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { TearDown(); }

    // The steps of a session's start, in the order the constructor takes them.
    void LoadAssets(const std::filesystem::path& dataFolder);
    void OpenDisplay();
    void MakeWorld();
    SceneHooks Hooks();
    void WatchGame(GameScene& game);
    // The end, in an order that does not rest on the members' order below.
    void TearDown();

    Options options;
    std::ostream& summary;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Held from before anything reads or writes the data folder until the session ends; null
    // when another game holds the folder, and then the session does nothing.
    std::unique_ptr<Veltro::SaveSystem::DataFolderLock> lock;
    // Writes the session's saves off the frame (desktop only); TearDown ends it before the lock.
    std::optional<Veltro::SaveSystem::SaveWriter> writer;
    Content content;
    // The window (and its GL context) must outlive the world that draws into it.
    std::unique_ptr<Engine::Window> window;
    std::optional<Engine::GamepadSubsystem> gamepads;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::SdlInputSource> events;
    Engine::RenderSystem* render = nullptr;
    SessionParts::Counters counters;
    SessionParts::FightWatch fights;
    SessionParts::Clock clock;
    /// Holds a windowed desktop run to the display's rate; the browser's frame callback paces
    /// itself, and runs on a fixed frame time go as fast as they can.
    std::optional<FrameLimiter> limiter;
    /// How long opening the window and its GL context took, for the first frame's log line.
    std::chrono::steady_clock::duration windowTime{};
    /// The game scene's pause, once it is loaded; the quit its panel offers.
    Engine::Ref<Game::PauseControl> pause;
    /// What --frame-times notes beside each frame's time.
    Engine::Ref<Game::TransitionEvents> cycle;
    Engine::Ref<Game::EnemySpawner> spawner;
    SessionParts::FrameTimes frameTimes;
    bool quitChosen = false;
    bool hidden = false;
    /// Whether hiding paused the world itself (no game scene's pause to open).
    bool hiddenPausedWorld = false;
};

void Session::State::LoadAssets(const std::filesystem::path& dataFolder) {
    const std::filesystem::path assets = FindAssetFolder(ProcessAssetSearch(options.assetDir));
    Engine::Log::Info("assets from " + assets.string() + ", saves in " + dataFolder.string());
    // The fonts ship with the assets; the system's folders are only a fallback.
    Engine::Font::SetSearchPath(assets / "fonts");
    // A headless run plays through the silent backend: its sounds are never heard. Otherwise the
    // effects and then the loops are made a piece a frame once the first frame is up, and only
    // if a device opens; until then they are silent clips of their full lengths, and an effect
    // played before its turn is made when the device takes it.
    LoadContent(content, assets, options.headless ? SoundMaking::Silent : SoundMaking::Later);
}

// The window, its pacing, and the gamepads whose rumble stands in for a phone's vibrator.
void Session::State::OpenDisplay() {
    Engine::WindowSettings settings;
    settings.size = {options.width, options.height};
    settings.fitDisplay = !options.sizeGiven;
    settings.gles = options.gles;
    settings.fullscreen = options.fullscreen;
    const auto opening = std::chrono::steady_clock::now();
    window = OpenWindow(settings);
    windowTime = std::chrono::steady_clock::now() - opening;
    SetWindowIcon(*window);
#if !defined(__EMSCRIPTEN__)
    if (!options.fixedDt)
        limiter.emplace(FrameInterval(window->RefreshRate()));
#endif
    gamepads.emplace();
    content.haptics = Engine::Haptics::PlatformBackend(true);
}

// The world with its systems; with a window, its input comes from the window's events.
void Session::State::MakeWorld() {
    world = std::make_unique<Engine::World>(options.seed);
    // Input is the world's first system, headless too: the systems run in the order they came.
    Engine::Input& input = Engine::Input::Of(*world);
    if (window) {
        // The window may have opened smaller than asked, to fit the display.
        const glm::ivec2 opened = window->Size();
        events = std::make_unique<Engine::SdlInputSource>(opened.x, opened.y);
        input.SetSource(events.get());
    }
    world->AddSystem<Engine::PhysicsWorld>();
    world->AddSystem<Engine::UiSystem>();
    if (window) {
        render = &world->AddSystem<Engine::RenderSystem>(*window, options.msaa);
        render->maxViewDensity = options.maxViewDensity.value_or(0.0f);
    }
    if (Engine::AudioSystem::InstallDefault(*world, options.headless).Backend().Name() == "silent")
        content.sounds.DropPending();
    WatchRun(content, counters);
}

// What the session and the bot add to the scenes each time they are built.
SceneHooks Session::State::Hooks() {
    SceneHooks hooks;
    if (options.bot) {
        hooks.onConsent = [pilot = options.pilot, seed = options.seed](Engine::Scene& scene) {
            Bot::Join(scene, pilot, seed);
        };
    }
    hooks.onGame = [this](GameScene& game) { WatchGame(game); };
    return hooks;
}

void Session::State::WatchGame(GameScene& game) {
    counters.gameLoaded = true;
    pause = game.pause.control;
    cycle = game.cycle;
    spawner = game.spawner;
    game.pause.control.onQuit.AddPersistentListener([this] { quitChosen = true; });
    fights.Watch(game, counters, *world);
    game.grid.onPurchase.AddPersistentListener([this] { ++counters.bought; });
    if (options.bot)
        Bot::Join(game.scene, options.pilot, options.seed);
}

void Session::State::TearDown() {
    // The world goes first: it draws into the window, reads the input source, may save into the
    // locked folder, and its managers hand the haptics back to the device.
    world.reset();
    events.reset();
    // The rumble closes its controller while SDL's controllers still run.
    if (content.haptics && &Engine::Haptics::Backend() == content.haptics.get())
        Engine::Haptics::SetBackend(nullptr);
    content.haptics.reset();
    gamepads.reset();
    window.reset();
    // The writer's last write lands while the folder is still held.
    writer.reset();
    // Last: nothing writes into the folder any more.
    lock.reset();
}

Session::Session(const Options& options, std::ostream& summary)
    : state_(std::make_unique<State>(options, summary)) {
    State& s = *state_;
    CatchStopSignals();
    Engine::Log::SetMinimumLevel(LogThreshold(options));
    const std::filesystem::path dataFolder = ChooseDataFolder(options.dataDir);
    // Taken before anything else reads or writes the folder, and held until the session ends.
    s.lock = ClaimDataFolder(dataFolder);
    if (!s.lock)
        return;
#if !defined(__EMSCRIPTEN__)
    // The browser has no threads: its storage sync runs off the frame already.
    s.writer.emplace();
#endif
    s.LoadAssets(dataFolder);
    if (!options.headless)
        s.OpenDisplay();
    s.MakeWorld();
    const glm::vec2 screen =
        s.window ? glm::vec2(s.window->DrawableSize()) : glm::vec2(options.width, options.height);
    AddScenesToBuild(*s.world, s.content, screen, s.Hooks());
    s.world->LoadScene(kConsentSceneIndex);
}

Session::~Session() = default;

bool Session::Frame() {
    State& s = *state_;
    if (!s.world || stopRequested || Engine::Input::Of(*s.world).QuitRequested() || s.quitChosen ||
        (s.options.frames && s.counters.frames >= *s.options.frames)) {
        return false;
    }
    Engine::World& world = *s.world;
    const auto begun = std::chrono::steady_clock::now();
    if (s.window)
        FollowPixelScale(*s.window, *s.events);
    else
        LayOutHeadless(world, s.options);
    world.Tick(s.clock.NextFrame());
    ++s.counters.frames;
    if (s.counters.frames == 1 && s.render) {
        const auto first = std::chrono::steady_clock::now() - s.started;
        Engine::Log::Info(
            "first frame after " +
            std::to_string(std::chrono::duration<double, std::milli>(first).count()) +
            " ms (window and GL context " +
            std::to_string(std::chrono::duration<double, std::milli>(s.windowTime).count()) +
            " ms)");
    }
    s.content.sounds.MakeNextPiece();
    if (!s.options.frameTimes.empty()) {
        s.frameTimes.Add(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                .count(),
            s.cycle.TryGet(), s.spawner.TryGet());
    }
    if (s.window) {
        ToggleFullscreenOnRequest(Engine::Input::Of(world), *s.window);
        if (s.limiter)
            PaceFrame(*s.limiter, *s.window);
    }
    return true;
}

void Session::Hidden(bool hidden) {
    State& s = *state_;
    if (!s.world || hidden == s.hidden)
        return;
    s.hidden = hidden;
    if (hidden) {
        // The game's own pause, as when the window loses the focus: the held item goes back, the
        // world stands and saves; the player comes back to the pause panel.
        if (Game::PauseControl* pause = s.pause.TryGet()) {
            pause->Pause();
        } else {
            s.world->Pause(true);
            s.hiddenPausedWorld = true;
        }
        return;
    }
    if (s.hiddenPausedWorld) {
        s.world->Pause(false);
        s.hiddenPausedWorld = false;
    }
    // The time away is no frame of play.
    s.clock.Restart();
}

int Session::Finish() {
    State& s = *state_;
    if (!s.lock)
        return kExitFolderInUse;
    auto& stats = s.content.assets.Get<Game::PlayerStats>("PlayerStats");
    auto& levels = s.content.assets.Get<Game::LevelSettings>("LevelSettings");
    // Leaving is a pause the player never comes back from: pause steps run, then the save.
    s.world->Pause(true);
    // A player who leaves at the consent dialog has no stats loaded yet: saving them would
    // replace the starting money with nothing. A save that fails is logged and the run still
    // ends with its summary; the exit status tells.
    if (s.counters.gameLoaded)
        stats.TrySave("on leaving the game");
    if (!s.options.screenshot.empty()) {
        if (s.render) {
            Engine::WritePng(s.render->CaptureFrame(), s.options.screenshot);
        } else {
            Engine::Log::Warning("--screenshot needs a window; none was written");
        }
    }

    if (!s.options.frameTimes.empty())
        s.frameTimes.Write(s.options.frameTimes);

    const Counters& c = s.counters;
    const Game::PlayRecord* record = Game::PlayRecord::Instance.TryGet();
    s.summary << "frames=" << c.frames << " level=" << levels.level << " money=" << stats.score
              << " bought=" << c.bought << " merged=" << c.merged << " kills=" << c.kills
              << " pickups=" << c.pickups << " combos=" << c.combos << " cleared=" << c.cleared
              << " lost=" << c.lost << " loop=" << (record != nullptr ? record->loop : 1) << "\n";
    const auto elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - s.started);
    Engine::Log::Info("ran " + std::to_string(c.frames) + " frames in " +
                      std::to_string(elapsed.count()) + " s");
    if (!Veltro::SaveSystem::SaveFiles::ProgressKept()) {
        std::cerr << kApplicationName << ": progress could not be kept: "
                  << Veltro::SaveSystem::SaveFiles::LostProgress() << "\n";
        return kExitProgressLost;
    }
    return kExitOk;
}

std::optional<double> Session::PacedInterval() const {
    const State& s = *state_;
    if (!s.limiter)
        return std::nullopt;
    return s.limiter->Interval();
}

int RunApplication(const Options& options, std::ostream& summary) {
    Session session(options, summary);
    while (session.Frame()) {
    }
    return session.Finish();
}

}  // namespace App

#include "app/ReplayViewer.hpp"

#include "app/ReplayFiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/InputReplay.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/bot/BotFight.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using Kind = ReplayViewer::Moment::Kind;

// Frames simulated at most in one window frame while playing (4× of a slow window); beyond, the
// playback falls behind real time rather than stalling the window.
constexpr int kMaxTicksPerAdvance = 24;

// The buttons' actions.
enum Action : int {
    kBack = 1,
    kPlayPause,
    kStepBack,
    kStepOn,
    kStart,
    kTakeOver,
    kSpeed0 = 10,     // … kSpeed0 + 4
    kListRow0 = 100,  // … one per listed fight
};

struct KindLook {
    Kind kind;
    const char* label;
    engine::Color color;
};
constexpr KindLook kKinds[] = {
    {Kind::Hit, "受击 Hit", {0.93f, 0.30f, 0.25f, 1}},
    {Kind::Parry, "格挡 Parry", {1.00f, 0.84f, 0.30f, 1}},
    {Kind::Stone, "石化 Stone", {0.70f, 0.70f, 0.74f, 1}},
    {Kind::Freeze, "定身 Freeze", {0.35f, 0.85f, 1.00f, 1}},
    {Kind::KnockOut, "击倒 Knock-out", {1.00f, 0.55f, 0.15f, 1}},
    {Kind::Death, "阵亡 Death", {0.85f, 0.45f, 1.00f, 1}},
};
const KindLook& LookOf(Kind kind) {
    for (const KindLook& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// Reads the fight's moments out of its trace as the fight plays.
class MomentCollector : public engine::TraceSink {
public:
    std::vector<ReplayViewer::Moment> moments;

    void Write(std::string_view record) override {
        // Most records are of other kinds: a look for the kind before parsing.
        static constexpr std::string_view kWanted[] = {"\"kind\":\"hit\"", "\"kind\":\"freeze\"", "\"kind\":\"knock_out\"",
                                                       "\"kind\":\"death\""};
        if (std::none_of(std::begin(kWanted), std::end(kWanted), [&](std::string_view k) { return record.find(k) != record.npos; }))
            return;
        const nlohmann::json r = nlohmann::json::parse(record, nullptr, false);
        if (r.is_discarded()) return;
        ReplayViewer::Moment m;
        m.frame = r.value("frame", 0L);
        const std::string kind = r.value("kind", "");
        if (kind == "hit") {
            const std::string outcome = r.value("outcome", "");
            if (outcome == "ignored") return;
            m.kind = outcome == "parried" ? Kind::Parry : outcome == "stone" ? Kind::Stone : Kind::Hit;
            m.who = r.value("target", "");
        } else {
            m.kind = kind == "freeze" ? Kind::Freeze : kind == "knock_out" ? Kind::KnockOut : Kind::Death;
            m.who = r.value("object", "");
        }
        moments.push_back(std::move(m));
    }
};

// A time of the fight: "1:07.25".
std::string Clock(double seconds) {
    const int whole = static_cast<int>(seconds);
    return fmt::format("{}:{:05.2f}", whole / 60, seconds - whole / 60 * 60);
}

// About how wide `utf8` draws at `size` pixels: Chinese characters a square, the rest about half.
int TextWidth(std::string_view utf8, int size) {
    int wide = 0, narrow = 0;
    for (unsigned char c : utf8) {
        if (c >= 0xE0) ++wide;
        else if (c < 0x80) ++narrow;
    }
    return wide * size + narrow * size * 11 / 20;
}

bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

void Fill(engine::RenderDevice& device, const SDL_Rect& r, engine::Color c) {
    device.FillRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h), c);
}

void Label(engine::RenderDevice& device, std::string_view text, const SDL_Rect& r, int size, engine::Color color,
           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::TextStyle style;
    style.pixelSize = size;
    style.color = color;
    style.alignment = anchor;
    style.wrap = false;
    device.DrawText(text, style, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
}

// "fight-20261224-061502-001.replay" → "2026-12-24 06:15:02"; another name as it is.
std::string WhenOf(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    if (name.size() >= 21 && name.rfind("fight-", 0) == 0)
        return fmt::format("{}-{}-{} {}:{}:{}", name.substr(6, 4), name.substr(10, 2), name.substr(12, 2), name.substr(15, 2),
                           name.substr(17, 2), name.substr(19, 2));
    return name;
}

}  // namespace

ReplayViewer::~ReplayViewer() = default;

bool ReplayViewer::Open(const std::string& path) {
    engine::InputRecording recording;
    std::string error;
    if (!engine::InputRecording::Read(path, recording, error)) {
        error_ = error;
        return false;
    }
    if (std::string why = ReplayFiles::ContentMismatch(recording, path, opener_.content); !why.empty()) {
        error_ = why;
        return false;
    }
    if (std::string early = ReplayFiles::EndsEarly(recording, path); !early.empty()) engine::Log::Warning(early);
    world_.reset();
    recording_ = std::move(recording);
    opener_.desktopHost = recording_.host == engine::InputRecording::kDesktopHost;
    opener_.playerSettings = false;
    opener_.settings = recording_.settings;
    // Whatever the replayed player did on the settings screen stays in a folder of the viewer's
    // own: a replay never changes the player's stored settings or controls.
    std::error_code ec;
    opener_.userFolder = std::filesystem::temp_directory_path(ec) / "riposte-replay-settings";
    path_ = path;
    startOf_.assign(1, 0.0);
    for (long f = 0; f < recording_.frames; ++f) startOf_.push_back(startOf_.back() + recording_.FrameSeconds(f));
    if (!FindMoments() || !Restart()) {
        fight_ = false;
        return false;
    }
    fight_ = true;
    playing_ = false;
    error_.clear();
    RIPOSTE_TRACE("replay.open", "file", path_, "frames", recording_.frames, "moments", static_cast<long>(moments_.size()),
                  "cutShort", recording_.cutShort);
    return true;
}

void ReplayViewer::ShowList(std::vector<std::filesystem::path> files) {
    world_.reset();
    fight_ = false;
    playing_ = false;
    list_.clear();
    listTop_ = 0;
    for (const std::filesystem::path& file : files) {
        Entry entry{file, WhenOf(file), false};
        engine::InputRecording r;
        std::string why;
        if (!engine::InputRecording::Read(file.string(), r, why)) entry.label += "  · 读不出 unreadable";
        else if (!ReplayFiles::ContentMismatch(r, file.string(), opener_.content).empty()) entry.label += "  · 其他版本 other content";
        else {
            double seconds = 0;
            for (long f = 0; f < r.frames; ++f) seconds += r.FrameSeconds(f);
            entry.label += "  · " + Clock(seconds) + (r.cutShort ? "  · 中断 cut short" : "");
            entry.playable = true;
        }
        list_.push_back(std::move(entry));
    }
    RIPOSTE_TRACE("replay.list", "files", static_cast<long>(list_.size()));
}

bool ReplayViewer::FindMoments() {
    // The whole fight once, undrawn, with its trace read for the timeline. This also proves that
    // the scene opens before the viewer stands on it.
    MomentCollector collector;
    {
        std::vector<engine::LoadError> errors;
        std::unique_ptr<engine::World> world = opener_.Make(recording_.seed, errors);
        if (world) {
            // A run without a scene of its own (a bot's fight from the start) began at the build's first scene.
            const engine::SceneEntry* first = world->project.SceneAt(0);
            scenePath_ = recording_.scene.empty() && first ? first->path : WorldOpener::ScenePath(world->project, recording_.scene);
        }
        engine::TraceScope scope(&collector);
        if (!world || !PlaceFight(*world, errors)) {
            error_ = fmt::format("{}:1: cannot open the replay's scene \"{}\"{}", path_, recording_.scene,
                                 errors.empty() ? "" : ": " + errors.front().ToString());
            return false;
        }
        world->GetSubsystem<engine::InputSystem>().pollDevices = false;
        world->GetSubsystem<engine::InputReplay>().Play(recording_);
        for (long f = 0; f < recording_.frames; ++f) world->Tick(recording_.FrameSeconds(f));
    }
    moments_ = std::move(collector.moments);
    return true;
}

bool ReplayViewer::PlaceFight(engine::World& world, std::vector<engine::LoadError>& errors) const {
    // A bot's fight (--autoplay) gets its bot beside the scene again: it plays as it played, its
    // presses being its own, not the recording's.
    if (!recording_.autoplay) return WorldOpener::PlaceScene(world, scenePath_, errors);
    return game::BotFight::Load(world, scenePath_, errors, recording_.bot) && WorldOpener::AddPersistentScene(world, errors);
}

bool ReplayViewer::Restart() {
    world_.reset();  // one world at a time: making one resets the clock
    std::vector<engine::LoadError> errors;
    world_ = opener_.Make(recording_.seed, errors);
    if (world_ && !PlaceFight(*world_, errors)) world_.reset();
    if (!world_) {
        error_ = fmt::format("{}:1: cannot open the replay's scene \"{}\"", path_, recording_.scene);
        return false;
    }
    world_->GetSubsystem<engine::InputSystem>().pollDevices = false;
    world_->GetSubsystem<engine::InputReplay>().Play(recording_);
    frame_ = 0;
    owed_ = 0.0;
    // Shown as the player saw it: after the fight's first frame. A world not yet ticked has run
    // no Start, so its screens stand as written (the outcome titles and the countdown at once).
    if (frames() > 0) TickOne();
    return true;
}

void ReplayViewer::TickOne() {
    {
        // The fight traced once as it was played; watching it again adds nothing to the trace.
        engine::TraceScope quiet(nullptr);
        world_->Tick(recording_.FrameSeconds(frame_));
    }
    ++frame_;
}

void ReplayViewer::Play() {
    if (!fight_) return;
    if (frame_ >= frames()) Seek(0);
    playing_ = true;
}

void ReplayViewer::Step(long frames) {
    Pause();
    Seek(frame_ + frames);
}

void ReplayViewer::SetSpeed(size_t index) {
    speed_ = std::min(index, kSpeeds.size() - 1);
    RIPOSTE_TRACE("replay.speed", "speed", kSpeeds[speed_]);
}

void ReplayViewer::Seek(long frame) {
    if (!fight_ && !world_) return;
    frame = std::clamp(frame, std::min(1L, frames()), frames());
    if (frame < frame_ && !Restart()) return;
    while (frame_ < frame) TickOne();
    owed_ = 0.0;
    RIPOSTE_TRACE("replay.seek", "to", frame_);
}

void ReplayViewer::Advance(double realSeconds) {
    if (!fight_ || !playing_) return;
    owed_ += realSeconds * speed();
    int ticks = 0;
    while (frame_ < frames() && owed_ >= recording_.FrameSeconds(frame_) && ticks < kMaxTicksPerAdvance) {
        owed_ -= recording_.FrameSeconds(frame_);
        TickOne();
        ++ticks;
    }
    if (ticks == kMaxTicksPerAdvance) owed_ = 0.0;  // behind: do not try to catch up later
    if (frame_ >= frames()) playing_ = false;
}

std::unique_ptr<engine::World> ReplayViewer::TakeWorld() {
    if (!fight_ || !world_) return nullptr;
    auto& input = world_->GetSubsystem<engine::InputSystem>();
    world_->GetSubsystem<engine::InputReplay>().Stop();
    input.pollDevices = true;
    // The recorded player's held keys, buttons and fingers go up: the live player starts free.
    input.ReleaseHeld();
    RIPOSTE_TRACE("replay.takeover", "file", path_, "at", frame_);
    fight_ = false;
    playing_ = false;
    return std::move(world_);
}

double ReplayViewer::SecondsAt(long frame) const {
    if (startOf_.empty()) return 0.0;
    return startOf_[static_cast<size_t>(std::clamp(frame, 0L, static_cast<long>(startOf_.size()) - 1))];
}

long ReplayViewer::FrameAt(double seconds) const {
    // The last frame that starts at or before `seconds`.
    auto it = std::upper_bound(startOf_.begin(), startOf_.end(), seconds);
    return std::clamp(static_cast<long>(it - startOf_.begin()) - 1, 0L, frames());
}

ReplayViewer::Layout ReplayViewer::MakeLayout(int width, int height) const {
    Layout l;
    if (!fight_) {
        // Two columns of ten fights, a back button under them.
        const int columnWidth = std::min(560, (width - 120) / 2), rowHeight = 46;
        const int left = (width - 2 * columnWidth - 40) / 2, top = 130;
        for (size_t i = 0; i < list_.size() && i < 2 * ReplayFiles::kKept; ++i) {
            const int column = static_cast<int>(i / 10), row = static_cast<int>(i % 10);
            l.buttons.push_back({{left + column * (columnWidth + 40), top + row * (rowHeight + 8), columnWidth, rowHeight},
                                 list_[i].label, kListRow0 + static_cast<int>(i), static_cast<int>(i) == static_cast<int>(listTop_)});
        }
        l.buttons.push_back({{width / 2 - 130, height - 90, 260, 56}, "返回 Back", kBack, false});
        return l;
    }
    // The panel at the bottom, so the HUD at the top shows as it was: a line of what is shown,
    // the timeline, the buttons.
    l.scale = std::min(1.0, width / static_cast<double>(kControlsWidth));
    auto px = [&](int size) { return static_cast<int>(std::lround(size * l.scale)); };
    l.bar = {px(40), height - kPanelHeight + 54, width - 2 * px(40), 18};
    const int y = height - 66, h = 50;
    int x = px(40);
    auto add = [&](int w, std::string label, int action, bool lit = false) {
        l.buttons.push_back({{x, y, w, h}, std::move(label), action, lit});
        x += w + px(8);
    };
    add(px(116), "返回 Back", kBack);
    add(px(146), playing_ ? "暂停 Pause" : "播放 Play", kPlayPause, playing_);
    add(px(56), "|<", kStart);
    add(px(56), "<|", kStepBack);
    add(px(56), "|>", kStepOn);
    x += px(16);
    for (size_t i = 0; i < kSpeeds.size(); ++i) add(px(72), fmt::format("{}×", kSpeeds[i]), kSpeed0 + static_cast<int>(i), i == speed_);
    x += px(16);
    if (!recording_.autoplay) add(std::max(px(260), width - x - px(40)), "从这里接手 Take over here", kTakeOver);
    return l;
}

void ReplayViewer::Press(int action) {
    switch (action) {
        case kBack:
            if (fight_ && !list_.empty()) {
                world_.reset();
                fight_ = false;
                playing_ = false;
            } else {
                request_ = Request::Back;
            }
            break;
        case kPlayPause: playing_ ? Pause() : Play(); break;
        case kStart: Pause(), Seek(0); break;
        case kStepBack: Step(-1); break;
        case kStepOn: Step(1); break;
        case kTakeOver:
            if (fight_ && !recording_.autoplay) request_ = Request::TakeOver;
            break;
        default:
            if (action >= kSpeed0 && action < kSpeed0 + static_cast<int>(kSpeeds.size())) SetSpeed(static_cast<size_t>(action - kSpeed0));
            else if (action >= kListRow0 && static_cast<size_t>(action - kListRow0) < list_.size()) {
                const Entry& entry = list_[static_cast<size_t>(action - kListRow0)];
                listTop_ = static_cast<size_t>(action - kListRow0);
                if (entry.playable) Open(entry.file.string());
            }
            break;
    }
}

void ReplayViewer::Click(int x, int y, int width, int height) {
    const Layout l = MakeLayout(width, height);
    for (const Button& b : l.buttons)
        if (Inside(b.rect, x, y)) return Press(b.action);
    if (!fight_) return;
    // The bar: a moment within a few pixels starts a little before it, elsewhere that moment.
    SDL_Rect reach = {l.bar.x, l.bar.y - 10, l.bar.w, l.bar.h + 20};
    if (!Inside(reach, x, y) || startOf_.back() <= 0.0) return;
    const double total = startOf_.back();
    const double seconds = (x - l.bar.x) * total / std::max(1, l.bar.w);
    const Moment* near = nullptr;
    int nearest = 7;  // pixels
    for (const Moment& m : moments_) {
        const int mx = l.bar.x + static_cast<int>(std::lround(SecondsAt(m.frame) / total * l.bar.w));
        if (std::abs(mx - x) < nearest) nearest = std::abs(mx - x), near = &m;
    }
    Pause();
    Seek(near ? FrameAt(SecondsAt(near->frame) - kLeadSeconds) : FrameAt(seconds));
}

void ReplayViewer::HandleEvent(const SDL_Event& e, int width, int height) {
    switch (e.type) {
        case SDL_MOUSEMOTION: mouseX_ = e.motion.x, mouseY_ = e.motion.y; break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as these too (SDL makes them up), so a phone presses the same.
            if (e.button.button == SDL_BUTTON_LEFT) Click(e.button.x, e.button.y, width, height);
            break;
        case SDL_MOUSEWHEEL:
            if (fight_) Step(e.wheel.y > 0 ? 1 : -1);
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode key = e.key.keysym.scancode;
            if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE) Press(kBack);
            else if (!fight_) {
                const size_t n = list_.size();
                if (n == 0) break;
                if (key == SDL_SCANCODE_DOWN) listTop_ = (listTop_ + 1) % n;
                else if (key == SDL_SCANCODE_UP) listTop_ = (listTop_ + n - 1) % n;
                else if (key == SDL_SCANCODE_RIGHT || key == SDL_SCANCODE_LEFT) listTop_ = (listTop_ + 10) % std::max<size_t>(n, 1);
                else if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) Press(kListRow0 + static_cast<int>(listTop_));
                listTop_ = std::min(listTop_, n - 1);
            } else if (key == SDL_SCANCODE_SPACE) Press(kPlayPause);
            else if (key == SDL_SCANCODE_RIGHT || key == SDL_SCANCODE_PERIOD) Press(kStepOn);
            else if (key == SDL_SCANCODE_LEFT || key == SDL_SCANCODE_COMMA) Press(kStepBack);
            else if (key == SDL_SCANCODE_HOME) Press(kStart);
            else if (key == SDL_SCANCODE_T) Press(kTakeOver);
            else if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_5) SetSpeed(static_cast<size_t>(key - SDL_SCANCODE_1));
            break;
        }
        default: break;
    }
}

void ReplayViewer::Draw(engine::RenderDevice& device) {
    if (!fight_) return DrawList(device);
    DrawFight(device);
    DrawControls(device);
}

void ReplayViewer::DrawFight(engine::RenderDevice& device) {
    // The world lays out on its recorded screen while it runs (no device); only its picture
    // follows the window's size.
    auto& render = world_->GetSubsystem<engine::RenderSystem>();
    render.SetDevice(&device);
    render.DrawFrame();
    render.SetDevice(nullptr);
}

void ReplayViewer::DrawControls(engine::RenderDevice& device) {
    const int width = device.width(), height = device.height();
    const Layout l = MakeLayout(width, height);
    const engine::Color panel{0.03f, 0.03f, 0.07f, 0.78f}, text{0.95f, 0.92f, 1.0f, 1}, dim{0.7f, 0.68f, 0.8f, 1};
    const int top = height - kPanelHeight;
    Fill(device, {0, top, width, kPanelHeight}, panel);
    auto px = [&](int size) { return static_cast<int>(std::lround(size * l.scale)); };

    // The legend of the moments at the right; where in the fight, at what speed, at the left.
    int lx = width - px(40);
    for (auto it = std::rbegin(kKinds); it != std::rend(kKinds); ++it) {
        const int w = px(20) + TextWidth(it->label, px(16));
        lx -= w + px(8);
        Fill(device, {lx, top + 14, px(12), px(12)}, it->color);
        Label(device, it->label, {lx + px(18), top + 4, w, 32}, px(16), dim, engine::TextAnchor::MiddleLeft);
    }
    Label(device, fmt::format("帧 frame {} / {}   {} / {}   {}×{}", frame_, frames(), Clock(SecondsAt(frame_)), Clock(startOf_.back()),
                              speed(), recording_.cutShort ? "   中断 cut short" : ""),
          {px(40), top + 4, std::max(0, lx - px(60)), 32}, px(18), text, engine::TextAnchor::MiddleLeft);

    // The timeline: played part, the moments, the frame shown.
    const double total = std::max(startOf_.back(), 1e-9);
    auto xOf = [&](long frame) { return l.bar.x + static_cast<int>(std::lround(SecondsAt(frame) / total * l.bar.w)); };
    Fill(device, l.bar, {0.2f, 0.2f, 0.28f, 1});
    Fill(device, {l.bar.x, l.bar.y, xOf(frame_) - l.bar.x, l.bar.h}, {0.45f, 0.42f, 0.62f, 1});
    const Moment* hovered = nullptr;
    for (const Moment& m : moments_) {
        const int x = xOf(m.frame);
        // The swordsman's moments above the bar, the boss's below, so the two read apart.
        const bool player = m.who == "Player";
        Fill(device, {x - 1, player ? l.bar.y - 9 : l.bar.y + 2, 3, l.bar.h + 7}, LookOf(m.kind).color);
        if (std::abs(mouseX_ - x) < 4 && mouseY_ >= l.bar.y - 12 && mouseY_ <= l.bar.y + l.bar.h + 12) hovered = &m;
    }
    Fill(device, {xOf(frame_) - 2, l.bar.y - 12, 4, l.bar.h + 24}, engine::Color::White());
    if (hovered) {
        // Above the panel, where it hides nothing of the controls.
        const std::string tip = fmt::format("{} · {} · {}", LookOf(hovered->kind).label, hovered->who, Clock(SecondsAt(hovered->frame)));
        const int x = std::clamp(xOf(hovered->frame) - 150, 0, width - 300);
        Fill(device, {x, top - 40, 300, 34}, panel);
        Label(device, tip, {x, top - 40, 300, 34}, 18, text);
    }

    for (const Button& b : l.buttons) {
        const bool over = Inside(b.rect, mouseX_, mouseY_);
        Fill(device, b.rect, b.lit ? engine::Color{0.78f, 0.6f, 0.25f, 1} : over ? engine::Color{0.32f, 0.3f, 0.45f, 1} : engine::Color{0.18f, 0.17f, 0.27f, 1});
        Label(device, b.label, b.rect, px(20), text);
    }
}

void ReplayViewer::DrawList(engine::RenderDevice& device) {
    const int width = device.width(), height = device.height();
    device.Clear({0.05f, 0.04f, 0.1f, 1});
    const engine::Color text{0.95f, 0.92f, 1.0f, 1}, dim{0.6f, 0.58f, 0.7f, 1};
    Label(device, "录像 Replays", {0, 20, width, 70}, 48, {0.96f, 0.86f, 0.63f, 1});
    const std::string hint = list_.empty() ? "还没有录像：每场战斗都会自动录下 · No replays yet: every battle is recorded as you play"
                                           : "点选一场观看 · Pick a fight to watch (the newest first)";
    engine::TextStyle status;
    status.pixelSize = 20;
    status.color = error_.empty() ? dim : engine::Color{1, 0.5f, 0.4f, 1};
    status.alignment = engine::TextAnchor::UpperCenter;  // a long fault wraps onto a second line
    device.DrawText(error_.empty() ? hint : error_, status, 40, 80, static_cast<float>(width - 80), 48);
    const Layout l = MakeLayout(width, height);
    for (const Button& b : l.buttons) {
        const bool playable = b.action < kListRow0 || list_[static_cast<size_t>(b.action - kListRow0)].playable;
        const bool over = Inside(b.rect, mouseX_, mouseY_);
        Fill(device, b.rect, b.lit || over ? engine::Color{0.32f, 0.3f, 0.45f, 1} : engine::Color{0.16f, 0.15f, 0.24f, 1});
        Label(device, b.label, b.rect, 22, playable ? text : dim);
    }
}

}  // namespace app

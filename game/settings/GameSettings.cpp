#include "game/settings/GameSettings.hpp"

#include "engine/camera/CameraSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// A number kept in its setting's range; switches and percentages are whole numbers.
float Normalise(const SettingSpec& spec, float value) {
    if (spec.kind != SettingKind::Level) value = std::round(value);
    return std::clamp(value, spec.min, spec.max);
}

// A value the store left out as it loaded, having named it in its own warning.
constexpr std::string_view kDroppedByTheStore = "dropped by the store";

// Why a stored value cannot be used, or empty when it can; `out` gets the value.
std::string_view Check(const engine::Settings& stored, const SettingSpec& spec, float& out) {
    if (!stored.HasKey(spec.key)) return stored.DroppedOnLoad(spec.key) ? kDroppedByTheStore : "missing";
    // A number of either kind is read (a hand-edited 50.0 for a percentage is still 50); the
    // sentinels are values the file cannot hold (NaN) or no setting allows (INT_MIN).
    const float asFloat = stored.GetFloat(spec.key, std::numeric_limits<float>::quiet_NaN());
    const int asInt = stored.GetInt(spec.key, INT_MIN);
    float value;
    if (!std::isnan(asFloat)) value = asFloat;
    else if (asInt != INT_MIN) value = static_cast<float>(asInt);
    else return "not a number";
    if (value < spec.min || value > spec.max) return "out of range";
    if (spec.kind != SettingKind::Level && value != std::round(value)) return "not a whole number";
    out = value;
    return {};
}

}  // namespace

GameSettings::GameSettings(engine::World& world) : Subsystem(world) {
    for (size_t i = 0; i < kSpecs.size(); ++i) values_[i] = kSpecs[i].fallback;
}

GameSettings& GameSettings::Of(engine::World& world) { return world.GetSubsystem<GameSettings>(); }

size_t GameSettings::IndexOf(std::string_view key) {
    for (size_t i = 0; i < kSpecs.size(); ++i)
        if (kSpecs[i].key == key) return i;
    return kNone;
}

const SettingSpec* GameSettings::Find(std::string_view key) {
    const size_t i = IndexOf(key);
    return i == kNone ? nullptr : &kSpecs[i];
}

void GameSettings::Load() {
    const engine::Settings& stored = world().GetSubsystem<engine::SettingsSystem>().settings();
    const bool firstStart = std::none_of(kSpecs.begin(), kSpecs.end(), [&](const SettingSpec& s) { return stored.HasKey(s.key); });
    bool mended = false;
    for (size_t i = 0; i < kSpecs.size(); ++i) {
        const SettingSpec& spec = kSpecs[i];
        float value = spec.fallback;
        const std::string_view fault = Check(stored, spec, value);
        if (!fault.empty() && !firstStart) {
            // One line for one fault: a value the store dropped is mended without a second word.
            if (fault != kDroppedByTheStore) engine::Log::Warningf("settings: \"{}\" {}; using its default {}", spec.key, fault, spec.fallback);
            mended = true;
        }
        values_[i] = fault.empty() ? value : spec.fallback;
    }
    loaded_ = true;
    ApplyToEngine();
    pending_ = mended;  // the mended file is written with the rest, so the warning comes once
    if (mended) Store();
    for (const SettingSpec& spec : kSpecs) onChanged.Invoke(spec.key);
}

float GameSettings::Get(std::string_view key) const {
    const size_t i = IndexOf(key);
    return i == kNone ? 0.0f : values_[i];
}

void GameSettings::Set(std::string_view key, float value) {
    const size_t i = IndexOf(key);
    if (i == kNone || std::isnan(value)) {
        engine::Log::Warningf("settings: cannot set \"{}\" to {}", key, value);
        return;
    }
    const float v = Normalise(kSpecs[i], value);
    if (v == values_[i]) return;
    values_[i] = v;
    RIPOSTE_TRACE("setting", "key", key, "value", v);
    ApplyToEngine();
    pending_ = true;
    changedAt_ = engine::Time::realtimeSinceStartup();
    onChanged.Invoke(kSpecs[i].key);
}

void GameSettings::ApplyToEngine() {
    world().GetSubsystem<engine::CameraSystem>().impulseScale = Fraction(setting_keys::kShakeStrength);
}

void GameSettings::Store() {
    if (!loaded_ || !pending_) return;
    pending_ = false;
    Write();
}

void GameSettings::Write() {
    // All of them in one write, so the file never holds some of the screen's values and not others.
    engine::Settings& stored = world().GetSubsystem<engine::SettingsSystem>().settings();
    engine::Settings::Batch batch(stored);
    for (size_t i = 0; i < kSpecs.size(); ++i) {
        if (kSpecs[i].kind == SettingKind::Level) stored.SetFloat(kSpecs[i].key, values_[i]);
        else stored.SetInt(kSpecs[i].key, static_cast<int>(values_[i]));
    }
}

void GameSettings::EndOfFrame() {
    if (pending_ && engine::Time::realtimeSinceStartup() - changedAt_ >= kStoreDelay) Store();
}

}  // namespace game

#pragma once
// GameSettings: the player's choices of the settings screen (volumes, window, shake, flashes,
// touch controls, what the fight shows, replays), kept in the world's stored settings
// (engine/core/SettingsSystem) under the keys below.
//
// Every value has a kind, a range and a default. Until Load is called the world plays with the
// defaults and nothing is stored (headless runs, the bot, most tests); the window and the page
// call Load before the first scene, and from then on every change is stored. A stored value that
// is missing, of the wrong kind or out of range takes its default with one warning line and the
// file is mended; the other values are kept. A file holding none of these keys (a first start)
// gives the defaults quietly.
//
// The shake strength scales every camera shake (engine/camera CameraSystem::impulseScale), set
// here; the other values are read by those they concern. Changes take effect at once (onChanged
// tells the screens, routers and effects that read them)
// and are stored a moment later, kStoreDelay of real time after the last change, so dragging a
// slider writes the file once rather than every frame; Store writes at once (the settings
// screen does on closing).
#include "engine/core/Event.hpp"
#include "engine/core/Subsystem.hpp"

#include <array>
#include <string_view>

namespace engine {
class World;
}

namespace game {

namespace setting_keys {
inline constexpr std::string_view kMasterVolume = "masterVolume";    // dB, −80 … +20
inline constexpr std::string_view kMusicVolume = "musicVolume";      // dB, −80 … +20
inline constexpr std::string_view kEffectsVolume = "effectsVolume";  // dB, −80 … +20
inline constexpr std::string_view kFullscreen = "fullscreen";        // on / off
inline constexpr std::string_view kShakeStrength = "shakeStrength";  // %, 0 … 100
inline constexpr std::string_view kFlashStrength = "flashStrength";  // %, 0 … 100
inline constexpr std::string_view kTouchSize = "touchSize";          // %, 50 … 100 (larger would run the corners into the ball places)
inline constexpr std::string_view kTouchOpacity = "touchOpacity";    // %, 20 … 100
inline constexpr std::string_view kShowTimer = "showTimer";          // on / off
inline constexpr std::string_view kDamageNumbers = "damageNumbers";  // on / off
inline constexpr std::string_view kRecordReplays = "recordReplays";  // on / off
}  // namespace setting_keys

/// How a value is stored and shown: a level in dB (a float), a percentage (a whole number) or a
/// switch (the whole number 0 or 1).
enum class SettingKind { Level, Percent, Toggle };

struct SettingSpec {
    std::string_view key;
    SettingKind kind;
    float min;
    float max;
    float fallback;  // the default
};

class GameSettings : public engine::Subsystem {
public:
    /// Real seconds after the last change before it is stored.
    static constexpr double kStoreDelay = 0.3;

    static constexpr std::array<SettingSpec, 11> kSpecs{{
        {setting_keys::kMasterVolume, SettingKind::Level, -80.0f, 20.0f, 0.0f},
        {setting_keys::kMusicVolume, SettingKind::Level, -80.0f, 20.0f, 0.0f},
        {setting_keys::kEffectsVolume, SettingKind::Level, -80.0f, 20.0f, 0.0f},
        {setting_keys::kFullscreen, SettingKind::Toggle, 0.0f, 1.0f, 0.0f},
        {setting_keys::kShakeStrength, SettingKind::Percent, 0.0f, 100.0f, 100.0f},
        {setting_keys::kFlashStrength, SettingKind::Percent, 0.0f, 100.0f, 100.0f},
        {setting_keys::kTouchSize, SettingKind::Percent, 50.0f, 100.0f, 100.0f},
        {setting_keys::kTouchOpacity, SettingKind::Percent, 20.0f, 100.0f, 100.0f},
        {setting_keys::kShowTimer, SettingKind::Toggle, 0.0f, 1.0f, 1.0f},
        {setting_keys::kDamageNumbers, SettingKind::Toggle, 0.0f, 1.0f, 1.0f},
        {setting_keys::kRecordReplays, SettingKind::Toggle, 0.0f, 1.0f, 1.0f},
    }};

    explicit GameSettings(engine::World& world);

    /// The world's settings, made on first use.
    static GameSettings& Of(engine::World& world);
    /// The spec of `key`, or null for a key that is not a setting.
    static const SettingSpec* Find(std::string_view key);

    /// Reads the stored values (see above) and stores every change from now on.
    void Load();
    bool loaded() const { return loaded_; }

    /// The value of `key` (its default for an unknown key).
    float Get(std::string_view key) const;
    /// A switch is on.
    bool On(std::string_view key) const { return Get(key) >= 0.5f; }
    /// A percentage as a fraction (100 % → 1).
    float Fraction(std::string_view key) const { return Get(key) / 100.0f; }

    /// Sets `key` to `value`, kept in its range (percentages and switches rounded to whole
    /// numbers); a change is traced ("setting": key, value), raises onChanged and is stored
    /// kStoreDelay later. An unknown key or a value that is not a number logs a warning.
    void Set(std::string_view key, float value);
    /// Writes pending changes now (once loaded); nothing when there are none.
    void Store();

    /// A value changed: its key.
    engine::Event<std::string_view> onChanged;

    /// Stores pending changes once kStoreDelay of real time has passed since the last one.
    void EndOfFrame() override;

private:
    static size_t IndexOf(std::string_view key);
    void ApplyToEngine();
    void Write();

    std::array<float, kSpecs.size()> values_{};
    bool loaded_ = false;
    bool pending_ = false;   // changes not yet stored
    double changedAt_ = 0.0; // real seconds of the last change
};

}  // namespace game

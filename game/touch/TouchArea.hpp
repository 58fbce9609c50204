#pragma once
// TouchArea: a rectangle of the screen that turns fingers into three scene events. A finger
// that goes down inside it (when touches are permitted) raises touchEvent and is held; every
// frame performEvent is raised once per held finger; when a held finger goes up,
// canceltouchEvent is raised. Any finger going up anywhere stops the perform events of every
// area until a new finger lands, even if other fingers still hold it (the phone controls rely
// on a fresh touch to move again).
//
// The permission is read only when a finger goes down: a held finger keeps its perform and
// cancel events when a panel opens or closes. Positions are window pixels.
//
// The area shows its state on every graphic of its own (face, glyph, caption): tinted
// `pressedTint` while a finger holds it, `disabledTint` while a finger landing now would not be
// taken (a panel covers the fight), as they are otherwise.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

#include <map>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
struct Finger;
}  // namespace engine

namespace game {

class TouchArea : public engine::Component {
public:
    engine::RectTransform* _touchAreaRect = nullptr;  // the area's own rectangle, taken on the first frame
    std::map<int, engine::Vec2> _activeFingers;       // finger index → where it went down
    bool isPerform = false;                           // while true, performEvent is raised every frame
    engine::Event<> touchEvent;        // a permitted finger went down inside the area
    engine::Event<> performEvent;      // every frame, once per held finger, while isPerform
    engine::Event<> canceltouchEvent;  // a finger that went down inside the area went up
    engine::Color pressedTint{1.0f, 0.8f, 0.32f, 1.0f};
    engine::Color disabledTint{0.55f, 0.55f, 0.6f, 0.5f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The perform step, and the look of the area's state.
    void Update() override;

    /// True when `screenPosition` (window pixels) falls in the area (minimum edges inside).
    bool IsTouchInImageArea(engine::Vec2 screenPosition) const;
    /// Logs "执行核心逻辑" and raises touchEvent.
    void YourCustomFunction();

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    /// The state the area shows now.
    enum class Look { normal, pressed, disabled };
    Look look() const { return look_; }

protected:
    /// Whether a finger landing now may act (asked of the world's TouchStatus).
    virtual bool Permitted() const = 0;

private:
    void ShowLook();
    std::vector<engine::Graphic*> graphics_;  // the area's own graphics, taken on the first frame
    Look look_ = Look::normal;
};

}  // namespace game

/*
 * Works out world placement by walking the parent links up to the root on every call; nothing is
 * cached.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent();
    return p ? &p->transform : nullptr;
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = Local();
    for (Transform* p = parent(); p; p = p->parent()) m = p->Local() * m;
    return m;
}

void Transform::SetPosition(Vec2 p) {
    Transform* par = parent();
    localPosition = par ? par->LocalToWorld().Inverse().Apply(p) : p;
}

float Transform::rotation() const {
    float r = localRotation;
    for (Transform* p = parent(); p; p = p->parent()) {
        // Two negative scales cancel out, so only one flips the sense: a local 30 under a parent
        // turned by 10 with scale (-1, 1) gives 10 - 30 = -20.
        bool mirrored = (p->localScale.x < 0) != (p->localScale.y < 0);
        r = p->localRotation + (mirrored ? -r : r);
    }
    return r;
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::Scale(s, p->localScale);
    return s;
}

}  // namespace engine

/*
 * Keeps enabled virtual cameras framed on their follow targets and copies the winning one's
 * position, rotation and lens size to the real camera. A component joins the world's CameraRig on
 * enable and leaves it on disable, and the rig runs Apply as a system after LateUpdate. Apply runs
 * the follows first and picks the live rig afterwards, so the values it copies are this frame's.
 * The rig list holds Refs that may go dead, which is why readers test each entry and Remove sweeps
 * out the dead ones.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(VirtualCamera, "VirtualCamera")

void VirtualCamera::Bind(ClassBuilder& b) {
    b.Field("follow", &VirtualCamera::follow);
    b.Field("lensOrthographicSize", &VirtualCamera::lensOrthographicSize);
    b.Field("screenX", &VirtualCamera::screenX);
    b.Field("screenY", &VirtualCamera::screenY);
    b.Field("deadZoneWidth", &VirtualCamera::deadZoneWidth);
    b.Field("deadZoneHeight", &VirtualCamera::deadZoneHeight);
    b.Field("priority", &VirtualCamera::priority);
}

bool VirtualCamera::IsLive() const {
    const CameraRig* rig = world().FindContext<CameraRig>();
    return rig && rig->Live() == this;
}

namespace {
// The rig's centre along one axis that puts the target at `framing` (0..1 across the view of
// `size`), letting it drift within `deadZone` of that point.
float Frame(float target, float centre, float size, float framing, float deadZone) {
    // A view without extent would divide by zero below, so the centre simply lands on the target.
    if (size <= 0) {
        return target;
    }
    // Where the target shows now: target 2, centre 0 and size 10 give 0.7.
    float at = (target - centre) / size + 0.5f;
    float wanted = framing;
    if (deadZone > 0) {
        // Framing 0.5 with a dead zone of 0.2 allows 0.4 to 0.6. The 0.7 above is clamped to 0.6,
        // so the centre moves to 2 - 0.1 * 10 = 1, just far enough.
        wanted = std::clamp(at, framing - deadZone / 2, framing + deadZone / 2);
    }
    return target - (wanted - 0.5f) * size;
}
} // namespace

void VirtualCamera::ApplyFollow(float aspect) {
    Transform* target = follow.Get();
    if (!target) {
        return;
    }
    const Vector3 t = target->position();
    const float height = lensOrthographicSize * 2;
    const float width = height * aspect;
    // Starting from the current position leaves z alone and gives Frame the present centre, which
    // the dead zone is measured from.
    Vector3 p = transform().position();
    p.x = Frame(t.x, p.x, width, screenX, deadZoneWidth);
    // Screen y runs down from the top edge, world y up.
    p.y = -Frame(-t.y, -p.y, height, screenY, deadZoneHeight);
    transform().SetPosition(p);
}

void VirtualCamera::OnEnable() {
    world().Context<CameraRig>().Add(*this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = world().FindContext<CameraRig>()) {
        rig->Remove(*this);
    }
}

CameraRig::CameraRig(World& world) : world_(world) {
    system_ = world.AddSystem(FramePhase::AfterLateUpdate, [this] { Apply(); });
}

CameraRig::~CameraRig() {
    world_.RemoveSystem(system_);
}

Camera* CameraRig::Output() const {
    if (Camera* c = output_.Get()) {
        return c;
    }
    // Looking the main camera up walks the whole scene; keep it while it stays usable.
    Camera* c = main_.Get();
    if (!c || !c->IsActiveAndEnabled()) {
        c = Camera::Main(world_);
        main_ = c;
    }
    return c;
}

void CameraRig::Add(VirtualCamera& rig) {
    // Removing first keeps one entry per rig. The new activation number then makes a re-enabled
    // rig win ties.
    Remove(rig);
    rig.activation_ = ++activations_;
    rigs_.emplace_back(&rig);
}

void CameraRig::Remove(VirtualCamera& rig) {
    std::erase_if(rigs_, [&](const Ref<VirtualCamera>& r) { return !r || r.Get() == &rig; });
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    for (const auto& r : rigs_) {
        VirtualCamera* v = r.Get();
        if (!v || !v->IsActiveAndEnabled()) {
            continue;
        }
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation_ > best->activation_)) {
            best = v;
        }
    }
    return best;
}

void CameraRig::Apply() {
    if (rigs_.empty()) {
        return;
    }
    Camera* camera = Output();
    const Screen& screen = world_.Context<Screen>();
    const float aspect =
        camera ? camera->Aspect()
               : (screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                                    : 1.f);
    // Every enabled rig keeps framing its target, so a switch lands on a settled view.
    const std::vector<Ref<VirtualCamera>> snapshot = rigs_;
    for (const auto& r : snapshot) {
        if (VirtualCamera* v = r.Get(); v && v->IsActiveAndEnabled()) {
            world_.Guard(v, "VirtualCamera follow", [v, aspect] { v->ApplyFollow(aspect); });
        }
    }
    VirtualCamera* live = Live();
    // A live rig on the camera's own object shares its transform, which the follow has already
    // moved, so nothing is copied.
    if (!live || !camera || &live->gameObject() == &camera->gameObject()) {
        return;
    }
    camera->transform().SetPosition(live->transform().position());
    camera->transform().SetEulerAngles(live->transform().eulerAngles());
    camera->orthographicSize = live->lensOrthographicSize;
}

} // namespace vesk

/*
 * Adds the rendering component classes to a registry in a single pass. It keeps no state, and
 * everything goes into the registry the caller hands in. The calls are grouped by family, and a
 * new component class needs its own line here to be included.
 */
#include "platform/render/RenderClasses.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/TimedEffect.h"
#include "platform/render/UIEffects.h"
#include "platform/render/VirtualCamera.h"
#include "platform/render/WaypointMover.h"

namespace vesk {

void RegisterRenderClasses(ClassRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<VirtualCamera>();
    registry.Add<Animator>();
    registry.Add<WaypointMover>();

    // Renderer comes ahead of the three classes derived from it, and the sprite effect, filter and
    // timed effect groups below likewise start with their base.
    registry.Add<Renderer>();
    registry.Add<SpriteRenderer>();
    registry.Add<MeshRenderer>();
    registry.Add<LineRenderer>();

    registry.Add<SpriteEffect>();
    registry.Add<DissolveEffect>();
    registry.Add<GhostEffect>();
    registry.Add<StoneEffect>();
    // Not the same class as GrayscaleFilter below: this one belongs to a sprite or image, the
    // filter to the camera object.
    registry.Add<GrayscaleEffect>();

    registry.Add<Light2D>();
    registry.Add<LightingManager2D>();

    registry.Add<CameraFilter>();
    registry.Add<RainFilter>();
    registry.Add<TiltShiftFilter>();
    registry.Add<EarthquakeFilter>();
    registry.Add<GrayscaleFilter>();
    registry.Add<GlitchFilter>();
    registry.Add<MatrixFilter>();
    registry.Add<SniperScopeFilter>();
    registry.Add<WideScreenFilter>();

    // TimedEffect is the base of both the camera effects and the interface effects after them, so
    // it is registered once, ahead of both groups.
    registry.Add<TimedEffect>();
    registry.Add<CameraEffect>();
    registry.Add<ShakeEffect>();
    registry.Add<HitEffect>();
    registry.Add<FlashEffect>();
    registry.Add<MangaFlashEffect>();
    registry.Add<BulletHoleEffect>();
    registry.Add<BloodHitEffect>();
    registry.Add<FadeEffect>();
    registry.Add<GlitchEffect>();
    registry.Add<DrunkEffect>();
    registry.Add<ZoomEffect>();
    registry.Add<NoiseEffect>();

    registry.Add<ShinyReflectEffect>();
    registry.Add<LightningEffect>();
    registry.Add<BurningEffect>();

    // Despite its name this derives straight from Component and keeps its own clock and queue, so
    // it stands apart from the timed effects.
    registry.Add<CollectEffect>();
}

} // namespace vesk

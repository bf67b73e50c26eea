/*
 * Fills the Ref fields of two objects from their classes' field tables, so a test need not name
 * the fields. Both functions pick fields by exact type, create an object named after each and
 * store the pointer through the field's address, a cast that is valid only because of that type
 * check.
 */
#include "support/SceneFixtures.h"

#include "core/TestCodeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"
#include "presentation/SoundsManager.h"

namespace vesk::testing {

void PlaceSpawnPoints(World& w, TestCodeManager& tcm, Vector3 first, float step) {
    Vector3 at = first;
    for (const FieldInfo* field : TestCodeManager::StaticClass().AllFields()) {
        if (field->type == typeid(Ref<Transform>)) {
            GameObject* point = w.CreateObject(field->name);
            point->transform().localPosition = at;
            // Only matching fields advance x: from 0 with step 2, points land at 0, 2, 4.
            at.x += step;
            *static_cast<Ref<Transform>*>(field->address(tcm)) = &point->transform();
        }
    }
}

void FillSoundSources(World& w, AudioSystem& audio, SoundsManager& sounds, GameObject& root) {
    for (const FieldInfo* f : SoundsManager::StaticClass().AllFields()) {
        if (f->type == typeid(Ref<AudioSource>)) {
            auto* s = w.CreateObject(f->name, &root)->AddComponent<AudioSource>();
            s->clip = f->name;
            s->playOnAwake = false;
            audio.sounds().Add({f->name, 2.f, false});
            *static_cast<Ref<AudioSource>*>(f->address(sounds)) = s;
        }
    }
}

} // namespace vesk::testing

/*
 * Exercises sound playback as bookkeeping on the world's clock: nothing is listened to, only
 * positions, states and records are checked. A sound list gives each clip its length and loop
 * flag, an `AudioSource` moves through its clip as the world advances, and the system's recorder
 * notes each start. Tests load the fixture list before playing, because a clip's length decides
 * when its source stops. The last test leaves the list out on purpose.
 */
#include "platform/audio/AudioClasses.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/resources/Resources.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// Door 0.5 s, MainBGM 2 s looping, Touch 0.25 s.
AudioSystem& LoadFixture(World& w) {
    Resources resources(VESK_TEST_FIXTURES "/audio", w.log());
    auto text = resources.LoadText("sounds");
    EXPECT_TRUE(text.has_value());
    AudioSystem& audio = w.Context<AudioSystem>();
    // If the file could not be read, the empty text is rejected as invalid JSON, so the failure
    // shows here as well.
    EXPECT_TRUE(audio.LoadSoundList(text.value_or("")));
    return audio;
}

// Tests that count starts rely on a source made here not playing until it is told to.
AudioSource* Source(World& w, const std::string& clip, const std::string& name = "speaker") {
    auto* s = w.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
}

TEST(Audio, SoundListReadsNamesLengthsAndLoopFlags) {
    TestWorld w;
    AudioSystem& audio = LoadFixture(w);
    ASSERT_EQ(audio.sounds().size(), 3u);
    const AudioClip* bgm = audio.sounds().Find("MainBGM");
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->length, 2);
    EXPECT_TRUE(bgm->loop);
    EXPECT_FALSE(audio.sounds().Find("Door")->loop);
    EXPECT_EQ(audio.sounds().Find("door"), nullptr); // names are exact
}

TEST(Audio, BadSoundListsGiveErrorsAndKeepTheListAsItWas) {
    struct Row {
        const char* json;
        const char* error;
    };
    // Each row pairs a bad list with a part of the message it must log. The last row has a good
    // entry before the bad one: "entry 1" counts from 0, and the good "A" must not be kept, so a
    // list is taken whole or not at all.
    const Row rows[] = {
        {"", "not valid JSON"},
        {R"([{"name": "A", "length": 1})", "not valid JSON"},
        {R"({"name": "A", "length": 1})", "expected an array"},
        {"[3]", "expected an object"},
        {R"([{"length": 1}])", "\"name\" must be"},
        {R"([{"name": "", "length": 1}])", "\"name\" must be"},
        {R"([{"name": "A"}])", "\"length\" must be"},
        {R"([{"name": "A", "length": "1"}])", "\"length\" must be"},
        {R"([{"name": "A", "length": -1}])", "out of range"},
        {R"([{"name": "A", "length": 1, "loop": 1}])", "\"loop\" must be"},
        {R"([{"name": "A", "length": 1, "lenght": 2}])", "unknown member \"lenght\""},
        {R"([{"name": "A", "length": 1}, {"name": "A", "length": 2}])", "duplicate name"},
        {R"([{"name": "A", "length": 1}, {"name": 5, "length": 2}])", "entry 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        TestWorld w;
        // A good list is loaded first, so there are three sounds that the failed load could have
        // damaged.
        AudioSystem& audio = LoadFixture(w);
        EXPECT_FALSE(audio.LoadSoundList(row.json));
        EXPECT_TRUE(w.log().Contains(row.error));
        EXPECT_EQ(audio.sounds().size(), 3u);
        EXPECT_EQ(audio.sounds().Find("A"), nullptr);
    }
}

TEST(Audio, IsPlayingFollowsTheClockAndAClipThatDoesNotLoopStopsAtItsEnd) {
    TestWorld w;
    LoadFixture(w);
    AudioSource* door = Source(w, "Door");
    door->Play();
    EXPECT_TRUE(door->isPlaying());
    w.Advance(0.4);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_NEAR(door->time(), 0.4, 1e-5);
    // This passes the 0.5 s end. The position then returns to 0 instead of resting at the clip's
    // length.
    w.Advance(0.2);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_EQ(door->time(), 0);

    door->Play();
    // At 60 frames a second, 29 frames are about 0.483 s and the 30th reaches 0.5 s. A clip is
    // thus over on reaching its length, not one frame later.
    w.Frames(29);
    EXPECT_TRUE(door->isPlaying());
    w.Frames(1); // 0.5 s: done
    EXPECT_FALSE(door->isPlaying());

    AudioSource* music = Source(w, "MainBGM");
    music->Play();
    // Two full rounds of the 2 s clip take 4 s, which leaves the position at 0.5.
    w.Advance(4.5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5, 1e-4);

    // The source's own flag loops a clip that does not.
    door->loop = true;
    door->Play();
    // 1.25 s is two rounds of 0.5 s and 0.25 s into the third.
    w.Advance(1.25);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_NEAR(door->time(), 0.25, 1e-4);
}

TEST(Audio, PauseHoldsThePositionPitchSetsTheSpeedAndTheTimeScaleDoesNot) {
    TestWorld w;
    LoadFixture(w);
    AudioSource* door = Source(w, "Door");
    door->Play();
    w.Advance(0.2);
    door->Pause();
    EXPECT_FALSE(door->isPlaying());
    EXPECT_TRUE(door->isPaused());
    // Twice the clip's length passes while paused. If the pause did not hold, the position could
    // not still be 0.2.
    w.Advance(1);
    EXPECT_NEAR(door->time(), 0.2, 1e-5);
    door->UnPause();
    w.Advance(0.2);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_NEAR(door->time(), 0.4, 1e-5);
    door->Stop();
    EXPECT_FALSE(door->isPlaying());
    EXPECT_EQ(door->time(), 0);

    // The time scale stays at 0 for the rest of the test, so each later advance of the position
    // shows that sound ignores it.
    w.time().timeScale = 0;
    // Pitch 0 freezes the position but does not stop the source: it still counts as playing.
    door->pitch = 0;
    door->Play();
    w.Advance(1);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_EQ(door->time(), 0);
    door->pitch = 2;
    // At pitch 2 the position moves twice as fast: 0.1 s gives 0.2, and the next 0.15 s adds 0.3
    // and reaches the end at 0.5.
    w.Advance(0.1);
    EXPECT_NEAR(door->time(), 0.2, 1e-5);
    w.Advance(0.15);
    EXPECT_FALSE(door->isPlaying());

    door->pitch = 1;
    door->Play();
    // Set after `Play`, so the sound has only 0.05 s left and ends within the next 0.1 s.
    door->SetTime(0.45f);
    w.Advance(0.1);
    EXPECT_FALSE(door->isPlaying());
}

TEST(Audio, TheRecorderKeepsEveryStartInOrderWithItsSource) {
    TestWorld w;
    AudioSystem& audio = LoadFixture(w);
    AudioSource* door = Source(w, "Door", "DoorSpeaker");
    AudioSource* music = Source(w, "MainBGM", "Music");
    // Muting does not keep a start out of the record; it is only marked as muted.
    music->mute = true;
    door->Play();
    music->Play();
    door->PlayOneShot("Touch", 0.5f);
    const auto& plays = audio.recorder().plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(audio.recorder().ClipNames(), (std::vector<std::string>{"Door", "MainBGM", "Touch"}));
    EXPECT_EQ(plays[0].source.Get(), door);
    EXPECT_EQ(plays[1].sourcePath, "Music");
    EXPECT_TRUE(plays[1].muted);
    EXPECT_TRUE(plays[2].oneShot);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);

    // A one-shot plays for its own length over the source, leaving its clip alone.
    AudioSource* shot = Source(w, "Door", "Shot");
    shot->PlayOneShot("Touch");
    EXPECT_TRUE(shot->isPlaying());
    // The position belongs to the source's own clip, so a one-shot leaves it at 0 while
    // `isPlaying` is true.
    EXPECT_EQ(shot->time(), 0);
    // Touch lasts 0.25 s, so it is still sounding at 0.2 s and over at 0.3 s. Door's 0.5 s plays
    // no part.
    w.Advance(0.2);
    EXPECT_TRUE(shot->isPlaying());
    w.Advance(0.1);
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_EQ(shot->clip, "Door");

    w.Destroy(&door->gameObject());
    w.Frames(1);
    // The record outlives its source: the reference becomes null, while the path still tells which
    // object played.
    EXPECT_EQ(plays[0].source.Get(), nullptr);
    EXPECT_EQ(plays[0].sourcePath, "DoorSpeaker");
}

TEST(Audio, EnablePlaysOnAwakeDisableStopsAndADisabledSourceRefuses) {
    TestWorld w;
    AudioSystem& audio = LoadFixture(w);
    auto* o = w.CreateObject("speaker");
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = "MainBGM";
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(w.log().Contains("disabled audio source"));
    EXPECT_EQ(audio.recorder().plays().size(), 0u);
    // Activating the object starts the clip, because `playOnAwake` is on unless it is switched
    // off, as happens further down.
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // No frame passes between the activation and this call, and the recorder must hold one start
    // for both.
    s->Play(); // switched on, then played: one sound
    EXPECT_EQ(audio.recorder().Count("MainBGM"), 1u);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = false;
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());

    ClassRegistry registry;
    RegisterAudioClasses(registry);
    ASSERT_NE(registry.Find("AudioSource"), nullptr);
    // Calls the methods by name, with the clip name passed as a string argument.
    EXPECT_TRUE(w.CallMethod(*s, "Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(w.CallMethod(*s, "PlayOneShot", std::string("Touch")));
    // The first MainBGM is from the activation and the second from the call by name. The refused
    // play and the silent enabling left no entry.
    EXPECT_EQ(audio.recorder().ClipNames(), (std::vector<std::string>{"MainBGM", "MainBGM", "Touch"}));
}

TEST(Audio, AClipMissingFromTheSoundListIsRecordedWarnedOnceAndPlaysNoTime) {
    TestWorld w;
    // No sound list is loaded in this world, so the clip has no known length.
    AudioSource* s = Source(w, "Ghost");
    s->Play();
    // With a frame between them, the second `Play` is recorded as a start of its own.
    w.Frames(1);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // The warning appears once for the two starts, while the recorder counts both, so a missing
    // clip can still be checked by name.
    EXPECT_EQ(w.log().Count("\"Ghost\" is not in the sound list"), 1u);
    EXPECT_EQ(w.Context<AudioSystem>().recorder().Count("Ghost"), 2u);
}

} // namespace
} // namespace vesk::testing

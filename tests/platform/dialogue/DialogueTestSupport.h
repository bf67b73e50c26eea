#pragma once

#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/TestConversationView.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

// Every by-name call a Talker receives, as "object.Method[:arg]", in order.
struct TalkerCalls {
    std::vector<std::string> lines;
};

// A character whose methods conversations call by name.
class Talker : public Component {
    VESK_COMPONENT(Talker, Component)
public:
    static void Bind(ClassBuilder& b);

    void SetFlag() { Note("SetFlag"); }
    void Give(int n) { Note("Give:" + std::to_string(n)); }
    void Remember(const std::string& what) { Note("Remember:" + what); }
    void Meet(GameObject* other) { Note("Meet:" + (other ? other->name() : std::string("nobody"))); }
    // An item popup: the conversation waits until it closes.
    void OpenPopup();
    void Stop();
    void Rename(const std::string& title);
    void OnConversationStart();
    void OnConversationEnd();

private:
    void Note(const std::string& line) {
        world().Context<TalkerCalls>().lines.push_back(name() + "." + line);
    }
};

// The fixture folder tests/fixtures/dialogue/<name>.
std::string DialogueFixture(const std::string& name);

// Files "a.json", "b.json", ... from JSON texts.
std::vector<DatabaseFile> Files(const std::vector<std::string>& texts);

// The settings, actors, quests and variables of the in-code databases, plus `conversations`
// (a JSON list).
std::vector<DatabaseFile> WithConversations(const std::string& conversations);

// A test world with the conversation system, its test view and the Talker class registered.
struct DialogueWorld {
    DialogueWorld();
    TestWorld world;
    DialogueSystem& system;
    std::shared_ptr<TestConversationView> view;

    Transform* Object(const std::string& name);
    const std::vector<std::string>& Calls() { return world.Context<TalkerCalls>().lines; }
    // Loads and fails the test on errors.
    void Load(const std::vector<DatabaseFile>& files);
    void LoadFixture();
};

} // namespace vesk::testing

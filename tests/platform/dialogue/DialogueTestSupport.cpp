/*
 * Sets up the world that the dialogue tests share and records what conversations do to the
 * characters in it. Constructing a DialogueWorld registers the component classes and the test
 * view; a test then loads a database, creates characters by name and starts a conversation. Calls
 * reach a Talker through the names bound here, and each adds a line to a list kept in the world's
 * context, where tests read the order of events.
 */
#include "DialogueTestSupport.h"

#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueClasses.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

namespace vesk::testing {

VESK_DEFINE_COMPONENT(Talker, "Talker")

void Talker::Bind(ClassBuilder& b) {
    // The strings are the names that databases use in their calls. A load with method checks on
    // accepts a method only if a registered class has it.
    b.Method("SetFlag", &Talker::SetFlag);
    b.Method("Give", &Talker::Give);
    b.Method("Remember", &Talker::Remember);
    b.Method("Meet", &Talker::Meet);
    b.Method("OpenPopup", &Talker::OpenPopup);
    b.Method("Stop", &Talker::Stop);
    b.Method("Rename", &Talker::Rename);
    b.Method("OnConversationStart", &Talker::OnConversationStart);
    b.Method("OnConversationEnd", &Talker::OnConversationEnd);
}

void Talker::OpenPopup() {
    // Noted before the pause, so the record shows this call ahead of whatever the pause sets off.
    // The conversation stays paused until a test calls Unpause.
    Note("OpenPopup");
    world().Context<DialogueSystem>().Pause();
}

void Talker::Stop() {
    // Noted first for the same reason: stopping may bring calls of its own.
    Note("Stop");
    world().Context<DialogueSystem>().StopConversation();
}

void Talker::Rename(const std::string& title) {
    Note("Rename:" + title);
    // Without a trigger on the same object the call is just recorded.
    if (auto* trigger = GetComponent<ConversationTrigger>()) {
        trigger->SetConversation(title);
    }
}

void Talker::OnConversationStart() {
    // Recording the running state lets a test check when the message arrives relative to the
    // system's own change of state.
    Note(std::string("OnConversationStart running=") +
         (world().Context<DialogueSystem>().IsConversationActive() ? "yes" : "no"));
}

void Talker::OnConversationEnd() {
    Note(std::string("OnConversationEnd running=") +
         (world().Context<DialogueSystem>().IsConversationActive() ? "yes" : "no"));
}

std::string DialogueFixture(const std::string& name) {
    return std::string(VESK_TEST_FIXTURES) + "/dialogue/" + name;
}

std::vector<DatabaseFile> Files(const std::vector<std::string>& texts) {
    std::vector<DatabaseFile> files;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Index 0 gives a.json and 1 gives b.json; one letter per file covers 26 texts.
        files.push_back({std::string(1, static_cast<char>('a' + i)) + ".json", texts[i]});
    }
    return files;
}

std::vector<DatabaseFile> WithConversations(const std::string& conversations) {
    // Conversations go into b.json and everything they refer to into a.json, so references across
    // files are exercised too.
    return Files({R"({
        "settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]},
        "actors": [{"name": "Player", "player": true}, {"name": "Npc"}],
        "quests": [{"name": "q", "State": "unassigned", "fields": {"Note": "x"}}],
        "variables": [{"name": "n", "type": "int", "initial": 0},
                      {"name": "flag", "type": "bool", "initial": false}]
    })",
                  R"({"conversations": )" + conversations + "}"});
}

DialogueWorld::DialogueWorld()
    : system(world.Context<DialogueSystem>()), view(std::make_shared<TestConversationView>(system)) {
    // Registration has to come before a load, which checks method names against the registered
    // classes, and before Object adds a Talker.
    world.classes().Add<Talker>();
    RegisterDialogueClasses(world.classes());
    system.SetView(view);
}

Transform* DialogueWorld::Object(const std::string& name) {
    // Asking twice for a name returns the same object. A Talker is added just on creation, so an
    // object made elsewhere is returned as it is.
    GameObject* o = world.FindObject(name, true);
    if (!o) {
        o = world.CreateObject(name);
        o->AddComponent<Talker>();
    }
    return &o->transform();
}

void DialogueWorld::Load(const std::vector<DatabaseFile>& files) {
    auto result = system.LoadDatabase(files);
    // A fatal assertion leaves this helper but not the test that called it, which carries on after
    // the failure is recorded.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

void DialogueWorld::LoadFixture() {
    auto result = system.LoadDatabaseFolder(DialogueFixture("basic"));
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

} // namespace vesk::testing

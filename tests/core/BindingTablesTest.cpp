// Every class content can name, walked through its binding table the way an engine's class
// database is checked: names resolve back to their table, nothing is declared twice along a chain,
// every entry can be used, and a fresh instance reads as the table says. Which names the content
// uses is the content check's to verify (content.check); this keeps the tables themselves sound.
#include "core/GameSetup.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vesk {
namespace {

class BindingTables : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().SetCapture(true);
        SetUpGameWorld(world, VESK_DATA_DIR, std::nullopt);
    }
    World world;
};

TEST_F(BindingTables, EveryRegisteredClassResolvesToItsOwnTable) {
    const auto classes = world.classes().All();
    ASSERT_GT(classes.size(), 200u);
    std::set<std::string> names;
    for (const ClassInfo* cls : classes) {
        SCOPED_TRACE(cls->name);
        EXPECT_FALSE(cls->name.empty());
        EXPECT_TRUE(names.insert(cls->name).second) << "registered twice";
        EXPECT_EQ(world.classes().Find(cls->name), cls);
        EXPECT_TRUE(cls->isInstance);
        // The chain ends at Component, and a class is what its bases are.
        const ClassInfo* top = cls;
        for (; top->base; top = top->base) {
            EXPECT_TRUE(cls->IsA(*top->base));
        }
        EXPECT_EQ(top->name, "Component");
    }
}

TEST_F(BindingTables, FieldsAndMethodsAreDeclaredOnceAlongTheChainAndUsable) {
    for (const ClassInfo* cls : world.classes().All()) {
        SCOPED_TRACE(cls->name);
        std::set<std::string> fields;
        for (const FieldInfo* f : cls->AllFields()) {
            SCOPED_TRACE(f->name);
            EXPECT_FALSE(f->name.empty());
            EXPECT_TRUE(fields.insert(f->name).second) << "field declared twice along the chain";
            EXPECT_TRUE(f->address && f->copy && f->load && f->isSet && f->typeName);
            EXPECT_EQ(cls->FindField(f->name), f);
            if (f->requiredFrom >= 0) {
                EXPECT_TRUE(f->required);
                EXPECT_NE(checkpoints::FindCheckpointRow(f->requiredFrom), nullptr)
                    << "required from checkpoint " << f->requiredFrom << ", which has no row";
            }
        }
        for (const ClassInfo* c = cls; c; c = c->base) {
            std::set<std::string> methods;
            for (const MethodInfo& m : c->methods) {
                EXPECT_FALSE(m.name.empty());
                EXPECT_TRUE(methods.insert(m.name).second) << c->name << "." << m.name << " declared twice";
                EXPECT_TRUE(m.invoke) << m.name;
            }
            for (const PlayedNames& played : c->plays) {
                if (!played.field.empty()) {
                    const FieldInfo* f = cls->FindField(played.field);
                    ASSERT_NE(f, nullptr) << "plays on " << played.field << ", which is not bound";
                    EXPECT_TRUE(f->type == typeid(Ref<Animator>) || f->type == typeid(Ref<GameObject>))
                        << played.field << " holds no animator";
                }
                EXPECT_FALSE(played.names.empty());
            }
        }
    }
}

TEST_F(BindingTables, AFreshInstanceIsOfItsClassAndItsReferencesReadUnset) {
    int made = 0;
    for (const ClassInfo* cls : world.classes().All()) {
        if (!cls->create) {
            continue;
        }
        SCOPED_TRACE(cls->name);
        std::unique_ptr<Component> c = cls->create();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(&c->GetClass(), cls);
        EXPECT_TRUE(cls->isInstance(*c));
        for (const FieldInfo* f : cls->AllFields()) {
            const bool reference = f->kind == FieldKind::ObjectRef || f->kind == FieldKind::ComponentRef;
            if (reference) {
                EXPECT_FALSE(f->isSet(*c)) << f->name << " reads set before content set it";
            }
            if (f->kind == FieldKind::Int || f->kind == FieldKind::Float || f->kind == FieldKind::Bool ||
                f->kind == FieldKind::String) {
                EXPECT_TRUE(f->isSet(*c)) << f->name;
            }
        }
        ++made;
    }
    EXPECT_GT(made, 200);
}

// GetComponent answers from the tables' chains: for every pair of classes the chain must say what
// the language says of an instance, or a class declared with the wrong base would hide from it.
TEST_F(BindingTables, EveryChainSaysWhatAnInstanceIsAsTheLanguageDoes) {
    const auto classes = world.classes().All();
    int pairs = 0;
    for (const ClassInfo* cls : classes) {
        if (!cls->create) {
            continue;
        }
        std::unique_ptr<Component> c = cls->create();
        ASSERT_EQ(c->ExactClass(), nullptr) << "known only once attached";
        for (const ClassInfo* other : classes) {
            if (cls->IsA(*other) != other->isInstance(*c)) {
                ADD_FAILURE() << cls->name << (cls->IsA(*other) ? " chains to " : " does not chain to ")
                              << other->name << ", which the language disagrees with";
            }
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 200 * 200);
}

} // namespace
} // namespace vesk

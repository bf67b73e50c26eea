/*
 * Supplies a component that turns the callbacks it receives into text lines, so a test can check
 * which ran and in what order. Each callback hands a short word to Log, which puts name() and a
 * dot before it and appends the line to the Trace in the world's context. Probes of one world
 * therefore share one list, and their lines interleave in call order.
 */
#pragma once

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <string>
#include <vector>

namespace vesk::testing {

// Every callback a Probe receives, as "name.Callback", in order.
struct Trace {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    size_t Count(const std::string& s) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l == s;
        }
        return n;
    }
    // Gives the first match, or -1 when the line is absent; -1 sorts before every real index, so
    // order checks need presence checked too.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == s) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

class Probe : public Component {
    VESK_COMPONENT(Probe, Component)
public:
    static void Bind(ClassBuilder& b);
    int value = 0;
    std::string label;
    Ref<GameObject> other;
    Ref<Probe> buddy;
    std::vector<Ref<GameObject>> list;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }

    void Poke() { Log("Poke"); }
    void SetValue(int v) { value = v; }
    void Say(const std::string& s) { Log("Say:" + s); }
    // The cast drops the fraction: 1.25 becomes 12.5 and is logged as "Scale:12".
    void Scale(float f) { Log("Scale:" + std::to_string(static_cast<int>(f * 10))); }

    bool quiet = false; // keeps per-frame callbacks out of the trace

private:
    void Log(const std::string& cb) {
        // Start, OnEnable and the other callbacks are recorded even when quiet.
        if (quiet && (cb == "Update" || cb == "FixedUpdate" || cb == "LateUpdate")) {
            return;
        }
        world().Context<Trace>().Add(name() + "." + cb);
    }
};

} // namespace vesk::testing

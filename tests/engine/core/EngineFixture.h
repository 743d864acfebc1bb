/*
 * Gives engine tests a journal to compare against: Recorder components write their hooks into it
 * as they run, and EngineTest owns it together with the engine that drives them. A test adds
 * scenes, boots the engine, steps it with Frames and then compares the journal, whole or filtered
 * by Only. Recorder keeps a bare pointer, so the journal has to outlive it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"

// Writes every lifecycle call as "<object>.<Hook>" into a shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string label = {})
      : journal_(journal), label_(std::move(label)) {
    Expose("Ping", &Recorder::Ping);
  }
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override {
    Note("OnDisable");
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }
  void Ping() { Note("Ping@" + std::to_string(Time::frameCount)); }
  // Endless on purpose: it notes a tick before its first wait and then one per resumption, so the
  // journal shows in which frames the routine ran.
  Routine Ticks() {
    for (;;) {
      Note("Tick@" + std::to_string(Time::frameCount));
      co_await NextFrame{};
    }
  }

  // Extra work a test hangs on a hook, run after the hook is written down.
  std::function<void()> onAwake, onStart, onUpdate, onDisable, onDestroy;

 private:
  // Without a label the object's own name is used, looked up anew at each note.
  void Note(const std::string& hook) { journal_->push_back((label_.empty() ? name() : label_) + "." + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

class EngineTest : public ::testing::Test {
 protected:
  // A fixture that overrides this calls it first, so its own setup is not wiped. The engine member
  // is already constructed by then.
  void SetUp() override { ProcessStart::ResetAll(); }

  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Journal entries that start with `prefix`, in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind(prefix, 0) == 0) out.push_back(j);
    return out;
  }

  std::vector<std::string> journal;  // before the engine: its teardown still writes here
  Engine engine;
};

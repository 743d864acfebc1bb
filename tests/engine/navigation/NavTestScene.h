#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

// A live scene on a flat 200 m ground made of box colliders (its top at y = 0), with helpers to
// stand walls, pillars and agents on it. Restart() models a fresh launch: a new engine and fresh
// collision and navigation worlds.
class NavTest : public ::testing::Test {
 public:  // the table rows of the tests build through it too
  NavTest() { Restart(); }
  ~NavTest() override { engine.reset(); }

  void Restart() {
    engine.reset();
    ProcessStart::ResetAll();
    engine = std::make_unique<Engine>();
    engine->AddScene("Test", [this](Scene& s) { root = s.CreateRoot("World"); });
    engine->Boot();
    engine->Step(kFrame);
    // Four slabs rather than one, so the mesh is built from several shapes meeting edge to edge.
    for (int i = 0; i < 4; ++i) {
      const float x = (i % 2 ? 50.f : -50.f), z = (i / 2 ? 50.f : -50.f);
      Box("Ground" + std::to_string(i), {x, -1, z}, {100, 1, 100});
    }
  }

  // A box whose base sits at `base` (the middle of its footprint), turned `yaw` degrees.
  BoxCollider* Box(const std::string& name, Vector3 base, Vector3 size, float yaw = 0) {
    GameObject* g = root->AddChild(name);
    g->transform().SetPosition(base);
    g->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    return box;
  }
  template <class C>
  C* Shape(const std::string& name, Vector3 at, Quaternion rotation = Quaternion::identity()) {
    GameObject* g = root->AddChild(name);
    g->transform().SetPosition(at);
    g->transform().SetRotation(rotation);
    return g->AddComponent<C>();
  }
  NavAgent* Agent(const std::string& name, Vector3 at, bool followTransform = false) {
    GameObject* g = root->AddChild(name);
    g->transform().SetPosition(at);
    auto* agent = g->AddComponent<NavAgent>();
    agent->followTransform = followTransform;
    return agent;
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  // Steps until `done` holds or `seconds` of game time have passed; answers whether it held.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      engine->Step(kFrame);
      if (done()) return true;
    }
    return false;
  }

  static float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
  }

  static constexpr double kFrame = 1.0 / 60;
  std::unique_ptr<Engine> engine;
  GameObject* root = nullptr;
};

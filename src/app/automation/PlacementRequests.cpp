// ads.placements: the ad placements of the scene being played and what each last asked for.

#include <string>

#include "app/Game.h"
#include "app/automation/Console.h"
#include "app/automation/Requests.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "placements/AdPlacement.h"

using nlohmann::json;

namespace {

// "root/child/child", the form `find` takes.
std::string PathOf(const GameObject& g) {
  // Built from the object upwards, each parent put in front: "c", then "b/c", then "a/b/c". A root
  // has no parent, so its path is just its name.
  std::string path = g.name;
  for (const GameObject* p = g.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

json ListPlacements(Console& console, const json&) {
  json list = json::array();
  const Scene* scene = console.game().engine().activeScene();
  // No scene is answered with an empty list, not a refusal.
  if (!scene) return {{"placements", list}};
  // Passing true takes in placements on inactive objects too, which is why each entry carries
  // `active`: that needs both the component enabled and its object active in the hierarchy.
  for (const auto& root : scene->roots())
    for (const AdPlacement* p : root->GetComponentsInChildren<AdPlacement>(true)) {
      const AdPlacement::Asked& asked = p->LastAsked();
      json entry{{"component", std::string(p->TypeName())},
                 {"object", PathOf(p->gameObject())},
                 {"active", p->enabled() && p->gameObject().activeInHierarchy()},
                 {"asked", asked.requests}};
      // A negative frame means nothing was asked yet, so the frame and time are left out.
      if (asked.frame >= 0) {
        entry["askedFrame"] = asked.frame;
        entry["askedAt"] = asked.realtime;
      }
      list.push_back(std::move(entry));
    }
  return {{"placements", list}};
}

constexpr Request kRequests[] = {{"ads.placements", ListPlacements}};

}  // namespace

std::span<const Request> PlacementRequests() { return kRequests; }

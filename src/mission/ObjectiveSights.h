#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Transform;

// One thing of the current objective the head-up display points the player to.
struct ObjectiveSight {
  enum class Kind { Enemy, Zone };
  Kind kind = Kind::Enemy;
  Vector3 position = Vector3::zero();  // an enemy's feet, a zone's centre on the ground
  bool onRadar = false;  // a zone always; an enemy once it has been seen or has fired
  bool pointed = false;  // an arrow at the screen's edge, or a mark over it when in view
};

// What the player has found of the fight. The radar only shows an enemy of the current objective
// once the player could have known of it: it stood in the open within sight of them, or it has
// fired. A found enemy stays found, also when it slips back behind a container. The last two
// enemies of a kill objective are pointed at wherever they are, so a mission never ends in a
// search; the zone of a Secure or Rescue objective is shown and pointed at from its start.
class ObjectiveSights : public Component {
 public:
  static inline ObjectiveSights* instance = nullptr;
  ObjectiveSights();
  ~ObjectiveSights() override;

  // An enemy in the open this close, and this near the middle of the view, counts as seen.
  static constexpr float kSpotReach = 60;
  static constexpr float kSpotCosine = 0.77f;  // about 40 degrees off the view's centre
  // An objective with this few enemies left has them all pointed at.
  static constexpr int kPointedAtMost = 2;

  Transform* view = nullptr;  // the first-person look; found on the first frame when unset

  void Update() override;
  // The current objective's live enemies and open zones, in the objective's order.
  std::vector<ObjectiveSight> Sights() const;
  bool Known(const GameObject& enemy) const;

 private:
  bool InPlainView(const GameObject& enemy) const;
  std::vector<Ref<GameObject>> known_;
};

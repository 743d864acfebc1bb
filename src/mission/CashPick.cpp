#include "mission/CashPick.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/log/Logging.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "mission/GameDialogs.h"

namespace {
// Out of the body it fell from, and up, so it comes down in the open beside it.
constexpr Vector3 kRise{1, 5, 1};
// How far from the body its ground may be looked for on the navigation mesh.
constexpr float kFindGround = 3;

// Where beside the body the pickup comes down: the walkable ground a step from it, as long as the
// mesh leads there from the body. Beside a container the step would end on its roof, out of the
// player's reach; the mesh stops at the container's foot, so the cash falls there instead. With
// no mesh near (a scene without one), the plain step.
Vector3 GroundBeside(Vector3 body) {
  const Vector3 step = body + Vector3{kRise.x, 0, kRise.z};
  Vector3 from;
  if (!Navigation::SamplePosition(body, kFindGround, from)) return step;
  Vector3 reached;
  Navigation::Raycast(from, step, reached);
  return reached;
}
}  // namespace

CashPick::CashPick() { Expose("IsDestroy", &CashPick::IsDestroy); }

void CashPick::Start() {
  const Vector3 ground = GroundBeside(transform().position());
  transform().SetPosition({ground.x, transform().position().y + kRise.y, ground.z});
}

void CashPick::OnTriggerEnter(Collider& other) {
  if (collected || !other.gameObject().CompareTag("Player")) return;
  // The player may step out and back in before it goes: it pays once all the same.
  collected = true;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(coin);
  Logging::Log("sound pick up coin");
  const auto& children = gameObject().children();
  if (children.size() > kEffectChild) children[kEffectChild]->SetActive(true);
  Invoke("IsDestroy", kRemoveAfter);
  GameDialogs* dialogs = GameDialogs::instance;
  if (!dialogs) return;
  Logging::Log("a value before add" + std::to_string(a));
  Logging::Log("Score value before add" + std::to_string(dialogs->score));
  dialogs->AddPickedUpCash(a);
  Logging::Log("a value after add" + std::to_string(a));
  Logging::Log("Score value after add" + std::to_string(dialogs->score));
}

void CashPick::IsDestroy() { Object::Destroy(&gameObject()); }

const FieldTable& CashPick::Fields() {
  using C = CashPick;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("a", &C::a)
      .Field("effect", &C::effect)
      .Field("rb", &C::rb)
      .Field("thrust", &C::thrust)
      .Field("coin", &C::coin);
  return table;
}

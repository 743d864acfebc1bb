#include "mission/CashPick.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "mission/GameDialogs.h"

namespace {
// Out of the body it fell from, and up, so it comes down in the open beside it.
constexpr Vector3 kRise{1, 5, 1};
}  // namespace

CashPick::CashPick() { Expose("IsDestroy", &CashPick::IsDestroy); }

void CashPick::Start() { transform().SetPosition(transform().position() + kRise); }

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

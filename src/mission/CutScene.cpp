/*
 * Raises the animator's Jump flag and leaves it raised; other colliders entering are only logged.
 */
#include "mission/CutScene.h"

#include "engine/log/Logging.h"
#include "engine/physics/Collider.h"
#include "kit/KitAnimator.h"

void CutScene::OnTriggerEnter(Collider& other) {
  Logging::Log("Jump Trigger");
  if (!other.gameObject().CompareTag("Jump")) return;
  if (Anim) Anim->SetBool("Jump", true);
  Logging::Log("Anim Jump");
}

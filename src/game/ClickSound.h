#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The menus' click: the button sound as a one-shot on the component's own audio source. A
// screen without a source stays silent rather than failing the press.
inline void PlayClick(const Component& owner, const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return;
  if (auto* source = owner.GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

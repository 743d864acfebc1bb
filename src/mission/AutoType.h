#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Text;

class FieldTable;

// Rides on the success statement: a second after the statement appears it asks for the success
// dialog. The typing fields are carried for the scene and do nothing.
class AutoType : public Component {
 public:
  // What tools read by name, "AutoType.<field>" (engine/core/FieldTable.h).
  static const FieldTable& Fields();

  AutoType();

  float letterPause = 0.2f;
  float StartTime = 0.5f;
  std::shared_ptr<AudioClip> keyStroke;
  Text* missionText = nullptr;
  std::string message1;
  std::string message;

  void OnEnable() override;
  void compGame();
};

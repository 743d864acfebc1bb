/*
 * Puts a single root object in the scene, stretched over its parent and showing one fixed line of
 * text.
 */
#include "scenes/PlaceholderStartScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void BuildPlaceholderStartScene(Scene& scene) {
  GameObject* placeholder = scene.CreateRoot("PlaceholderUntilStartScreens");
  placeholder->AddComponent<RectTransform>()->Stretch();
  auto* text = placeholder->AddComponent<Text>();
  text->text = "Redmarch: start screens not built yet";
}

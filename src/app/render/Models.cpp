#include "app/render/Models.h"

#include "app/render/ModelParts.h"

namespace {

ModelTable AllModels() {
  ModelTable table;
  AddWeaponModels(table);
  AddPropModels(table);
  AddSoldierModels(table);
  return table;
}

}  // namespace

const std::vector<Primitive>* FindModel(std::string_view name) {
  // Built on first use and never changed after, so the pointers handed out stay good.
  static const ModelTable models = AllModels();
  const auto it = models.find(name);
  return it == models.end() ? nullptr : &it->second;
}

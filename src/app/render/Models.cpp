#include "app/render/Models.h"

const std::vector<Primitive>* FindModel(std::string_view) { return nullptr; }

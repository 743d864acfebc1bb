#include "app/render/ViewModel.h"

void ViewModel::Update(double) { primitives_.clear(); }

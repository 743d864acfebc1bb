/*
 * Ties a body's registration with Physics to being enabled, ending it at destruction too.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }
Rigidbody::~Rigidbody() { Physics::Unregister(this); }

#include "engine/physics/BodyWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kMaxSubStep = 1.f / 60;
// A body that has been slow for this long falls asleep (Bullet's own default is two seconds,
// which leaves a settled ragdoll twitching on the ground well after it has stopped).
constexpr float kSleepSeconds = 0.5f;
constexpr int kSolverIterations = 30;
// A contact holds a body up when its normal points this close to straight up.
constexpr float kGroundNormalY = 0.7f;
// A body with no solid collider still needs a mass spread to turn: that of a small ball.
constexpr float kBareRadius = 0.1f;

bool SamePose(const WorldPose& a, const WorldPose& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

btTransform PoseToBullet(const WorldPose& pose) {
  return btTransform(ToBullet(pose.rotation.normalized()), ToBullet(pose.position));
}

// A frame with `axis` as its column `column`: a cone twist twists about x, a hinge turns about z.
btMatrix3x3 BasisAlong(btVector3 axis, int column) {
  axis.normalize();
  btVector3 a, b;
  btPlaneSpace1(axis, a, b);
  btMatrix3x3 m;
  if (column == 0) m.setValue(axis.x(), a.x(), b.x(), axis.y(), a.y(), b.y(), axis.z(), a.z(), b.z());
  else m.setValue(a.x(), b.x(), axis.x(), a.y(), b.y(), axis.y(), a.z(), b.z(), axis.z());
  return m;
}

// Bodies that share a non-zero group (kept in the user index) never meet, on top of Bullet's own
// group and mask test.
struct GroupFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return a->getUserIndex() == 0 || a->getUserIndex() != b->getUserIndex();
  }
};

}  // namespace

struct BodyWorld::Impl {
  struct Body {
    Rigidbody* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // a compound's children
    std::unique_ptr<btRigidBody> body;
    // What the last step left in the component, to tell game code's changes from ours.
    WorldPose written;
    Vector3 velocity, angularVelocity;
    float mass = 0;
    int group = 0;
    bool grounded = false;
  };
  struct Link {
    Joint* component = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    const Body* a = nullptr;
    const Body* b = nullptr;
  };

  // Declared in the order Bullet needs them built; torn down in reverse.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  GroupFilter filter;

  std::vector<BulletShape> statics;
  std::vector<std::unique_ptr<btCollisionObject>> staticObjects;
  std::uint64_t staticVersion = 0;  // Physics::StaticVersion starts above this
  std::vector<std::unique_ptr<Body>> bodies;  // in the order they entered
  std::vector<Link> links;

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gDeactivationTime = kSleepSeconds;
    // A blast throws a ragdoll's light hands harder than its chest; more solver rounds keep the
    // joints from stretching under it.
    world.getSolverInfo().m_numIterations = kSolverIterations;
  }
  ~Impl() {
    while (!links.empty()) DropLink(links.size() - 1);
    while (!bodies.empty()) DropBody(bodies.size() - 1);
    DropStatics();
  }

  Body* Find(const Rigidbody* r) {
    for (auto& b : bodies)
      if (b->component == r) return b.get();
    return nullptr;
  }

  // ---- the still geometry ----------------------------------------------------------------

  void DropStatics() {
    for (auto& o : staticObjects) world.removeCollisionObject(o.get());
    staticObjects.clear();
    statics.clear();
  }

  // Surfaces pass the bodies' own numbers through: Bullet multiplies restitution and friction,
  // and adds each side's rolling friction times the other's friction.
  void SyncStatics() {
    const std::vector<StaticShape>& shapes = Physics::StaticShapes();
    const std::uint64_t version = Physics::StaticVersion();
    if (version == staticVersion) return;
    staticVersion = version;
    DropStatics();
    for (const StaticShape& s : shapes) {
      statics.push_back(MakeBulletShape(s.frame));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(statics.back().shape.get());
      o->setWorldTransform(statics.back().place);
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o->setFriction(1);
      o->setRestitution(1);
      o->setRollingFriction(0);
      o->setSpinningFriction(0);
      o->setUserIndex(0);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      staticObjects.push_back(std::move(o));
    }
  }

  // ---- bodies ----------------------------------------------------------------------------

  static bool Dynamic(const Rigidbody* r) { return r->isActiveAndEnabled() && !r->isKinematic; }

  // The solid colliders that make up a body: its own and those of children with no body of
  // their own, in the order the tree lists them.
  static void Gather(const GameObject& g, std::vector<ColliderFrame>& frames, bool top) {
    if (!top) {
      const Rigidbody* own = g.GetComponent<Rigidbody>();
      if (own && own->isActiveAndEnabled()) return;
    }
    for (const auto& c : g.components())
      if (const auto* collider = dynamic_cast<const Collider*>(c.get());
          collider && !collider->isTrigger && collider->isActiveAndEnabled())
        frames.push_back(collider->WorldFrame());
    for (const auto& child : g.children()) Gather(*child, frames, false);
  }

  void AddBody(Rigidbody* r) {
    auto entry = std::make_unique<Body>();
    Body& b = *entry;
    b.component = r;
    const WorldPose pose = r->transform().worldPose();
    const btTransform place = PoseToBullet(pose);
    std::vector<ColliderFrame> frames;
    Gather(r->gameObject(), frames, true);
    const float mass = r->mass > 0 ? r->mass : 1.f;
    btVector3 inertia(0, 0, 0);
    if (frames.empty()) {
      b.shape = std::make_unique<btEmptyShape>();
      const float i = 0.4f * mass * kBareRadius * kBareRadius;
      inertia.setValue(i, i, i);
    } else {
      std::vector<BulletShape> shapes;
      for (const ColliderFrame& f : frames) shapes.push_back(MakeBulletShape(f));
      const btTransform local = place.inverse() * shapes[0].place;
      const bool centred = local.getOrigin().length2() < 1e-12f &&
                           local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
      if (shapes.size() == 1 && centred) {
        b.shape = std::move(shapes[0].shape);
      } else {
        // The body turns about its object's origin, as its transform does.
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
        for (BulletShape& s : shapes) {
          compound->addChildShape(place.inverse() * s.place, s.shape.get());
          b.parts.push_back(std::move(s.shape));
        }
        b.shape = std::move(compound);
      }
      b.shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
    info.m_startWorldTransform = place;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.mass = mass;
    b.group = r->collisionGroup;
    b.body->setUserIndex(b.group);
    world.addRigidBody(b.body.get());
    // Whatever it carried in while kinematic or before it entered is its start.
    b.body->setLinearVelocity(ToBullet(r->velocity));
    b.body->setAngularVelocity(ToBullet(r->angularVelocity * Mathf::Deg2Rad));
    b.written = pose;
    b.velocity = r->velocity;
    b.angularVelocity = r->angularVelocity;
    bodies.push_back(std::move(entry));
  }

  void DropBody(std::size_t index) {
    const Body* b = bodies[index].get();
    for (std::size_t i = links.size(); i-- > 0;)
      if (links[i].a == b || links[i].b == b) DropLink(i);
    world.removeRigidBody(bodies[index]->body.get());
    bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // Game code's changes since the last step, and the settings that may change any time.
  void TakeChanges(Body& b) {
    Rigidbody& r = *b.component;
    btRigidBody& body = *b.body;
    const WorldPose pose = r.transform().worldPose();
    bool wake = false;
    if (!SamePose(pose, b.written)) {
      const btTransform place = PoseToBullet(pose);
      body.setWorldTransform(place);
      body.setInterpolationWorldTransform(place);
      b.written = pose;
      wake = true;
    }
    if (!(r.velocity == b.velocity)) {
      body.setLinearVelocity(ToBullet(r.velocity));
      b.velocity = r.velocity;
      wake = true;
    }
    if (!(r.angularVelocity == b.angularVelocity)) {
      body.setAngularVelocity(ToBullet(r.angularVelocity * Mathf::Deg2Rad));
      b.angularVelocity = r.angularVelocity;
      wake = true;
    }
    const float mass = r.mass > 0 ? r.mass : 1.f;
    if (mass != b.mass) {
      btVector3 inertia(0, 0, 0);
      b.shape->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.updateInertiaTensor();
      b.mass = mass;
      wake = true;
    }
    if (r.collisionGroup != b.group) {
      b.group = r.collisionGroup;
      body.setUserIndex(b.group);
      // Pairs found under the old group go; the broadphase finds the right ones again.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher);
      wake = true;
    }
    body.setRestitution(r.bounciness);
    body.setFriction(r.friction);
    body.setRollingFriction(r.rollingFriction);
    body.setDamping(std::clamp(r.drag, 0.f, 1.f), std::clamp(r.angularDrag, 0.f, 1.f));
    body.setGravity(r.useGravity ? ToBullet(Physics::gravity) : btVector3(0, 0, 0));
    if (wake) body.activate(true);
  }

  // Answers whether the body moved.
  bool WriteBack(Body& b) {
    Rigidbody& r = *b.component;
    const btRigidBody& body = *b.body;
    r.sleeping = body.getActivationState() == ISLAND_SLEEPING;
    r.grounded = b.grounded;
    if (r.sleeping) {
      r.velocity = b.velocity = Vector3::zero();
      r.angularVelocity = b.angularVelocity = Vector3::zero();
      return false;
    }
    const btTransform& place = body.getWorldTransform();
    Transform& t = r.transform();
    t.SetPosition(FromBullet(place.getOrigin()));
    t.SetRotation(FromBullet(place.getRotation()));
    b.written = t.worldPose();
    r.velocity = b.velocity = FromBullet(body.getLinearVelocity());
    r.angularVelocity = b.angularVelocity = FromBullet(body.getAngularVelocity()) * Mathf::Rad2Deg;
    return true;
  }

  // Which bodies rest on something: a contact below them whose normal points up.
  void NoteGround() {
    for (auto& b : bodies) b->grounded = false;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      auto* a = static_cast<Body*>(manifold->getBody0()->getUserPointer());
      auto* b = static_cast<Body*>(manifold->getBody1()->getUserPointer());
      for (int k = 0; k < manifold->getNumContacts(); ++k) {
        const btManifoldPoint& p = manifold->getContactPoint(k);
        if (p.getDistance() > 0.02f) continue;
        // The normal points from the second body to the first.
        if (a && p.m_normalWorldOnB.y() > kGroundNormalY) a->grounded = true;
        if (b && -p.m_normalWorldOnB.y() > kGroundNormalY) b->grounded = true;
      }
    }
  }

  // ---- joints ----------------------------------------------------------------------------

  void DropLink(std::size_t index) {
    world.removeConstraint(links[index].constraint.get());
    links.erase(links.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void AddLink(Joint* j, Body& a, Body& b) {
    const Vector3 anchor = j->WorldAnchor();
    if (j->autoConnectedAnchor) j->connectedAnchor = b.component->transform().InverseTransformPoint(anchor);
    const Vector3 anchorOnB = b.component->transform().TransformPoint(j->connectedAnchor);
    const btVector3 axis = ToBullet(j->transform().TransformDirection(j->axis));
    if (axis.length2() < 1e-12f) return;
    std::unique_ptr<btTypedConstraint> made;
    if (auto* hinge = dynamic_cast<HingeJoint*>(j)) {
      const btMatrix3x3 basis = BasisAlong(axis, 2);
      const btTransform inA = a.body->getWorldTransform().inverse() * btTransform(basis, ToBullet(anchor));
      const btTransform inB = b.body->getWorldTransform().inverse() * btTransform(basis, ToBullet(anchorOnB));
      auto c = std::make_unique<btHingeConstraint>(*a.body, *b.body, inA, inB);
      if (hinge->useLimits) c->setLimit(hinge->lowLimit * Mathf::Deg2Rad, hinge->highLimit * Mathf::Deg2Rad);
      made = std::move(c);
    } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(j)) {
      const btMatrix3x3 basis = BasisAlong(axis, 0);
      const btTransform inA = a.body->getWorldTransform().inverse() * btTransform(basis, ToBullet(anchor));
      const btTransform inB = b.body->getWorldTransform().inverse() * btTransform(basis, ToBullet(anchorOnB));
      auto c = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, inA, inB);
      c->setLimit(cone->swingLimit1 * Mathf::Deg2Rad, cone->swingLimit2 * Mathf::Deg2Rad,
                  cone->twistLimit * Mathf::Deg2Rad);
      made = std::move(c);
    }
    if (!made) return;
    world.addConstraint(made.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    a.body->activate(true);
    links.push_back({j, std::move(made), &a, &b});
  }

  // A joint is in the world exactly while it is enabled and both its bodies are.
  void SyncLinks(const std::vector<Joint*>& joints) {
    for (std::size_t i = links.size(); i-- > 0;) {
      Joint* j = links[i].component;
      if (!j->isActiveAndEnabled() || Find(j->GetComponent<Rigidbody>()) != links[i].a ||
          Find(j->connectedBody.get()) != links[i].b)
        DropLink(i);
    }
    for (Joint* j : joints) {
      if (!j->isActiveAndEnabled()) continue;
      if (std::any_of(links.begin(), links.end(), [j](const Link& l) { return l.component == j; })) continue;
      Body* a = Find(j->GetComponent<Rigidbody>());
      Body* b = Find(j->connectedBody.get());
      if (a && b && a != b) AddLink(j, *a, *b);
    }
  }
};

BodyWorld::BodyWorld() : impl_(std::make_unique<Impl>()) {}
BodyWorld::~BodyWorld() = default;

bool BodyWorld::Step(const std::vector<Rigidbody*>& bodies, const std::vector<Joint*>& joints, float dt) {
  Impl& w = *impl_;
  w.SyncStatics();
  for (std::size_t i = w.bodies.size(); i-- > 0;)
    if (!Impl::Dynamic(w.bodies[i]->component)) w.DropBody(i);
  for (Rigidbody* r : bodies)
    if (Impl::Dynamic(r) && !w.Find(r)) w.AddBody(r);
  for (auto& b : w.bodies) w.TakeChanges(*b);
  w.SyncLinks(joints);
  if (dt <= 0 || w.bodies.empty()) return false;

  // Equal sub-steps, so a slow-motion frame or a long one is stepped as finely as a normal one,
  // and the same frame times always give the same steps.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-4f)));
  const float h = dt / static_cast<float>(steps);
  w.world.setGravity(ToBullet(Physics::gravity));
  for (int i = 0; i < steps; ++i) w.world.stepSimulation(h, 0);
  w.NoteGround();
  bool moved = false;
  for (auto& b : w.bodies) moved |= w.WriteBack(*b);
  return moved;
}

void BodyWorld::Forget(const Rigidbody* body) {
  Impl& w = *impl_;
  for (std::size_t i = 0; i < w.bodies.size(); ++i)
    if (w.bodies[i]->component == body) {
      w.DropBody(i);
      return;
    }
}

void BodyWorld::Forget(const Joint* joint) {
  Impl& w = *impl_;
  for (std::size_t i = 0; i < w.links.size(); ++i)
    if (w.links[i].component == joint) {
      w.DropLink(i);
      return;
    }
}

std::size_t BodyWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t BodyWorld::jointCount() const { return impl_->links.size(); }

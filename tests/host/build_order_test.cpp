// Build order: a created hook sees every collider of its build, and activation brings colliders up first.
#include <array>

#include "host/collider2d.h"
#include "host/physics2d.h"
#include "support/world.h"

namespace {

using host::Object;

// Surveys the shapes around the origin when created, as a level's play area does.
struct Surveyor : host::Component {
  int seen = -1;
  void OnCreated() override {
    std::array<host::Collider2D*, 8> buffer{};
    seen = GetEngine().GetPhysics2D().OverlapCircle({0, 0}, 1, buffer);
  }
};

class BuildOrder : public testing_support::World {};

TEST_F(BuildOrder, ACreatedHookSeesEveryColliderOfItsBuildWhateverTheOrder) {
  Surveyor* surveyor = nullptr;
  engine().Build([&] {
    surveyor = &engine().CreateObject("area").AddComponent<Surveyor>();
    for (int i = 0; i < 3; ++i)
      engine().CreateObject("rock").AddComponent<host::CircleCollider2D>().SetRadius(0.5f);
  });
  EXPECT_EQ(surveyor->seen, 3);
}

TEST_F(BuildOrder, ActivatingASubtreeBringsItsCollidersUpFirst) {
  Object* root = nullptr;
  Surveyor* surveyor = nullptr;
  engine().Build([&] {
    root = &engine().CreateObject("level");
    root->SetActive(false);
    surveyor = &root->CreateChild("area").AddComponent<Surveyor>();
    root->CreateChild("rock").AddComponent<host::CircleCollider2D>().SetRadius(0.5f);
  });
  EXPECT_EQ(surveyor->seen, -1);
  root->SetActive(true);
  EXPECT_EQ(surveyor->seen, 1);
}

}  // namespace

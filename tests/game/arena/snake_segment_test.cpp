// A snake's body links: growing at the tail, distances along the chain and following the leader.
#include "game/arena/snake_fixture.h"
#include "support/expect_near.h"

namespace {

using testing_support::ExpectNear;

using arena_testing::SnakeWorld;
using host::Vec3;
using Tidewell::Snake::SnakeSegment;

class Segments : public SnakeWorld {};

TEST_F(Segments, GrowStacksEachNewLinkOnTheTailUnderTheSameParent) {
  arena.SetPosition({10, 0, 0});  // world and local places differ, so a mix-up shows
  auto& head = MakeSnake({11, 2, 0.5f});
  head.Grow(nullptr, segment);
  head.Grow(nullptr, segment);
  auto body = Body(head);
  ASSERT_EQ(body.size(), 2u);
  ExpectNear(At(*body[0]), {11, 2, 0.51f});
  ExpectNear(At(*body[1]), {11, 2, 0.52f});
  for (auto* link : body)
    EXPECT_EQ(link->GetObject().Parent(), &arena) << "links are siblings of the head, not its children";
  EXPECT_EQ(head.GetObject().ChildCount(), 0);
}

TEST_F(Segments, GrowFromAMiddleLinkStillAppendsAtTheTail) {
  auto& head = MakeSnake();
  head.Grow(nullptr, segment);
  head.Grow(nullptr, segment);
  SnakeSegment* middle = head.NextSegment();
  Body(head)[1]->GetObject().SetPosition({4, 5, 1});
  middle->Grow(head.NextSegment(), segment);
  auto body = Body(head);
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[0], middle);
  ExpectNear(At(*body[2]), {4, 5, 1.01f});
}

TEST_F(Segments, GrowWithoutATemplateAddsNothing) {
  auto& head = MakeSnake();
  const auto objects = engine().ObjectCount();
  head.Grow(nullptr, host::TemplateOf<SnakeSegment>());
  EXPECT_EQ(head.NextSegment(), nullptr);
  EXPECT_EQ(engine().ObjectCount(), objects);
}

TEST_F(Segments, DistanceToCountsLinksAndStopsAtTheTail) {
  auto& head = MakeSnake();
  auto& other = MakeSnake({5, 5, 0});
  for (int i = 0; i < 5; ++i)
    head.Grow(nullptr, segment);
  other.Grow(nullptr, segment);
  auto body = Body(head);
  struct Case {
    const SnakeSegment* from;
    const SnakeSegment* to;
    int links;
    const char* what;
  };
  const Case cases[] = {
      {&head, &head, 0, "itself"},
      {&head, body[0], 1, "the neck"},
      {&head, body[2], 3, "its own third segment"},
      {&head, body[4], 5, "its tail"},
      {&head, other.NextSegment(), 5, "a segment of another snake"},
      {&head, &other, 5, "another head"},
      {&head, nullptr, 5, "nothing"},
      {body[1], body[4], 3, "from the middle down"},
      {body[2], &head, 2, "from the middle up: not in its chain"},
      {body[4], &head, 0, "from the tail"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from->DistanceTo(c.to), c.links) << c.what;
}

TEST_F(Segments, FollowPullsToExactlyTheDistanceOnTheLineTowardTheOldPlace) {
  auto& leader = MakeSnake({1, 1, 3});
  leader.Grow(nullptr, segment);
  SnakeSegment& link = *leader.NextSegment();

  link.GetObject().SetPosition({4, 5, 7});  // 5 away in the plane; z plays no part
  link.Follow(leader, 1);
  ExpectNear(At(link), {1.6f, 1.8f, 0});

  link.GetObject().SetPosition({1.5f, 1, 7});  // closer than the distance: not pushed
  link.Follow(leader, 1);
  ExpectNear(At(link), {1.5f, 1, 7});

  link.GetObject().SetPosition({1, 1, 7});  // right on the leader
  link.Follow(leader, 1);
  ExpectNear(At(link), {1, 1, 7});
}

TEST_F(Segments, FollowPassesDownTheChainEvenWhenTheLeaderIsGone) {
  auto& gone = MakeSnake({0, 0, 0});
  gone.Grow(nullptr, segment);
  gone.Grow(nullptr, segment);
  auto body = Body(gone);
  body[0]->GetObject().SetPosition({0, -3, 0});
  body[1]->GetObject().SetPosition({0, -9, 0});
  host::Ref<SnakeSegment> leader(&gone);
  gone.GetObject().Destroy();
  Step();
  ASSERT_FALSE(leader);

  body[0]->Follow(leader, 0.5f);
  ExpectNear(At(*body[0]), {0, -3, 0});
  ExpectNear(At(*body[1]), {0, -3.5f, 0});
}

TEST_F(Segments, AWholeChainStraightensBehindAMovedHead) {
  auto& head = MakeSnake();
  for (int i = 0; i < 4; ++i)
    head.Grow(nullptr, segment);
  head.GetObject().SetPosition({3, 4, 0});
  head.NextSegment()->Follow(head, 0.5f);
  Vec3 expected{3, 4, 0};
  for (auto* link : Body(head)) {
    expected -= Vec3{0.3f, 0.4f, 0};
    ExpectNear(At(*link), expected);
  }
}

TEST_F(Segments, LinksTrailAtTheSpacingInTheWorldWhateverTheirParents) {
  struct Case {
    bool turnedScaledArena;
    bool tailUnderNeck;
    const char* what;
  };
  const Case cases[] = {
      {true, false, "an arena that is moved, turned and scaled"},
      {false, true, "a tail placed under the neck"},
      {true, true, "both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::Object& parent = engine().CreateObject("arena");
    if (c.turnedScaledArena) {
      parent.SetPosition({10, -4, 0});
      parent.SetLocalRotation(host::Quat::Euler(0, 0, 30));
      parent.SetLocalScale({2, 0.5f, 1});
    }
    host::Object& headObject = engine().CreateObject("snake", &parent);
    auto& head = headObject.AddComponent<arena_testing::SteeredSnake>();
    for (int i = 0; i < 3; ++i)
      head.Grow(nullptr, segment);
    auto body = Body(head);
    for (auto* link : body)
      link->GetObject().SetPosition({0, 0, 0});
    if (c.tailUnderNeck) {
      // Carried by the neck from there to 5 units behind it, then pulled in like any other link.
      body[2]->GetObject().SetPosition({-3, -4, 0});
      body[2]->GetObject().SetParent(&body[1]->GetObject());
    }

    head.GetObject().SetPosition({3, 4, 0});
    head.NextSegment()->Follow(head, 0.5f);
    Vec3 expected{3, 4, 0};
    for (auto* link : body) {
      expected -= Vec3{0.3f, 0.4f, 0};
      ExpectNear(At(*link), expected);
    }
  }
}

}  // namespace

// Follow walks a list of the links it made at an earlier call; the chain it pulls must be the chain as it
// is now, whatever became of it since. Links lie on a line half a unit apart, so a first walk moves
// nothing; then the chain changes, the head moves up a unit and a walk from the neck pulls what is still
// behind it into line, leaving every link it no longer reaches where it was.
TEST_F(Segments, FollowPullsTheChainAsItIsAfterItChanged) {
  enum class Change { Grown, MiddleGone, WalkedFromTheMiddleThenGone };
  struct Case {
    Change change;
    int gone;                  // the link destroyed, -1 for none
    std::vector<bool> pulled;  // of the links as first laid out, and one grown
    const char* what;
  };
  const Case cases[] = {
      {Change::Grown, -1, {true, true, true, true, true}, "a link grown at the tail since"},
      {Change::MiddleGone, 1, {true, false, false, false}, "a middle link destroyed since"},
      {Change::WalkedFromTheMiddleThenGone,
       2,
       {true, true, false, false},
       "a walk from a middle link, then a link behind it destroyed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& head = MakeSnake();
    for (int i = 0; i < 4; ++i)
      head.Grow(nullptr, segment);
    auto body = Body(head);
    for (std::size_t k = 0; k < body.size(); ++k)
      body[k]->GetObject().SetPosition({0, -0.5f * static_cast<float>(k + 1), 0});
    head.NextSegment()->Follow(head, 0.5f);
    ExpectNear(At(*body[3]), {0, -2, 0});

    if (c.change == Change::Grown) {
      head.Grow(nullptr, segment);
      body = Body(head);
      body[4]->GetObject().SetPosition({0, -2.5f, 0});
    }
    if (c.change == Change::WalkedFromTheMiddleThenGone) body[1]->Follow(*body[0], 0.5f);
    if (c.gone >= 0) {
      body[static_cast<std::size_t>(c.gone)]->GetObject().Destroy();
      Step();
    }
    head.GetObject().SetPosition({0, 1, 0});
    head.NextSegment()->Follow(head, 0.5f);
    for (std::size_t k = 0; k < c.pulled.size(); ++k) {
      if (static_cast<int>(k) == c.gone) continue;
      const float laid = -0.5f * static_cast<float>(k + 1);
      ExpectNear(At(*body[k]), {0, c.pulled[k] ? laid + 1 : laid, 0});
    }
    for (host::Object* o : arena.Children())
      o->Destroy();
    Step();
  }
}

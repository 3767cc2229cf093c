// A bite's look: a pop and a rising "+1" in the kind's colour, and a new body piece drawn growing in.
#include "game/arena/eat_feedback.h"
#include "game/presentation/ease_in.h"

#include "game/arena/snake_fixture.h"
#include "host/camera.h"
#include "host/collider2d.h"
#include "host/render.h"
#include "host/ui_controls.h"

namespace {

using arena_testing::SteeredSnake;
using Tidewell::Snake::EaseIn;
using Tidewell::Snake::EatFeedback;
using Tidewell::Snake::TrashType;

// Raises a watched snake's trash counts by hand and checks what the bite feedback shows for each
// change: labels and pops found among its child objects, with their colour, rise, fade and end.
// Raising a count and stepping one frame is the whole bite; no trash item is involved. The
// feedback compares counts between frames, so it needs one step to take its starting counts before
// a bite can show. The last test leaves this snake aside and follows a body piece that is drawn
// growing in while its collider keeps full size.
class EatFeedbackTest : public testing_support::World {
 protected:
  EatFeedbackTest() {
    engine().Build([&] {
      engine().CreateObject("Camera").AddComponent<host::Camera>();
      snake = &engine().CreateObject("Snake").AddComponent<SteeredSnake>();
      snake->moveSpeed = 1;
      feedback = &engine().CreateObject("EatFeedback").AddComponent<EatFeedback>();
      feedback->snake = *snake;
      // Only slots 0 and 1 get a colour, so a kind with a higher index, such as Metal below, shows
      // the fallback.
      feedback->kindColors = {host::Color{0, 1, 0, 1}, host::Color{0, 0, 1, 1}};
    });
  }

  void Eat(TrashType kind, int count = 1) {
    auto counts = snake->Trash();
    counts[static_cast<std::size_t>(Tidewell::Snake::TrashIndex(kind))] += count;
    snake->SetTrash(counts);
    Step();
  }
  std::vector<const host::Text*> Labels() const {
    std::vector<const host::Text*> out;
    for (const host::Object* o : feedback->GetObject().FindChild("BiteLabels")->Children())
      if (!o->IsPendingDestroy()) out.push_back(o->GetComponent<host::Text>());
    return out;
  }
  int Pops() const {
    int n = 0;
    for (const host::Object* o : feedback->GetObject().Children())
      n += o->Name() == "BitePop" && !o->IsPendingDestroy();
    return n;
  }

  SteeredSnake* snake = nullptr;
  EatFeedback* feedback = nullptr;
};

TEST_F(EatFeedbackTest, EachBiteRisesAPlusOneInItsKindsColourThatFadesAndGoes) {
  // Lets the feedback see the empty counts first; without this step the paper would pass for
  // something the snake already had and raise no label.
  Step();
  Eat(TrashType::Paper);
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->GetText(), "<b>+1</b>");
  EXPECT_EQ(labels[0]->color.b, 1);
  EXPECT_EQ(labels[0]->color.g, 0);
  EXPECT_EQ(Pops(), 1);
  const float startY = labels[0]->GetObject().GetComponent<host::UIRect>()->WorldPivot().y;

  Eat(TrashType::Metal);  // a kind without a colour of its own
  labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1]->color.r, 1);
  EXPECT_EQ(labels[1]->color.g, 1);

  Step(30);
  labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_GT(labels[0]->GetObject().GetComponent<host::UIRect>()->WorldPivot().y, startY + 20);
  EXPECT_LT(labels[0]->color.a, 1);
  Step(30);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(feedback->RisingCount(), 0);
  Step(30);
  EXPECT_EQ(Pops(), 0) << "pops go once their sparks have";
}

TEST_F(EatFeedbackTest, ARunThatStopsTakesItsLabelsWithIt) {
  struct Case {
    const char* what;
    float moveSpeed, timeScale;
  };
  for (const Case c : {Case{"death", 0, 1}, Case{"pause", 1, 0}}) {
    SCOPED_TRACE(c.what);
    Step();
    Eat(TrashType::Paper);
    ASSERT_EQ(Labels().size(), 1u);
    snake->moveSpeed = c.moveSpeed;
    // With a time scale of 0 no game time passes in the next step, so the labels must go because
    // the run stopped, not because they ran out.
    engine().GetTime().SetTimeScale(c.timeScale);
    Step();
    EXPECT_TRUE(Labels().empty());
    snake->moveSpeed = 1;
    engine().GetTime().SetTimeScale(1);
  }
}

TEST_F(EatFeedbackTest, OnlyRisingCountsAreBites) {
  // Counts the snake had before it was watched, and counts that fall, show nothing.
  Eat(TrashType::Organic, 5);
  EXPECT_TRUE(Labels().empty());
  auto counts = snake->Trash();
  counts[0] = 0;
  snake->SetTrash(counts);
  Step();
  EXPECT_TRUE(Labels().empty());
  // The count goes from 0 to 1, still below the 5 seen earlier: the comparison is with the last
  // frame's count, not with the highest one.
  Eat(TrashType::Organic);
  EXPECT_EQ(Labels().size(), 1u);
}

TEST_F(EatFeedbackTest, ANewBodyPieceIsDrawnGrowingWhileItCollidesAtFullSize) {
  host::SpriteRenderer* renderer = nullptr;
  host::CircleCollider2D* shape = nullptr;
  EaseIn* ease = nullptr;
  engine().Build([&] {
    host::Object& piece = engine().CreateObject("Segment");
    renderer = &piece.AddComponent<host::SpriteRenderer>("body");
    shape = &piece.AddComponent<host::CircleCollider2D>(0.5f);
    ease = &piece.AddComponent<EaseIn>();
  });
  EXPECT_FLOAT_EQ(renderer->DrawScale(), ease->from);
  // Growing the object would grow its collider with it.
  EXPECT_FLOAT_EQ(shape->GetObject().LocalScale().x, 1);
  bool overshot = false;
  // Twenty frames must cover the whole growth: the drawn scale passes 1 and then settles on
  // exactly 1.
  for (int i = 0; i < 20; ++i) {
    engine().Step();
    overshot = overshot || renderer->DrawScale() > 1;
    ASSERT_FLOAT_EQ(shape->GetObject().LocalScale().x, 1);
  }
  EXPECT_TRUE(overshot);
  EXPECT_FLOAT_EQ(renderer->DrawScale(), 1);
  EXPECT_FALSE(ease->IsEnabled()) << "a whole piece costs nothing more";
}

}  // namespace

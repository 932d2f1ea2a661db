// Every course the builder lets a player lay (read from the scene's own lock-out lists, up
// to three pieces and then the finish), joined up from the real piece templates the way the
// builder joins them: each road runs on exactly where the one before ends, no two pieces
// cover the same ground, and all of it lies on the scene's ground.
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "CustomFixture.h"
#include "custom/CourseCatalogue.h"
#include "custom/CoursePiece.h"
#include "custom/HideButtons.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Resources.h"

namespace parkade::test {
namespace {

using Quad = CoursePiece::Quad;

// How deep two convex quads overlap (below 0: apart), the least over the axes of both.
float Overlap(const Quad& a, const Quad& b) {
  float least = 1e9f;
  for (const Quad* q : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
      const glm::vec2 axis = glm::normalize(glm::vec2(-e.y, e.x));
      float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
      for (int s = 0; s < 2; ++s)
        for (const glm::vec2& p : s == 0 ? a : b) {
          const float d = glm::dot(p, axis);
          lo[s] = std::min(lo[s], d);
          hi[s] = std::max(hi[s], d);
        }
      least = std::min(least, std::min(hi[0], hi[1]) - std::max(lo[0], lo[1]));
    }
  }
  return least;
}

// The boxes round two quads come within a few centimetres (else they cannot overlap).
bool Near(const Quad& a, const Quad& b) {
  glm::vec2 alo(1e9f), ahi(-1e9f), blo(1e9f), bhi(-1e9f);
  for (int i = 0; i < 4; ++i) {
    alo = glm::min(alo, a[i]), ahi = glm::max(ahi, a[i]);
    blo = glm::min(blo, b[i]), bhi = glm::max(bhi, b[i]);
  }
  return alo.x < bhi.x + 0.05f && blo.x < ahi.x + 0.05f && alo.y < bhi.y + 0.05f && blo.y < ahi.y + 0.05f;
}

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

glm::vec2 RoadPoint(const CoursePiece& p, std::size_t i) {
  const glm::vec2 q = p.roadLine[i];
  return Flat(p.transform().TransformPoint({q.x, 0.0f, q.y}));
}

std::string Name(const CourseCatalogue::Course& c) {
  std::ostringstream s;
  s << "start";
  for (int n : c) s << " " << n;
  s << " finish";
  return s.str();
}


// One course's pieces, joined up: the checks of the test below.
void CheckCourse(const std::vector<GameObject*>& chain, glm::vec2 ground) {
  std::vector<const CoursePiece*> pieces;
  for (GameObject* o : chain) pieces.push_back(o->GetComponent<CoursePiece>());
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const CoursePiece& a = *pieces[i - 1];
    const CoursePiece& b = *pieces[i];
    const std::size_t n = a.roadLine.size();
    // The road runs on where the last one ended, the same way (within the half step an arc's
    // first chord turns), on level ground.
    EXPECT_LT(glm::length(RoadPoint(a, n - 1) - RoadPoint(b, 0)), 1e-3f) << "piece " << i;
    const glm::vec2 out = glm::normalize(RoadPoint(a, n - 1) - RoadPoint(a, n - 2));
    const glm::vec2 in = glm::normalize(RoadPoint(b, 1) - RoadPoint(b, 0));
    EXPECT_GT(glm::dot(out, in), std::cos(glm::radians(3.0f))) << "piece " << i;
    EXPECT_NEAR(b.transform().position().y, 0.0f, 1e-4f) << "piece " << i;
    EXPECT_GT(b.transform().up().y, 1.0f - 1e-5f) << "piece " << i;
  }
  std::vector<std::vector<Quad>> quads;
  for (const CoursePiece* p : pieces) quads.push_back(p->Footprint());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (const Quad& q : quads[i])
      for (const glm::vec2& c : q)
        EXPECT_TRUE(std::fabs(c.x) < ground.x && std::fabs(c.y) < ground.y) << "piece " << i << " leaves the ground";
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      float worst = -1e9f;
      for (const Quad& qa : quads[i])
        for (const Quad& qb : quads[j])
          if (Near(qa, qb)) worst = std::max(worst, Overlap(qa, qb));
      EXPECT_LT(worst, 0.01f) << "pieces " << i << " and " << j << " overlap";
    }
  }
}

GameObject* Copy(int n) {
  return Instantiate(Resources::Load(n == 10 ? "_PrefabCustomLevelShapes\\CustomShape_10"
                                             : "_PrefabCustomLevelShapes\\CustomShape_0" + std::to_string(n)));
}

class Courses : public CustomFixture {};

TEST_F(Courses, EveryAllowedCourseJoinsUpKeepsClearOfItselfAndStaysOnTheGround) {
  Boot();
  const std::vector<CourseCatalogue::Course> courses = CourseCatalogue::All(M());
  ASSERT_FALSE(courses.empty());
  RecordProperty("courses", static_cast<int>(courses.size()));
  GameObject* groundObj = GameObject::Find("Ground");
  ASSERT_TRUE(groundObj);
  const glm::vec3 half = groundObj->GetComponent<BoxCollider>()->size() * 0.5f;
  // Laid out of play: under the start piece switched off, nothing wakes or takes part in
  // the physics. The catalogue lists each course after its prefix, so the chain is built
  // one piece at a time and taken back to the common prefix.
  GameObject* start = M().levelDesign.front().get();
  start->SetActive(false);
  std::vector<GameObject*> chain{start};
  for (const CourseCatalogue::Course& course : courses) {
    SCOPED_TRACE(Name(course));
    while (chain.size() > course.size()) {
      Destroy(chain.back());
      chain.pop_back();
    }
    GameObject* piece = Copy(course.back());
    ASSERT_TRUE(piece);
    CustomManger::AttachAtExit(*piece, *chain.back());
    chain.push_back(piece);
    GameObject* finish = Copy(10);
    CustomManger::AttachAtExit(*finish, *chain.back());
    chain.push_back(finish);
    CheckCourse(chain, {half.x, half.z});
    Destroy(finish);
    chain.pop_back();
    if (HasFailure()) break;
  }
  start->SetActive(true);
  Frames(1);
}

TEST_F(Courses, TheStraightLocksNothingOutAndMayFollowEveryPiece) {
  Boot();
  GameObject* straight = Piece(0);
  EXPECT_TRUE(straight->GetComponent<HideButtons>()->button_OFF.empty());
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("after piece " + std::to_string(n));
    const auto* rules = Piece(n)->GetComponent<HideButtons>();
    auto has = [&](const std::vector<Ref<GameObject>>& list) {
      return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& g) { return g.get() == straight; });
    };
    EXPECT_TRUE(has(rules->button_ON));
    EXPECT_FALSE(has(rules->button_OFF));
  }
}

// The geometry check itself: three sharp lefts bring the finish back across the start, and
// the check sees it; the lock-outs never let a player lay that course.
TEST_F(Courses, ThreeSharpLeftsWouldRunTheFinishAcrossTheStart) {
  Boot();
  std::vector<GameObject*> chain{M().levelDesign.front().get()};
  for (const char* path : {"_PrefabCustomLevelShapes\\CustomShape_03", "_PrefabCustomLevelShapes\\CustomShape_03",
                           "_PrefabCustomLevelShapes\\CustomShape_03", "_PrefabCustomLevelShapes\\CustomShape_10"}) {
    chain.push_back(Instantiate(Resources::Load(path)));
    CustomManger::AttachAtExit(*chain.back(), *chain[chain.size() - 2]);
  }
  float worst = -1e9f;
  for (const Quad& a : chain.front()->GetComponent<CoursePiece>()->Footprint())
    for (const Quad& b : chain.back()->GetComponent<CoursePiece>()->Footprint()) worst = std::max(worst, Overlap(a, b));
  EXPECT_GT(worst, 0.1f);
  for (const CourseCatalogue::Course& c : CourseCatalogue::All(M())) EXPECT_NE(c, (CourseCatalogue::Course{3, 3, 3}));
}

}  // namespace
}  // namespace parkade::test

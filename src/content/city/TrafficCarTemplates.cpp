/*
 * Turns a table of car looks into prefabs made of scaled boxes and cylinders, each registered with
 * Resources under its own path. Building a look adds the rig first, then gathers the body and the
 * fixed lamps into one mesh per material. The wheels and the lamps that switch on and off stay
 * separate objects, which the rig points to. Glass, rubber and lamp materials are shared by all
 * looks, while paint and trim are made anew for each build.
 */
#include "content/city/TrafficCarTemplates.h"

// Sections: the looks · parts · building a look

#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/traffic/TrafficCarRig.h"

namespace parkade {

// ---- the looks ----

namespace {

// The switch in Body has no default, so a shape added here without a case there gets only bumpers,
// sills and mirrors.
enum class Shape { Small, Saloon, Van, Bus, Taxi };

// size is the body alone: the bumpers reach 0.1 past it at each end and the mirrors stand out at
// the sides.
struct LookDesc {
  const char* name;
  Shape shape;
  glm::vec3 size;  // width, height, length
  float wheelbase, wheelRadius;
  unsigned paint, trim;
  float weight;
};

// A row's position fixes its path and its "Traffic-N" name, so a new look goes at the end;
// inserting one renumbers those after it.
const LookDesc kLooks[] = {
    {"small car", Shape::Small, {1.66f, 1.5f, 3.7f}, 2.35f, 0.28f, 0x6E8B3D, 0x2B2E33, 2.0f},
    {"saloon", Shape::Saloon, {1.8f, 1.45f, 4.6f}, 2.7f, 0.31f, 0x8C939C, 0x2B2E33, 2.0f},
    {"delivery van", Shape::Van, {1.98f, 2.3f, 5.3f}, 3.2f, 0.34f, 0xE9E6DE, 0x3A3D42, 1.0f},
    {"bus", Shape::Bus, {2.5f, 3.0f, 9.5f}, 5.0f, 0.48f, 0xB5352B, 0xE8DFC8, 0.5f},
    {"taxi", Shape::Taxi, {1.82f, 1.48f, 4.75f}, 2.8f, 0.31f, 0xF2C230, 0x1C1C1C, 1.0f},
    {"small car", Shape::Small, {1.66f, 1.5f, 3.7f}, 2.35f, 0.28f, 0x2F4E7A, 0x2B2E33, 1.5f},
    {"saloon", Shape::Saloon, {1.8f, 1.45f, 4.6f}, 2.7f, 0.31f, 0x5A2430, 0x2B2E33, 1.5f},
};
constexpr int kCount = static_cast<int>(sizeof kLooks / sizeof kLooks[0]);

// Takes 0xRRGGBB and gives opaque colour: 0x8C939C becomes 140/255, 147/255, 156/255, or about
// 0.55, 0.58, 0.61.
glm::vec4 Hex(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

MaterialRef Paint(const std::string& name, unsigned rgb, float gloss = 0.5f,
                  glm::vec3 emission = glm::vec3(0.0f)) {
  MaterialRef m = Material::Create(name, Hex(rgb));
  m->glossiness = gloss;
  m->emission = emission;
  return m;
}

struct Shared {
  MaterialRef glass = Paint("Traffic Glass", 0x1D2A35, 0.9f);
  MaterialRef rubber = Paint("Traffic Tyre", 0x151517, 0.1f);
  MaterialRef hub = Paint("Traffic Hub", 0x9A9EA3, 0.6f);
  MaterialRef head = Paint("Traffic Head Lamp", 0xFFF6DC, 0.8f, {0.8f, 0.78f, 0.65f});
  MaterialRef tail = Paint("Traffic Tail Lamp", 0x8A1010, 0.6f, {0.35f, 0.02f, 0.02f});
  MaterialRef brake = Paint("Traffic Brake Lamp", 0xFF2A1A, 0.6f, {1.0f, 0.12f, 0.06f});
  MaterialRef amber = Paint("Traffic Indicator", 0xFFA21A, 0.6f, {1.0f, 0.55f, 0.0f});
  MaterialRef sign = Paint("Traffic Roof Sign", 0xFFF2B0, 0.4f, {0.55f, 0.5f, 0.25f});
  MaterialRef board = Paint("Traffic Route Board", 0xFFB000, 0.4f, {0.8f, 0.5f, 0.0f});
};

// Made on the first call and kept until the program ends. Every look holds these same materials,
// so a change to one shows on all the cars.
const Shared& Common() {
  static const Shared s;
  return s;
}

// ---- parts ----

// One mesh per material, built from boxes in the car's frame (+Z forward, origin on the ground).
class Parts {
 public:
  // The first box of a material starts its mesh and later ones are appended to it. The map is
  // keyed by raw pointer, which stays valid because order_ holds a reference to the material.
  void Add(const MaterialRef& m, glm::vec3 centre, glm::vec3 size) {
    MeshRef& mesh = meshes_[m.get()];
    if (!mesh) {
      mesh = std::make_shared<Mesh>();
      order_.push_back(m);
    }
    mesh->Append(*Box(), glm::scale(glm::translate(glm::mat4(1.0f), centre), size));
  }
  // Walks order_ rather than the map, so the children come in the order the materials were first
  // used, not in order of address. The renderers share the meshes held here, so all boxes must be
  // added before this runs.
  void Build(GameObject& parent, const std::string& name) const {
    for (const MaterialRef& m : order_) {
      GameObject* g = GameObject::Create(name + " " + m->name, &parent);
      auto* r = g->AddComponent<MeshRenderer>();
      r->mesh = meshes_.at(m.get());
      r->mesh->name = name + " " + m->name;
      r->material = m;
    }
  }

 private:
  static const MeshRef& Box() {
    static const MeshRef box = Mesh::Box();
    return box;
  }
  std::map<const Material*, MeshRef> meshes_;
  std::vector<MaterialRef> order_;
};

void Body(Parts& p, const LookDesc& d, const MaterialRef& paint, const MaterialRef& trim) {
  const float w = d.size.x, h = d.size.y, l = d.size.z;
  // The underside of the body: 0.18 above the ground, or 0.22 for the bus. Heights in the cases
  // below are mostly stacked from it; a saloon's lower box runs from 0.18 to 0.82 and its cabin
  // from there to 1.36.
  const float floor = 0.18f + 0.04f * static_cast<float>(d.shape == Shape::Bus);
  const Shared& c = Common();
  switch (d.shape) {
    case Shape::Small: {
      // A tall short hatch: body to the belt, a cabin that runs to the back, a short bonnet.
      p.Add(paint, {0, floor + 0.33f, 0}, {w, 0.66f, l});
      p.Add(paint, {0, floor + 0.66f + 0.3f, -0.25f}, {w * 0.92f, 0.6f, l * 0.62f});
      // Wider than the cabin but shorter, so the glass shows as a band down each side, about 17 mm
      // proud of the paint.
      p.Add(c.glass, {0, floor + 0.66f + 0.32f, -0.25f}, {w * 0.94f, 0.4f, l * 0.6f});
      break;
    }
    case Shape::Saloon:
    case Shape::Taxi: {
      // Three boxes: bonnet, cabin, boot.
      p.Add(paint, {0, floor + 0.32f, 0}, {w, 0.64f, l});
      p.Add(paint, {0, floor + 0.64f + 0.27f, -0.12f}, {w * 0.88f, 0.54f, l * 0.46f});
      p.Add(c.glass, {0, floor + 0.64f + 0.28f, -0.12f}, {w * 0.9f, 0.36f, l * 0.44f});
      if (d.shape == Shape::Taxi) {
        // A chequered band along each side and the lit roof sign.
        for (int i = 0; i < 10; ++i)
          for (int side : {-1, 1})
            p.Add(i % 2 ? trim : paint, {side * (w * 0.5f + 0.005f), floor + 0.5f, -l * 0.4f + i * l * 0.08f},
                  {0.02f, 0.1f, l * 0.08f});
        // Stacked on the cabin roof at floor + 1.18: the base covers 1.185 to 1.235 above the
        // floor and the sign 1.23 to 1.43, overlapping slightly so no gap shows.
        p.Add(trim, {0, floor + 1.21f, -0.1f}, {0.62f, 0.05f, 0.3f});
        p.Add(c.sign, {0, floor + 1.33f, -0.1f}, {0.56f, 0.2f, 0.24f});
      }
      break;
    }
    case Shape::Van: {
      // Cab with a sloped-looking windscreen step, a tall load box behind.
      p.Add(paint, {0, floor + 0.5f, 0}, {w, 1.0f, l});
      // Moved back by half of the 0.9 it is shortened by, which keeps its rear flush with the
      // body's and leaves the front 0.9 for the cab.
      p.Add(paint, {0, floor + 1.0f + 0.55f, -0.45f}, {w, 1.1f, l - 0.9f});
      p.Add(paint, {0, floor + 1.0f + 0.4f, l * 0.5f - 0.55f}, {w * 0.96f, 0.8f, 0.5f});
      p.Add(c.glass, {0, floor + 1.0f + 0.42f, l * 0.5f - 0.3f}, {w * 0.92f, 0.6f, 0.05f});
      for (int side : {-1, 1})
        p.Add(c.glass, {side * (w * 0.5f + 0.005f), floor + 1.42f, l * 0.5f - 0.7f}, {0.02f, 0.5f, 0.7f});
      p.Add(trim, {0, floor + 1.0f, 0}, {w + 0.02f, 0.08f, l * 0.98f});  // rubbing strip
      for (int side : {-1, 1}) p.Add(trim, {side * 0.55f, h + 0.03f, -0.45f}, {0.05f, 0.06f, l - 1.2f});  // roof rails
      break;
    }
    case Shape::Bus: {
      // A long box with a window band, a front and rear screen, the door, the route board.
      p.Add(paint, {0, floor + 0.55f, 0}, {w, 1.1f, l});
      p.Add(trim, {0, floor + 1.1f + 0.75f, 0}, {w, 1.5f, l});
      p.Add(paint, {0, h - 0.1f, 0}, {w, 0.2f, l});
      for (int side : {-1, 1})
        p.Add(c.glass, {side * (w * 0.5f + 0.005f), floor + 1.8f, 0.2f}, {0.02f, 0.9f, l - 1.4f});
      p.Add(c.glass, {0, floor + 1.7f, l * 0.5f + 0.005f}, {w * 0.9f, 1.2f, 0.02f});
      p.Add(c.glass, {0, floor + 1.9f, -l * 0.5f - 0.005f}, {w * 0.8f, 0.7f, 0.02f});
      p.Add(c.board, {0, h - 0.38f, l * 0.5f + 0.01f}, {w * 0.7f, 0.26f, 0.02f});
      // On the right side only (+x), and 1 mm further out than the window band it overlaps, so the
      // two faces do not coincide.
      p.Add(c.glass, {w * 0.5f + 0.006f, floor + 1.2f, l * 0.5f - 1.2f}, {0.02f, 2.0f, 1.0f});  // door
      break;
    }
  }
  // Bumpers, mirrors and the dark sills that none of the garage's cars have.
  p.Add(trim, {0, floor + 0.12f, l * 0.5f + 0.04f}, {w * 1.01f, 0.22f, 0.12f});
  p.Add(trim, {0, floor + 0.12f, -l * 0.5f - 0.04f}, {w * 1.01f, 0.22f, 0.12f});
  p.Add(trim, {0, floor + 0.04f, 0}, {w * 1.01f, 0.1f, l * 0.9f});
  if (d.shape != Shape::Bus) {
    const float mirrorZ = d.shape == Shape::Van ? l * 0.5f - 0.75f : 0.35f;
    const float mirrorY = d.shape == Shape::Van ? floor + 1.35f : floor + 0.72f;
    for (int side : {-1, 1}) p.Add(trim, {side * (w * 0.5f + 0.1f), mirrorY, mirrorZ}, {0.16f, 0.1f, 0.06f});
  }
}

// Head and tail lamps never switch, so they join the body's meshes through `always`; brake lamps
// and indicators each get an object that the rig can show or hide.
void Lamps(Parts& always, GameObject& car, const LookDesc& d, TrafficCarRig& rig) {
  const Shared& c = Common();
  const float w = d.size.x, l = d.size.z;
  const float y = d.shape == Shape::Bus ? 0.75f : 0.62f;
  for (int side : {-1, 1}) {
    always.Add(c.head, {side * w * 0.36f, y, l * 0.5f + 0.02f}, {0.26f, 0.12f, 0.03f});
    always.Add(c.tail, {side * w * 0.38f, y + 0.05f, -l * 0.5f - 0.02f}, {0.2f, 0.16f, 0.03f});
  }
  auto group = [&](const char* name, const MaterialRef& m, std::initializer_list<glm::vec3> at,
                   glm::vec3 size) {
    GameObject* g = GameObject::Create(name, &car);
    Parts p;
    for (glm::vec3 a : at) p.Add(m, a, size);
    p.Build(*g, name);
    // Starts dark; the group stays hidden until something activates it.
    g->SetActive(false);
    return g;
  };
  // The brake lamps are slightly larger than the tail lamps and sit 15 mm further back, so when
  // lit they cover them.
  const float by = y + 0.05f, bz = -l * 0.5f - 0.035f;
  rig.brakeLights = group("BrakeLights", c.brake, {{-w * 0.38f, by, bz}, {w * 0.38f, by, bz}}, {0.22f, 0.18f, 0.03f});
  const float iz = l * 0.5f + 0.025f, sx = w * 0.5f - 0.08f;
  // Three lamps a side: front, rear, and a repeater on the flank ahead of the middle.
  rig.leftIndicator = group("LeftIndicator", c.amber, {{-sx, y, iz}, {-sx, y, -iz}, {-w * 0.5f - 0.01f, y, l * 0.32f}},
                            {0.1f, 0.1f, 0.04f});
  rig.rightIndicator = group("RightIndicator", c.amber, {{sx, y, iz}, {sx, y, -iz}, {w * 0.5f + 0.01f, y, l * 0.32f}},
                             {0.1f, 0.1f, 0.04f});
}

// Fills rig.wheels in the order front left, front right, rear left, rear right: i / 2 picks the
// axle and i % 2 the side.
void Wheels(GameObject& car, const LookDesc& d, TrafficCarRig& rig) {
  static const MeshRef cylinder = Mesh::Cylinder(18);
  const Shared& c = Common();
  GameObject* wheels = GameObject::Create("Wheels", &car);
  // Half the distance between the wheel centres. For the saloon 0.9 - 0.14 = 0.76, so a tyre 0.22
  // wide ends at 0.87, just inside the body's side.
  const float track = d.size.x * 0.5f - 0.14f, r = d.wheelRadius;
  const float zs[2] = {d.wheelbase * 0.5f, -d.wheelbase * 0.5f};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * track;
    GameObject* wheel = GameObject::Create(names[i], wheels);
    wheel->transform().set_localPosition({x, r, zs[i / 2]});
    // Lays the cylinder's axis along the axle. The turn is on the tyre and hub, not on the wheel,
    // so the wheel's own axes stay in line with the car's.
    const glm::quat onSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    for (int part = 0; part < 2; ++part) {
      // ParkedCars in CityWorldBuilder finds these parts by name, swapping the mesh of "Tyre" and
      // leaving out "Hub", so a rename must be made there too.
      GameObject* g = GameObject::Create(part ? "Hub" : "Tyre", wheel);
      g->transform().set_localRotation(onSide);
      // The hub is 1 cm thicker than the tyre, so it shows 5 mm on either face.
      g->transform().set_localScale(part ? glm::vec3(r * 1.1f, 0.23f, r * 1.1f) : glm::vec3(2 * r, 0.22f, 2 * r));
      // The hub sits off-centre so the roll shows.
      if (part) g->transform().set_localPosition({0.0f, r * 0.12f, 0.0f});
      auto* mr = g->AddComponent<MeshRenderer>();
      mr->mesh = cylinder;
      mr->material = part ? c.hub : c.rubber;
      mr->castShadows = false;
    }
    rig.wheels.push_back(&wheel->transform());
  }
}

}  // namespace

// ---- building a look ----

int TrafficCarTemplates::count() { return kCount; }

std::string TrafficCarTemplates::Path(int index) {
  return "_PrefabTraffic\\Car-" + std::to_string(index + 1);
}

void TrafficCarTemplates::RegisterAll() {
  for (int i = 0; i < kCount; ++i) Resources::Register(Path(i), [i](GameObject& root) { Build(root, i); });
}

// A path that loads as null is skipped, so the list can be shorter than count() and a position in
// it need not be the look's index.
std::vector<Ref<GameObject>> TrafficCarTemplates::Load() {
  std::vector<Ref<GameObject>> out;
  for (int i = 0; i < kCount; ++i)
    if (GameObject* t = Resources::Load(Path(i))) out.emplace_back(t);
  return out;
}

// Expects an index of zero or more. One past the table wraps to an earlier look but keeps its own
// number in the names: 7 builds the first look as "Traffic-8".
void TrafficCarTemplates::Build(GameObject& root, int index) {
  const LookDesc& d = kLooks[index % kCount];
  root.set_tag("Trafic");
  auto* rig = root.AddComponent<TrafficCarRig>();
  // ParkedCars leaves out cars whose rig length is over 6, which drops the bus (9.6) and keeps the
  // van (5.4).
  rig->length = d.size.z + 0.1f;
  rig->width = d.size.x;
  rig->wheelRadius = d.wheelRadius;
  rig->wheelbase = d.wheelbase;
  rig->weight = d.weight;
  const std::string name = "Traffic-" + std::to_string(index + 1);
  const MaterialRef paint = Paint(name + " Paint", d.paint, 0.55f);
  const MaterialRef trim = Paint(name + " Trim", d.trim, 0.25f);
  Parts parts;
  Body(parts, d, paint, trim);
  // Must come before parts.Build, since it adds the head and tail lamps to the same Parts.
  Lamps(parts, root, d, *rig);
  GameObject* body = GameObject::Create("Body", &root);
  parts.Build(*body, name);
  Wheels(root, d, *rig);
  auto* box = root.AddComponent<BoxCollider>();
  // The box starts 0.2 above the ground and ends at the car's full height: for the saloon it is
  // 1.25 high with its centre at 0.825, covering 0.2 to 1.45.
  box->set_size({d.size.x, d.size.y - 0.2f, d.size.z});
  box->set_center({0.0f, 0.2f + 0.5f * (d.size.y - 0.2f), 0.0f});
  auto* rb = root.AddComponent<Rigidbody>();
  rb->set_mass(d.shape == Shape::Bus ? 11000.0f : 1400.0f);
  // A kinematic body is moved by code and not pushed by forces or contacts.
  rb->set_isKinematic(true);
  rb->set_useGravity(false);
}

}  // namespace parkade

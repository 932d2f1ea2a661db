/*
 * Holds the garage as a table of descriptions and turns an entry into a complete car. RegisterAll
 * gives Resources one builder per index; when it runs, Build hangs body, wheels, lights,
 * colliders, camera and sign under the root, then adds the rigid body, the vehicle controller and
 * the game's components. Wheels come before the controller, which receives the descriptions made
 * along with them. Descriptions, body meshes and materials are made on first use and kept in
 * static storage, so cars of one index share them.
 */
#include "content/CarTemplates.h"

// Sections: the ten cars · materials · building a car: root and drive, body, wheels, lights,
// colliders, camera and roof sign · the game's components

#include <array>
#include <cstdio>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarLamps.h"
#include "content/cars/ContactShadow.h"
#include "content/cars/CarRimStyle.h"
#include "content/cars/CarShapes.h"
#include "content/cars/WheelMeshes.h"
#include "parking/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

// ---- the ten cars ----

namespace {

using Drive = CarDesc::Drive;

// Sizes are width, height and length in metres. cabinLength and cabinShift are fractions of the
// length, and beltLine counts up from the underside, not from the ground. Fields an entry leaves
// out keep CarDesc's defaults. Designated initialisers have to follow the order in which the
// struct declares its fields.
std::array<CarDesc, CarTemplates::kCount> MakeDescs() {
  std::array<CarDesc, CarTemplates::kCount> s;
  s[0] = {.kind = "hatchback", .size = {1.68f, 1.46f, 3.75f}, .mass = 980.0f, .wheelbase = 2.42f,
          .track = 1.44f, .wheelRadius = 0.29f, .wheelWidth = 0.18f, .clearance = 0.15f, .beltLine = 0.58f,
          .cabinLength = 0.58f, .cabinShift = -0.08f, .centreOfMassHeight = 0.42f, .maxSteerDeg = 38.0f,
          .torque = 125.0f, .launchAccel = 2.4f, .topSpeedKmh = 155.0f, .gearRatios = {3.6f, 2.1f, 1.4f, 1.05f, 0.86f},
          .finalDrive = 4.1f, .color = {0.78f, 0.12f, 0.1f, 1.0f}};
  s[1] = {.kind = "saloon", .size = {1.78f, 1.44f, 4.45f}, .mass = 1280.0f, .wheelbase = 2.68f,
          .track = 1.53f, .wheelRadius = 0.31f, .wheelWidth = 0.2f, .clearance = 0.16f, .beltLine = 0.6f,
          .cabinLength = 0.48f, .cabinShift = -0.05f, .centreOfMassHeight = 0.44f, .maxSteerDeg = 36.0f,
          .torque = 175.0f, .launchAccel = 2.5f, .topSpeedKmh = 180.0f, .gearRatios = {3.4f, 2.0f, 1.4f, 1.05f, 0.85f},
          .finalDrive = 3.8f, .color = {0.12f, 0.28f, 0.72f, 1.0f}};
  s[2] = {.kind = "coupe", .size = {1.84f, 1.27f, 4.35f}, .mass = 1360.0f, .wheelbase = 2.56f,
          .track = 1.58f, .wheelRadius = 0.33f, .wheelWidth = 0.24f, .clearance = 0.13f, .beltLine = 0.54f,
          .cabinLength = 0.42f, .cabinShift = -0.08f, .centreOfMassHeight = 0.4f, .maxSteerDeg = 34.0f,
          .torque = 270.0f, .launchAccel = 3.0f, .topSpeedKmh = 235.0f, .gearRatios = {3.2f, 2.1f, 1.55f, 1.2f, 0.98f, 0.82f},
          .finalDrive = 3.6f, .drive = Drive::Rear, .color = {0.95f, 0.78f, 0.1f, 1.0f}};
  // Gives no gear ratios or final drive, so this car runs on the CarDesc defaults for both.
  s[3] = {.kind = "estate", .size = {1.8f, 1.5f, 4.75f}, .mass = 1480.0f, .wheelbase = 2.78f,
          .track = 1.55f, .wheelRadius = 0.32f, .wheelWidth = 0.21f, .clearance = 0.16f, .beltLine = 0.6f,
          .cabinLength = 0.62f, .cabinShift = -0.12f, .centreOfMassHeight = 0.45f, .maxSteerDeg = 35.0f,
          .torque = 210.0f, .launchAccel = 2.4f, .topSpeedKmh = 190.0f, .color = {0.15f, 0.5f, 0.3f, 1.0f}};
  s[4] = {.kind = "suv", .size = {1.9f, 1.74f, 4.65f}, .mass = 1850.0f, .wheelbase = 2.78f,
          .track = 1.62f, .wheelRadius = 0.37f, .wheelWidth = 0.24f, .clearance = 0.22f, .beltLine = 0.7f,
          .cabinLength = 0.6f, .cabinShift = -0.08f, .centreOfMassHeight = 0.55f, .maxSteerDeg = 34.0f,
          .torque = 330.0f, .launchAccel = 2.3f, .topSpeedKmh = 185.0f, .gearRatios = {3.8f, 2.2f, 1.5f, 1.1f, 0.88f, 0.72f},
          .finalDrive = 3.7f, .drive = Drive::All, .color = {0.7f, 0.72f, 0.75f, 1.0f}};
  s[5] = {.kind = "pickup", .size = {1.96f, 1.84f, 5.35f}, .mass = 2150.0f, .wheelbase = 3.25f,
          .track = 1.68f, .wheelRadius = 0.38f, .wheelWidth = 0.26f, .clearance = 0.24f, .beltLine = 0.72f,
          .cabinLength = 0.34f, .cabinShift = 0.1f, .centreOfMassHeight = 0.58f, .maxSteerDeg = 32.0f,
          .torque = 400.0f, .launchAccel = 2.1f, .topSpeedKmh = 175.0f, .gearRatios = {3.9f, 2.3f, 1.5f, 1.1f, 0.85f},
          .finalDrive = 3.55f, .drive = Drive::Rear, .color = {0.9f, 0.45f, 0.1f, 1.0f}};
  s[6] = {.kind = "van", .size = {1.96f, 2.05f, 5.0f}, .mass = 2300.0f, .wheelbase = 3.0f,
          .track = 1.7f, .wheelRadius = 0.35f, .wheelWidth = 0.23f, .clearance = 0.18f, .beltLine = 0.8f,
          .cabinLength = 0.8f, .cabinShift = -0.08f, .centreOfMassHeight = 0.6f, .maxSteerDeg = 33.0f,
          .torque = 330.0f, .launchAccel = 2.0f, .topSpeedKmh = 155.0f, .gearRatios = {3.9f, 2.2f, 1.45f, 1.05f, 0.82f},
          .finalDrive = 3.9f, .color = {0.92f, 0.92f, 0.9f, 1.0f}};
  s[7] = {.kind = "off-roader", .size = {1.56f, 1.55f, 2.95f}, .mass = 820.0f, .wheelbase = 1.95f,
          .track = 1.36f, .wheelRadius = 0.27f, .wheelWidth = 0.17f, .clearance = 0.15f, .beltLine = 0.58f,
          .cabinLength = 0.6f, .cabinShift = -0.05f, .centreOfMassHeight = 0.42f, .maxSteerDeg = 40.0f,
          .torque = 95.0f, .launchAccel = 2.3f, .topSpeedKmh = 135.0f, .gearRatios = {3.8f, 2.2f, 1.45f, 1.05f},
          .finalDrive = 4.2f, .drive = Drive::Rear, .color = {0.1f, 0.6f, 0.62f, 1.0f}};
  s[8] = {.kind = "limousine", .size = {1.9f, 1.46f, 5.2f}, .mass = 1950.0f, .wheelbase = 3.15f,
          .track = 1.62f, .wheelRadius = 0.34f, .wheelWidth = 0.24f, .clearance = 0.15f, .beltLine = 0.6f,
          .cabinLength = 0.5f, .cabinShift = -0.06f, .centreOfMassHeight = 0.45f, .maxSteerDeg = 33.0f,
          .torque = 420.0f, .launchAccel = 2.6f, .topSpeedKmh = 225.0f, .gearRatios = {3.3f, 2.1f, 1.5f, 1.15f, 0.92f, 0.75f},
          .finalDrive = 3.3f, .drive = Drive::Rear, .color = {0.08f, 0.08f, 0.1f, 1.0f}};
  s[9] = {.kind = "sports car", .size = {1.9f, 1.32f, 4.8f}, .mass = 1650.0f, .wheelbase = 2.85f,
          .track = 1.6f, .wheelRadius = 0.35f, .wheelWidth = 0.26f, .clearance = 0.13f, .beltLine = 0.56f,
          .cabinLength = 0.4f, .cabinShift = -0.1f, .centreOfMassHeight = 0.42f, .maxSteerDeg = 34.0f,
          .torque = 480.0f, .launchAccel = 3.2f, .topSpeedKmh = 245.0f, .gearRatios = {2.9f, 1.9f, 1.4f, 1.1f, 0.9f},
          .finalDrive = 3.45f, .drive = Drive::Rear, .color = {0.42f, 0.12f, 0.6f, 1.0f}};
  // Shapes are matched to the entries by index alone; reordering the entries above without the
  // shapes would put one car's body on another's dimensions.
  for (int i = 0; i < CarTemplates::kCount; ++i) s[static_cast<std::size_t>(i)].shape = CarShapes::Garage(i);
  return s;
}

const std::array<CarDesc, CarTemplates::kCount>& Descs() {
  // Built on the first call and not moved afterwards, so the references Desc hands out last as
  // long as the program runs.
  static const auto descs = MakeDescs();
  return descs;
}

// Index -1 gives the first car and kCount the last, so the result can index the arrays here
// without a further check.
int Clamp(int index) { return index < 0 ? 0 : (index >= CarTemplates::kCount ? CarTemplates::kCount - 1 : index); }

// Names count from one: index 0 gives "1", and its path ends in Car-1.
std::string Number(int index) { return std::to_string(Clamp(index) + 1); }

}  // namespace

std::string CarTemplates::Path(int index) { return "_PrefabCarModels\\Car-" + Number(index); }
const CarDesc& CarTemplates::Desc(int index) { return Descs()[static_cast<std::size_t>(Clamp(index))]; }

void CarTemplates::RegisterAll() {
  // The builder captures i by value because it may run after this loop has ended, when a reference
  // would dangle.
  for (int i = 0; i < kCount; ++i) Resources::Register(Path(i), [i](GameObject& root) { Build(root, i); });
}

// ---- materials ----

namespace {

// Fills the car's slot on the first request and hands out the same material afterwards, so what
// and colour have no effect on later calls. The caller supplies the slots, one array per kind of
// material.
MaterialRef Shared(std::array<MaterialRef, CarTemplates::kCount>& slots, int index, const char* what,
                   const glm::vec4& colour) {
  MaterialRef& m = slots[static_cast<std::size_t>(Clamp(index))];
  if (!m) m = Material::Create("Car-" + Number(index) + " " + what, colour);
  return m;
}

MaterialRef Plain(const char* name, glm::vec4 colour, glm::vec3 emission = glm::vec3(0.0f)) {
  MaterialRef m = Material::Create(name, colour);
  m->emission = emission;
  return m;
}

MaterialRef Glossy(const char* name, glm::vec4 colour, float gloss, float reflection) {
  MaterialRef m = Material::Create(name, colour);
  m->glossiness = gloss;
  m->reflection = reflection;
  return m;
}

// One set serves the whole garage, so a change to a member shows on cars of any index. Zero gloss
// and reflection keep tyres and wheel wells matt.
struct CommonMaterials {
  MaterialRef tyre = Glossy("Car Tyre", {0.07f, 0.07f, 0.075f, 1.0f}, 0.0f, 0.0f);
  MaterialRef glass = Glossy("Car Glass", {0.05f, 0.07f, 0.09f, 1.0f}, 0.9f, 0.55f);
  MaterialRef trim = Glossy("Car Trim", {0.1f, 0.1f, 0.11f, 1.0f}, 0.2f, 0.0f);
  MaterialRef plate = Plain("Car Plate", {0.93f, 0.93f, 0.88f, 1.0f});
  MaterialRef wheelWell = Glossy("Car Wheel Well", {0.04f, 0.04f, 0.045f, 1.0f}, 0.0f, 0.0f);
  MaterialRef head = Plain("Car Head Lamp", {1.0f, 0.98f, 0.9f, 1.0f}, {0.9f, 0.9f, 0.8f});
  MaterialRef tail = Plain("Car Tail Lamp", {0.7f, 0.05f, 0.05f, 1.0f}, {1.0f, 0.05f, 0.03f});
  MaterialRef reverse = Plain("Car Reverse Lamp", {0.85f, 0.85f, 0.85f, 1.0f}, {1.0f, 1.0f, 0.95f});
  MaterialRef indicator = Plain("Car Indicator", {1.0f, 0.55f, 0.05f, 1.0f}, {1.0f, 0.5f, 0.0f});
  MaterialRef sign = Plain("Car Roof Sign", {1.0f, 0.85f, 0.1f, 1.0f}, {0.4f, 0.33f, 0.0f});
};

const CommonMaterials& Common() {
  // Local to the function, so the materials are created when a car first asks for them and not at
  // program start.
  static const CommonMaterials m;
  return m;
}

}  // namespace

MaterialRef CarTemplates::BodyMaterial(int index) {
  static std::array<MaterialRef, kCount> slots;
  // Read before Shared runs: Shared fills the slot, and a later test would be false even on the
  // first call, leaving the paint without its coat. Setting the finish once also leaves later
  // changes to the shared material alone.
  const bool fresh = !slots[static_cast<std::size_t>(Clamp(index))];
  MaterialRef m = Shared(slots, index, "Body", Desc(index).color);
  if (fresh) {  // a clear coat over the paint
    m->glossiness = 0.75f;
    m->reflection = 0.18f;
  }
  return m;
}

MaterialRef CarTemplates::RimMaterial(int index) {
  static std::array<MaterialRef, kCount> slots;
  // The slot is tested before it is filled, for the same reason as in BodyMaterial.
  const bool fresh = !slots[static_cast<std::size_t>(Clamp(index))];
  MaterialRef m = Shared(slots, index, "Rims", Desc(index).rimColor);
  if (fresh) m->glossiness = 0.6f;
  return m;
}

// ---- building a car ----

namespace {

// A quarter of the weight rests on each wheel. Mass drops out because stiffness is taken per
// kilogram of car, so light and heavy cars sink alike: a stiffness of 30, for instance, would give
// 9.81 / 120, about 0.08 m.
constexpr float kSag = 9.81f / (4.0f * SuspensionDesc{}.stiffness);  // resting suspension squeeze

// Sets no rotation; callers that need the part turned do it on the returned object. Size goes into
// the scale, so cars of different dimensions can share one mesh.
GameObject* Part(const std::string& name, GameObject* parent, glm::vec3 local, glm::vec3 scale,
                 const MeshRef& mesh, const MaterialRef& material) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().set_localPosition(local);
  g->transform().set_localScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  return g;
}

// The body's two boxes, in the car's frame.
struct BodyBoxes {
  glm::vec3 lowerCentre, lowerSize, cabinCentre, cabinSize;
};

// Stacks the cabin on the lower box so that the top meets the car's full height. The hatchback's
// lower box runs from 0.15 to 0.73 m; the cabin takes the other 0.73 m, centred at 1.095 m. It is
// 0.58 * 3.75 = 2.175 m long and sits 0.08 * 3.75 = 0.3 m behind the middle. Clearance plus
// beltLine must stay below the height, or the cabin's height turns negative.
BodyBoxes BoxesOf(const CarDesc& s) {
  BodyBoxes b;
  b.lowerSize = {s.size.x, s.beltLine, s.size.z};
  b.lowerCentre = {0.0f, s.clearance + s.beltLine * 0.5f, 0.0f};
  const float cabinHeight = s.size.y - s.clearance - s.beltLine;
  b.cabinSize = {s.size.x * s.cabinWidth, cabinHeight, s.size.z * s.cabinLength};
  b.cabinCentre = {0.0f, s.clearance + s.beltLine + cabinHeight * 0.5f, s.size.z * s.cabinShift};
  return b;
}

CarBodyDims DimsOf(const CarDesc& s) {
  // wheelCentre has to equal the height AddWheels gives its wheels, or body and wheels would
  // disagree about where the axles sit.
  return {.size = s.size, .clearance = s.clearance, .wheelbase = s.wheelbase, .wheelRadius = s.wheelRadius,
          .wheelCentre = s.wheelRadius - kSag};
}

CarBodyMeshes BodyMeshesOf(const CarDesc& s, int index) {
  CarBodyMeshes m = CarBodyBuilder(s.shape, DimsOf(s)).Build();
  m.body->name = "Car-" + Number(index) + " Body";
  return m;
}

// The body's shared meshes, built once per car.
const CarBodyMeshes& BodyMeshes(int index) {
  static std::array<CarBodyMeshes, CarTemplates::kCount> meshes;
  CarBodyMeshes& m = meshes[static_cast<std::size_t>(Clamp(index))];
  // An empty body mesh marks a slot not built yet. AddBody and AddLights both come through here,
  // so the lamps are placed by the measurements of the very body that is drawn.
  if (!m.body) m = BodyMeshesOf(CarTemplates::Desc(index), index);
  return m;
}

void AddBody(GameObject& car, int index) {
  const CarBodyMeshes& m = BodyMeshes(index);
  GameObject* body = GameObject::Create("Body", &car);
  auto* r = body->AddComponent<MeshRenderer>();
  r->mesh = m.body;
  r->material = CarTemplates::BodyMaterial(index);
  // The meshes are built in the car's frame at full size, hence the zero offsets and unit scales
  // here and below.
  Part("Glass", body, glm::vec3(0.0f), glm::vec3(1.0f), m.glass, Common().glass);
  Part("Trim", body, glm::vec3(0.0f), glm::vec3(1.0f), m.trim, Common().trim);
  Part("Plates", body, glm::vec3(0.0f), glm::vec3(1.0f), m.plates, Common().plate);
  const CarDesc& s = CarTemplates::Desc(index);
  ContactShadow::Add(*body, s.size.x, s.size.z);
}

// Tyre, rim and the dark disc behind the spokes, on a wheel (or the spare) whose axle is x.
void AddWheelParts(GameObject& wheel, const CarDesc& s, int index, bool right, const glm::quat& axle) {
  // Before the turn, x and z carry the diameter and y the width: 0.58, 0.18 and 0.58 m for the
  // hatchback.
  const glm::vec3 scale{2 * s.wheelRadius, s.wheelWidth, 2 * s.wheelRadius};
  // The rim's face looks along its +Y: mirrored on the right, it looks outwards there too.
  const glm::vec3 faced = scale * glm::vec3(1.0f, right ? -1.0f : 1.0f, 1.0f);
  GameObject* tyre = Part("Tyre", &wheel, glm::vec3(0.0f), scale, WheelMeshes::Tyre(), Common().tyre);
  // The turn goes on the parts and not on the wheel object, so the transform handed out as the
  // wheel's visual keeps an unturned frame.
  tyre->transform().set_localRotation(axle);
  GameObject* rim = Part("Rim", &wheel, glm::vec3(0.0f), faced, WheelMeshes::Rim(0), CarTemplates::RimMaterial(index));
  rim->transform().set_localRotation(axle);
  rim->AddComponent<CarRimStyle>();
  GameObject* back = Part("RimBack", &wheel, glm::vec3(0.0f), faced, WheelMeshes::RimBack(), Common().wheelWell);
  back->transform().set_localRotation(axle);
  WheelMeshes::CastAsOne(*tyre->GetComponent<MeshRenderer>(), *rim->GetComponent<MeshRenderer>(),
                         *back->GetComponent<MeshRenderer>());
}

std::vector<WheelDesc> AddWheels(GameObject& car, const CarDesc& s, int index) {
  GameObject* wheels = GameObject::Create("Wheels", &car);
  const float y = s.wheelRadius - kSag;
  struct Corner {
    const char* name;
    float x, z;
    bool front;
  };
  // x and z are signs: minus x is left, plus z is the front. The descriptions are returned in this
  // order, front pair first.
  const Corner corners[] = {{"WheelFL", -1, 1, true}, {"WheelFR", 1, 1, true},
                            {"WheelRL", -1, -1, false}, {"WheelRR", 1, -1, false}};
  std::vector<WheelDesc> descs;
  for (const Corner& c : corners) {
    WheelDesc w;
    // Half the track and half the wheelbase put the car's origin midway between the axles. The
    // hatchback's wheels land 0.72 m to either side and 1.21 m ahead or behind.
    w.position = {c.x * s.track * 0.5f, y, c.z * s.wheelbase * 0.5f};
    w.radius = s.wheelRadius;
    w.width = s.wheelWidth;
    w.steered = c.front;
    // For front drive the comparison is true == c.front and picks the front pair; for rear drive
    // it is false == c.front and picks the rear pair. All-wheel drive is settled by the first
    // test.
    w.driven = s.drive == Drive::All || (s.drive == Drive::Front) == c.front;
    GameObject* wheel = GameObject::Create(c.name, wheels);
    wheel->transform().set_localPosition(w.position);
    // The wheel meshes stand along y; lying on their side their axis is the axle (x).
    const glm::quat onSide = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The quarter turn about z sends the mesh's +Y to -X, which is outwards on the left; the flag
    // asks for the mirrored rim on the right.
    AddWheelParts(*wheel, s, index, c.x > 0, onSide);
    // A plain pointer, good for as long as the wheel object exists.
    w.visual = &wheel->transform();
    descs.push_back(w);
  }
  return descs;
}

void AddLights(GameObject& car, const CarDesc& s, int index) {
  const CarBodyMeshes& m = BodyMeshes(index);
  GameObject* lights = GameObject::Create("Lights", &car);
  const MeshRef box = Mesh::Box();
  const glm::vec3 lamp{0.3f, 0.1f, 0.05f};
  // Centres are drawn in from the edge by half a lamp plus a gap. With a nose half-width of 0.8 m,
  // hx is 0.8 - 0.15 - 0.06 = 0.59, and the lamp ends 0.06 m short of the edge.
  const float hx = m.noseHalfWidth - lamp.x * 0.5f - 0.06f, tx = m.tailHalfWidth - lamp.x * 0.5f - 0.05f;
  // Centres lie 0.01 m beyond the body. Lamps 0.05 m deep therefore stand out by 0.035 m, which
  // keeps their faces from coinciding with the nose or tail.
  const float front = m.noseZ + 0.01f, back = m.tailZ - 0.01f;
  Part("HeadLightL", lights, {-hx, m.noseLampY, front}, lamp, box, Common().head);
  Part("HeadLightR", lights, {hx, m.noseLampY, front}, lamp, box, Common().head);
  auto* lamps = car.AddComponent<CarLamps>();
  // CarLamps is given the renderers with left in slot 0 and right in slot 1; the reverse lamps
  // follow the same order.
  lamps->tail[0] = Part("TailLightL", lights, {-tx, m.tailLampY, back}, lamp, box, Common().tail)->GetComponent<MeshRenderer>();
  lamps->tail[1] = Part("TailLightR", lights, {tx, m.tailLampY, back}, lamp, box, Common().tail)->GetComponent<MeshRenderer>();
  const glm::vec3 small{0.1f, 0.07f, 0.04f};
  // Half a tail lamp, half a reverse lamp and a 0.02 m gap add up to 0.22 m, so the reverse lamps
  // sit that much nearer the centre line.
  const float rx = tx - lamp.x * 0.5f - small.x * 0.5f - 0.02f;
  for (int i = 0; i < 2; ++i)
    lamps->reverse[i] = Part(i ? "ReverseLightR" : "ReverseLightL", lights, {i ? rx : -rx, m.tailLampY, back}, small, box,
                             Common().reverse)->GetComponent<MeshRenderer>();
  if (s.shape.spareWheel) {
    GameObject* spare = GameObject::Create("SpareWheel", lights);
    spare->transform().set_localPosition(m.spareWheel);
    // A quarter turn about x lays this wheel's axle along the car's length instead of across it.
    AddWheelParts(*spare, s, index, false, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }
  // Indicators on the corners, seen from the side, the front and behind.
  const glm::vec3 blinker{0.08f, 0.07f, 0.1f};
  for (const char* name : {"LeftIndicator", "RightIndicator"}) {
    // The side is read from the name's first letter, so a renamed indicator must keep its L or R.
    const float sx = name[0] == 'L' ? -1.0f : 1.0f;
    GameObject* ind = GameObject::Create(name, lights);
    Part("Front", ind, {sx * (m.noseHalfWidth - 0.05f), m.noseLampY, front - 0.03f}, blinker, box, Common().indicator);
    Part("Rear", ind, {sx * (m.tailHalfWidth - 0.05f), m.tailLampY + 0.08f, back + 0.03f}, blinker, box, Common().indicator);
    // Front and rear lamps of a side share this parent, so one SetActive call switches both. They
    // start dark.
    ind->SetActive(false);
  }
}

// The objects stay at the car's origin and the boxes carry the offsets in their centres. Two boxes
// leave the space over bonnet and boot free, which one box of full height would fill.
void AddColliders(GameObject& car, const CarDesc& s) {
  const BodyBoxes b = BoxesOf(s);
  GameObject* colliders = GameObject::Create("Colliders", &car);
  GameObject* lower = GameObject::Create("Lower", colliders);
  auto* lowerBox = lower->AddComponent<BoxCollider>();
  lowerBox->set_center(b.lowerCentre);
  lowerBox->set_size(b.lowerSize);
  GameObject* cabin = GameObject::Create("Cabin", colliders);
  auto* cabinBox = cabin->AddComponent<BoxCollider>();
  cabinBox->set_center(b.cabinCentre);
  cabinBox->set_size(b.cabinSize);
}

void AddCameraAndSign(GameObject& car, const CarDesc& s) {
  const BodyBoxes b = BoxesOf(s);
  GameObject* view = GameObject::Create("CarCamera", &car);
  // Puts the eye left of the middle, in the upper part of the cabin. For the hatchback, x = -0.2 *
  // 1.68 = -0.336, y = 1.095 + 0.2 * 0.73 = 1.241 and z = -0.3 + 0.1 * 2.175 = -0.0825.
  view->transform().set_localPosition(
      {-s.size.x * 0.2f, b.cabinCentre.y + b.cabinSize.y * 0.2f, b.cabinCentre.z + b.cabinSize.z * 0.1f});
  // A near plane of 5 cm keeps parts of the car close to the eye from being cut away.
  view->AddComponent<Camera>()->nearClip = 0.05f;
  view->SetActive(false);
  // The sign is 0.24 m high, so a centre 0.12 m above the roof rests its underside on the roof
  // line.
  GameObject* sign = Part("RoofSign", &car, {0.0f, s.size.y + 0.12f, b.cabinCentre.z}, {0.6f, 0.24f, 0.28f},
                          Mesh::Box(), Common().sign);
  sign->SetActive(false);
}

// Mass and driven axle are not set here: mass goes to the Rigidbody in Build, and the axle is
// already in the wheels' driven flags.
VehicleDesc DriveOf(const CarDesc& s, std::vector<WheelDesc> wheels) {
  VehicleDesc v;
  v.wheels = std::move(wheels);
  v.maxSteerAngle = s.maxSteerDeg;
  v.launchAccel = s.launchAccel;
  v.topSpeedKmh = s.topSpeedKmh;
  v.drivetrain.maxTorque = s.torque;
  v.drivetrain.forwardRatios = s.gearRatios;
  v.drivetrain.reverseRatio = s.reverseRatio;
  v.drivetrain.finalDrive = s.finalDrive;
  return v;
}

}  // namespace

// Expects a fresh root, as nothing here looks for parts left by an earlier build. The shadow loop
// stands after the last helper because it reaches just the renderers that exist at that moment; a
// part added below it would keep its own setting.
void CarTemplates::Build(GameObject& root, int index) {
  const CarDesc& s = Desc(index);
  root.set_tag("Player");
  AddBody(root, index);
  std::vector<WheelDesc> wheels = AddWheels(root, s, index);
  AddLights(root, s, index);
  AddColliders(root, s);
  AddCameraAndSign(root, s);
  // The car takes no sun shadow of its own: seen from the driver's seat a shadow map's
  // texels smear over the bonnet, and the contact shadow under it grounds it.
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) r->receiveShadows = false;

  auto* rb = root.AddComponent<Rigidbody>();
  rb->set_mass(s.mass);
  // Measured in the root's frame, on the centre line midway between the axles. A greater height
  // makes the car lean and tip more readily in bends.
  rb->set_centerOfMass({0.0f, s.centreOfMassHeight, 0.0f});
  rb->set_angularDrag(0.1f);
  auto* drive = root.AddComponent<VehicleController>();
  // The local list is empty after this move; code that needs the wheels later has to read them
  // from drive->desc.
  drive->desc = DriveOf(s, std::move(wheels));
  AddGameComponents(root, index);
}

// ---- the game's components ----

// The game's own components for every car (the contact rules' PlayerController, the lights'
// LightHandler...) are added here, after the platform's; they may rely on the children above.
void CarTemplates::AddGameComponents(GameObject& car, int /*index*/) { PlayerController::Equip(car); }

}  // namespace parkade

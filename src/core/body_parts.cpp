// body_parts.cpp — the three kinds of body part, what the save says is fitted, and putting a
// part on a car's parts parent in place of the factory piece.
#include "core/body_parts.h"

#include "core/part_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/templates.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline::body_parts {

namespace {
std::shared_ptr<rl::Template> Load(const std::string& carID, BodyPartKind kind, const std::string& id) {
  // The factory choice has no template of its own, so null here is a normal answer; callers that
  // warn test for these two ids themselves.
  if (id.empty() || id == kStockID) return nullptr;
  return rl::Engine::Get().resources().Load<rl::Template>(Folder(carID, kind) + id);
}
}  // namespace

const std::array<BodyPartKindInfo, 3>& Kinds() {
  static const std::array<BodyPartKindInfo, 3> kKinds = {{
      {BodyPartKind::Spoiler, "Spoilers", keys::kCurrentSpoilerID.data(), "Spoiler", "SPOILERS", "STOCK SPOILER"},
      {BodyPartKind::Hood, "Hoods", keys::kCurrentHoodID.data(), "Hood", "HOODS", "STOCK HOOD"},
      {BodyPartKind::RoofScoop, "RoofScoops", keys::kCurrentRoofScoopID.data(), nullptr, "ROOF SCOOPS",
       "NO ROOF SCOOP"},
  }};
  return kKinds;
}

// The enum value is the index, so the rows of kKinds must stay in the order of BodyPartKind:
// Spoiler 0, Hood 1, RoofScoop 2.
const BodyPartKindInfo& Info(BodyPartKind kind) { return Kinds()[size_t(kind)]; }

const BodyPartKindInfo* ByName(const std::string& name) {
  for (const BodyPartKindInfo& k : Kinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::string Folder(const std::string& carID, BodyPartKind kind) {
  return "CarParts/" + carID + "/" + Info(kind).folder + "/";
}

std::string FittedID(const std::string& carID, BodyPartKind kind) {
  const std::string id = SaveData::GetString(keys::Car(carID, Info(kind).key));
  if (id.empty() || id == kStockID) return kStockID;
  // The template is loaded only to see that it exists. The save is left as it is, so the stored id
  // counts again once its template can be loaded.
  if (!Load(carID, kind, id)) {
    rl::LogWarning("car " + carID + ": no " + Info(kind).folder + " part \"" + id + "\"; the factory one is shown");
    return kStockID;
  }
  return id;
}

int Price(const std::string& carID, BodyPartKind kind, const std::string& id) {
  const auto t = Load(carID, kind, id);
  const auto* part = t ? t->GetComponent<PartProperties>() : nullptr;
  // A template without PartProperties also costs 0.
  return part ? part->price : 0;
}

std::string FittedObjectName(BodyPartKind kind) {
  switch (kind) {
    case BodyPartKind::Spoiler: return "fittedSpoiler";
    case BodyPartKind::Hood: return "fittedHood";
    case BodyPartKind::RoofScoop: return "fittedRoofScoop";
  }
  return "fittedPart";
}

rl::GameObject* Fit(rl::GameObject* partsParent, const std::string& carID, BodyPartKind kind, const std::string& id) {
  if (!partsParent) return nullptr;
  const std::string name = FittedObjectName(kind);
  // The earlier part goes (at the end of the frame; renamed and hidden now so that a second
  // fit in the same frame finds only its own).
  while (rl::GameObject* old = partsParent->FindChild(name)) {
    // Clearing the name is also what ends the loop: the object stays a child until the frame ends,
    // and FindChild would keep returning it.
    old->SetName("");
    old->SetActive(false);
    rl::Engine::Get().Destroy(old);
  }
  rl::GameObject* part = nullptr;
  if (const auto t = Load(carID, kind, id)) {
    part = rl::Instantiate(*t, partsParent, partsParent->transform().position(), partsParent->transform().rotation());
    if (part) part->SetName(name);
  } else if (!id.empty() && id != kStockID) {
    rl::LogWarning("car " + carID + ": no " + Info(kind).folder + " part \"" + id + "\"; the factory one is shown");
  }
  // The factory piece is hidden, not destroyed, so fitting "010" later shows it again. It also
  // stays visible when the part could not be loaded or instantiated. A roof scoop has no factory
  // piece, so nothing is switched for it.
  if (const char* piece = Info(kind).factoryPiece)
    if (rl::GameObject* own = partsParent->FindChild(piece)) own->SetActive(part == nullptr);
  return part;
}

void FitStored(rl::GameObject* partsParent, const std::string& carID) {
  // Fit runs for factory ids too, because that is what removes an earlier part and brings the
  // factory piece back.
  for (const BodyPartKindInfo& k : Kinds()) Fit(partsParent, carID, k.kind, FittedID(carID, k.kind));
}

}  // namespace redline::body_parts

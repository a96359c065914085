// body_parts.h — a car's body parts: the spoiler, hood and roof scoop fitted on it, named by
// the save and put on the car's body.
//
// Each kind has a folder of templates ("CarParts/" + car id + "/Spoilers/", "/Hoods/",
// "/RoofScoops/"), the per-car key naming the fitted one ("CurrentSpoilerID", "CurrentHoodID",
// "CurrentRoofScoopID") and the car's own piece a fitted part takes the place of (the body's
// "Spoiler" and "Hood"; a roof scoop sits on the roof and replaces nothing). The id "010" is the
// car as it left the factory: its own pieces and no scoop. An empty id (a key never written) and
// an id without a template read as "010" too, so a car always shows whole.
//
// Sections: kinds; what is fitted; putting parts on a car.
#pragma once
#include <array>
#include <string>

namespace rl {
class GameObject;
}

namespace redline {

enum class BodyPartKind { Spoiler, Hood, RoofScoop };

struct BodyPartKindInfo {
  BodyPartKind kind;
  const char* folder;        // "Spoilers", "Hoods", "RoofScoops"
  const char* key;           // the per-car key of the fitted part's id
  const char* factoryPiece;  // the parts parent's child a fitted part replaces, or null
  const char* name;          // the customisation's name: "SPOILERS", "HOODS", "ROOF SCOOPS"
  const char* stockTitle;    // what the chooser calls the factory choice
};

namespace body_parts {

inline constexpr const char* kStockID = "010";

// --- Kinds.
const std::array<BodyPartKindInfo, 3>& Kinds();
const BodyPartKindInfo& Info(BodyPartKind kind);
// The kind whose customisation is called `name`; null for any other name.
const BodyPartKindInfo* ByName(const std::string& name);
// "CarParts/<car>/<folder>/" (a part's template is that + its id).
std::string Folder(const std::string& carID, BodyPartKind kind);

// --- What is fitted: the stored id, or "010" when none is stored or its template is gone.
std::string FittedID(const std::string& carID, BodyPartKind kind);
// The price of a part by its template (0 for the factory choice or a missing template).
int Price(const std::string& carID, BodyPartKind kind, const std::string& id);

// --- Putting parts on a car. `partsParent` is the car's parts parent (PartKeeperSimple's
// partsParentPosition). The part fitted there before goes; the factory piece shows only with
// the factory choice. Returns the part's object (null for the factory choice).
rl::GameObject* Fit(rl::GameObject* partsParent, const std::string& carID, BodyPartKind kind, const std::string& id);
// Every kind as stored for `carID`.
void FitStored(rl::GameObject* partsParent, const std::string& carID);
// The object a fitted part of `kind` gets under the parts parent ("fittedSpoiler"...).
std::string FittedObjectName(BodyPartKind kind);

}  // namespace body_parts
}  // namespace redline

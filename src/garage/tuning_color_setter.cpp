/*
 * Turns picker drags into changes on the car's materials. Attach routes each drag to SetHue or
 * SetSaturationBrightness, which update their part of color and call ApplyColor; that chooses the
 * materials by paintingType and then reports color through onColorChange. SetThumpPositions works
 * the other way, from colorToSet to color and the picker, so it must run before a drag that should
 * keep the other components of colorToSet.
 */
#include "garage/tuning_color_setter.h"

#include "core/the_manager.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"

namespace redline {

namespace {
// The finish as the stored look shows it (TheManager::SetPartColors): painted panels carry a
// reflection gloss, rims take their gloss unscaled.
void Finish(const std::shared_ptr<rl::Material>& m, float softness, float metallic) {
  if (!m) return;
  const auto& all = TheManager::materials;
  // Materials are recognised by identity, not by name. With a multiplier of 0.5 and softness 0.8,
  // a hood gets gloss 0.4 and reflection gloss 0.8, while the rims get gloss 0.8.
  const bool rim = m == all.rimMat;
  m->SetFloat("_Glossiness", rim ? softness : TheManager::softnessMultiplier * softness);
  if (m == all.carMainMaterial || m == all.hoodMat || m == all.roofMat || m == all.spoilerMat)
    m->SetFloat("_ReflectionGlossiness", softness);
  m->SetFloat("_Metallic", metallic);
}
// Needed because color can still carry the transparency that painting windows or vinyl wrote into
// it.
rl::Color Opaque(rl::Color c) {
  c.a = 1;
  return c;
}
}  // namespace

void TuningColorSetter::Attach(rl::ColorPicker* p) {
  picker = p;
  if (!p) return;
  // The callbacks hold a reference that is looked up at each drag, so a picker that outlives this
  // setter does nothing.
  rl::Ref<TuningColorSetter> self(this);
  p->onHue = [self](float hue) {
    auto* s = self.get();
    if (!s) return;
    if (s->onPick) s->onPick();
    s->SetHue(hue);
  };
  p->onSaturationBrightness = [self](float x, float y) {
    auto* s = self.get();
    if (!s) return;
    if (s->onPick) s->onPick();
    s->SetSaturationBrightness(x, y);
  };
}

void TuningColorSetter::SetThumpPositions() {
  color = rl::HsbColor::FromRgb(colorToSet);
  if (rl::ColorPicker* p = picker.get()) p->SetColor(color);
}

void TuningColorSetter::SetHue(float hue) {
  color.h = hue;
  ApplyColor();
}

void TuningColorSetter::SetSaturationBrightness(float sbX, float sbY) {
  color.s = sbX;
  color.b = sbY;
  ApplyColor();
}

void TuningColorSetter::ApplyColor() {
  auto& m = TheManager::materials;
  const std::shared_ptr<rl::Material>* body[] = {&m.carMainMaterial, &m.hoodMat, &m.roofMat, &m.spoilerMat};
  if (paintingType == "fullBody" || paintingType == "metallicFull") {
    // In the metallic case a drag does not alter the painted colour, and colorToSet keeps its own
    // alpha.
    const rl::Color c = paintingType == "fullBody" ? Opaque(color.ToRgb()) : colorToSet;
    for (auto* mat : body) {
      if (*mat) (*mat)->SetColor(c);
      Finish(*mat, softness, metallic);
    }
  } else if (paintingType == "singlePart" || paintingType == "metallicSingle") {
    if (materialToSet) materialToSet->SetColor(paintingType == "singlePart" ? Opaque(color.ToRgb()) : colorToSet);
    Finish(materialToSet, softness, metallic);
  } else if (paintingType == "windows") {
    color.a = transparency;
    for (auto* mat : {&m.windowMat, &m.sideBackWindowMat})
      if (*mat) (*mat)->SetColor(color.ToRgb());
  } else if (paintingType == "vinyl") {
    color.a = transparency;
    for (auto* mat : {&m.carMainMaterial, &m.hoodMat, &m.roofMat})
      if (*mat) (*mat)->SetColor("_OverlayColor", color.ToRgb());
  } else if (paintingType == "carLed") {
    if (materialToSet) materialToSet->SetColor(Opaque(color.ToRgb()));
  }
  // Runs even when paintingType matched no case and nothing was painted.
  if (onColorChange) onColorChange(color);
}

}  // namespace redline

// camera_orbit.cpp — the garage camera's free orbit by mouse or touch drag.
#include "garage/camera_orbit.h"

#include "platform/ui/scroll_view.h"

namespace redline {

void CameraRotateAroundObject::Start() {
  const rl::Vec3 e = gameObject()->transform().localEulerAngles();
  xStartedPivot = e.x;
  yStartedPivot = e.y;
}

// Start and current touch are set equal, so the first target is the present pose and the view does
// not jump. Clearing reset is what starts the orbit.
void CameraRotateAroundObject::Press(float x, float y) {
  xStarted = xCurrent = x;
  yStarted = yCurrent = y;
  const rl::Vec3 e = gameObject()->transform().localEulerAngles();
  xStartedPivot = e.x;
  yStartedPivot = e.y;
  reset = false;
  touched = true;
}

void CameraRotateAroundObject::SetTouch(float x, float y) {
  if (!touched) return;
  xCurrent = x;
  yCurrent = y;
}

// The last touch position is kept, so Update goes on easing towards the final target after the
// finger lifts.
void CameraRotateAroundObject::Release() { touched = false; }

void CameraRotateAroundObject::ApplyPitchLimit() {
  rl::Transform& t = gameObject()->transform();
  const rl::Vec3 e = t.localEulerAngles();  // each in [0, 360)
  const float x = e.x;
  // Angles wrap at 0, so the allowed range is 0 to 50 together with 357 to 360. A pitch of 52 goes
  // to 49.9 and one of 350 to 357.1, both just inside the range so that the next test passes.
  if (x > 50 && x < 357) {
    if (x > 150) xStop = 357.1f;
    else if (x < 150) xStop = 49.9f;
    t.SetLocalEulerAngles({xStop, e.y, e.z});
    // The vertical drag is measured afresh from the limit; otherwise the player would have to undo
    // the excess drag before the pitch moved back.
    yStarted = yCurrent;
    xStartedPivot = xStop;
  }
}

void CameraRotateAroundObject::Update() {
  const bool any = (b && b->activeInHierarchy()) || (bi && bi->activeInHierarchy());
  if (reset || !any) return;
  ApplyPitchLimit();
  xDifference = xCurrent - xStarted;
  yDifference = yCurrent - yStarted;
  rl::Transform& t = gameObject()->transform();
  // One unit of drag turns yaw by 50 degrees and pitch by 30: 90 pixels sideways is 0.5 units,
  // hence 25 degrees.
  rotateTo = {xStartedPivot - 30 * yDifference, yStartedPivot + 50 * xDifference, t.localEulerAngles().z};
  t.SetLocalRotation(glm::slerp(t.localRotation(), rl::QuatFromEuler(rotateTo), 0.1f));
  // The turn just made may have crossed a limit, so it is checked again before the frame ends.
  ApplyPitchLimit();
}

void CameraRotateButton::Update() {
  CameraRotateAroundObject* orbit = pivot.get();
  auto* surface = gameObject()->GetComponent<rl::ScrollView>();
  if (!orbit || !surface || !surface->content()) return;
  // The drag moves the surface's content; where it has got to is the touch position.
  const rl::Vec3 at = surface->content()->transform().localPosition();
  const float x = at.x / CameraRotateAroundObject::kPixelsPerUnit;
  const float y = -at.y / CameraRotateAroundObject::kPixelsPerUnit;
  const bool dragging = surface->dragging();
  // Press comes before SetTouch because SetTouch is ignored until a press has been made.
  if (dragging && !wasDragging_) orbit->Press(x, y);
  if (dragging) orbit->SetTouch(x, y);
  if (!dragging && wasDragging_) orbit->Release();
  wasDragging_ = dragging;
}

}  // namespace redline

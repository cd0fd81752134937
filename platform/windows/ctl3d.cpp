// The three-dimensional controls library of the subset: registration is one flag, automatic
// subclassing another, and dialogs made while both are set are drawn with the 3D look.
#include "platform/windows/ctl3d.h"

#include "platform/windows/window_state.h"

BOOL Ctl3dRegister(HINSTANCE instance) {
  if (instance == nullptr) return FALSE;
  win::Windows().ctl3d_registered = true;
  return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
  if (instance == nullptr || !win::Windows().ctl3d_registered) return FALSE;
  win::Windows().ctl3d_auto_subclass = true;
  return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
  if (instance == nullptr || !win::Windows().ctl3d_registered) return FALSE;
  win::Windows().ctl3d_registered = false;
  win::Windows().ctl3d_auto_subclass = false;
  return TRUE;
}

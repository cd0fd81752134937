// Modal dialogs: a dialog and its controls made from a template, sized in dialog units of
// the dialog's font, and run by a message loop of their own until EndDialog. The loop does
// what a dialog's keyboard interface does: Enter becomes the command IDOK and Esc IDCANCEL,
// and no other key reaches the dialog procedure.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/windows/builtin_font.h"
#include "platform/windows/frame.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_state.h"

namespace win {
namespace {

// Average character width and line height of a font: a dialog unit is a quarter of the first
// across and an eighth of the second down.
struct BaseUnits {
  // Both are at least 1, as BaseUnitsOf makes them. With the built-in font of 8×8 pixels both are
  // 8, so a dialog unit is two pixels across and one down.
  int x, y;
};

// Averages the advances of the 52 letters A to Z and a to z; adding 26, half of 52, rounds to the
// nearest pixel. The floor of 1 keeps a font without widths or height from shrinking every dialog
// to nothing.
BaseUnits BaseUnitsOf(const RasterFont& font) {
  int total = 0;
  for (char c = 'A'; c <= 'Z'; ++c) {
    total += font.At(static_cast<uint8_t>(c)).advance +
             font.At(static_cast<uint8_t>(std::tolower(c))).advance;
  }
  return {std::max(1, (total + 26) / 52), std::max<int>(1, font.height)};
}

// `units` × `base` / `divisor`, rounded to the nearest pixel.
int16_t Scaled(int16_t units, int base, int divisor) {
  const int product = units * base;
  const int half = divisor / 2;
  // Integer division cuts towards zero, so a negative product is rounded by its size and negated
  // afterwards. With base 6 and divisor 4, 3 units are 4.5 pixels and give 5, and -3 units give
  // -5.
  return static_cast<int16_t>(product >= 0 ? (product + half) / divisor
                                           : -((-product + half) / divisor));
}

// Fonts are made once for each face and point size and then shared by all dialogs that ask for
// them. The face is put in upper case for the key, so "System" and "SYSTEM" find the same font.
// The cache owns the font; callers only borrow the pointer.
const RasterFont* FontFor(std::string_view face, int16_t points) {
  WindowsState& state = Windows();
  std::string key(face);
  std::transform(key.begin(), key.end(), key.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  // The lookup itself adds an empty slot when the key is new, and the test below fills it.
  auto& slot = state.fonts[{key, points}];
  if (!slot) {
    slot = std::make_unique<RasterFont>(
        state.display != nullptr ? state.display->MatchFont(face, points) : BuiltInRasterFont());
  }
  return slot.get();
}

// The state's window list owns the window. The handle is the address of the separately allocated
// object, so it stays valid while the list grows, until DestroyDialog erases the entry.
HWND NewWindow() {
  WindowsState& state = Windows();
  state.windows.push_back(std::make_unique<HWND__>());
  return state.windows.back().get();
}

// Also undoes a half-made dialog when CreateDialogWindow gives up, so it must cope with any number
// of controls made so far.
void DestroyDialog(HWND dialog) {
  WindowsState& state = Windows();
  for (const HWND child : dialog->children) ForgetWindow(child);
  ForgetWindow(dialog);
  std::erase(state.stacking, dialog);
  if (state.display != nullptr)
    state.display->TopLevelDestroyed(reinterpret_cast<uintptr_t>(dialog));
  // Comes last, because it frees the dialog and its controls, and the steps above still use the
  // dialog's handle and its list of children.
  std::erase_if(state.windows, [dialog](const std::unique_ptr<HWND__>& window) {
    return window.get() == dialog || window->parent == dialog;
  });
}

// The dialog of `dialog_template`, hidden, with its controls; nullptr when a control is of a
// class the subset does not have.
HWND CreateDialogWindow(const DialogTemplate& dialog_template, DLGPROC procedure) {
  const bool has_own_font = (dialog_template.style & DS_SETFONT) != 0;
  const RasterFont* font = FontFor(has_own_font ? dialog_template.font_face : "System",
                                   has_own_font ? dialog_template.font_points : 10);
  const BaseUnits base = BaseUnitsOf(*font);
  const auto across = [&](int16_t units) { return Scaled(units, base.x, 4); };
  const auto down = [&](int16_t units) { return Scaled(units, base.y, 8); };

  const HWND dialog = NewWindow();
  dialog->style = dialog_template.style;
  dialog->text = dialog_template.caption;
  dialog->procedure = procedure;
  dialog->font = font;
  // Fixed when the dialog is made; a later Ctl3dUnregister leaves this dialog as it is.
  dialog->three_d = Windows().ctl3d_registered && Windows().ctl3d_auto_subclass;
  const int16_t frame = FrameThickness(dialog->style);
  dialog->rect.left = across(dialog_template.x);
  dialog->rect.top = down(dialog_template.y);
  // The template gives the size of the face, and the frame is added on both sides: 100 units
  // across with a base of 8 are 200 pixels, and with a frame of 4 the window is 208 wide.
  dialog->rect.right =
      static_cast<int16_t>(dialog->rect.left + across(dialog_template.cx) + 2 * frame);
  dialog->rect.bottom =
      static_cast<int16_t>(dialog->rect.top + down(dialog_template.cy) + 2 * frame);
  Windows().stacking.push_back(dialog);

  for (const ControlTemplate& control_template : dialog_template.controls) {
    if (control_template.class_name != "STATIC") {
      DestroyDialog(dialog);
      return nullptr;
    }
    const HWND control = NewWindow();
    control->parent = dialog;
    control->style = control_template.style;
    control->class_name = control_template.class_name;
    control->text = control_template.text;
    control->id = control_template.id;
    control->visible = (control_template.style & WS_VISIBLE) != 0;
    // Relative to the dialog's face, inside the frame; PaintTopLevel adds the frame's thickness
    // when it draws.
    control->rect.left = across(control_template.x);
    control->rect.top = down(control_template.y);
    // The width is scaled on its own, so equal controls stay equally wide wherever they stand.
    // With a base of 6, x = 1 and cx = 1 give 2 + 2 = 4, where scaling their sum would give 3.
    control->rect.right = static_cast<int16_t>(control->rect.left + across(control_template.cx));
    control->rect.bottom = static_cast<int16_t>(control->rect.top + down(control_template.cy));
    dialog->children.push_back(control);
  }
  dialog->needs_paint = true;
  ShowToDisplay(dialog);
  return dialog;
}

BOOL Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return window->procedure != nullptr ? window->procedure(window, message, wparam, lparam) : FALSE;
}

void Dispatch(HWND dialog, const Message& message) {
  // The window may have gone between the posting of the message and now; its handle must not be
  // followed then.
  if (!IsWindow(message.window)) return;
  const HWND target = message.window;
  // A key meant for a control of the dialog is caught as well. Messages for windows outside this
  // dialog pass on unfiltered.
  if (TopLevelOf(target) == dialog) {
    if (message.message == WM_KEYDOWN) {
      if (message.wparam == VK_RETURN) Send(dialog, WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
      if (message.wparam == VK_ESCAPE) {
        Send(dialog, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
      }
      return;
    }
    if (message.message == WM_CHAR) return;
  }
  const BOOL handled = Send(target, message.message, message.wparam, message.lparam);
  // What the default dialog procedure does with a close request nobody handled.
  if (handled == FALSE && message.message == WM_CLOSE && target->procedure != nullptr &&
      !target->ending) {
    // The same command as Esc gives. It does not end the dialog by itself; the procedure has to
    // call EndDialog. A procedure that did so already but returned FALSE is not asked again,
    // thanks to the test of the ending flag.
    Send(target, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
  }
}

}  // namespace
}  // namespace win

using win::Windows;

// Returns -1 when there are no resources, no name, no such template or a control of an unknown
// class; otherwise the value given to EndDialog. The instance and the owner window are not used.
int16_t DialogBox(HINSTANCE, LPCSTR template_name, HWND, DLGPROC procedure) {
  const win::ModuleResources* resources = Windows().resources;
  const win::DialogTemplate* dialog_template = resources != nullptr && template_name != nullptr
                                                   ? win::FindDialog(*resources, template_name)
                                                   : nullptr;
  if (dialog_template == nullptr) return -1;
  const HWND dialog = win::CreateDialogWindow(*dialog_template, procedure);
  if (dialog == nullptr) return -1;
  // Sent while the dialog is still hidden, so the procedure can set its texts before anything
  // shows. If it calls EndDialog here, the dialog is never shown and the loop does not run.
  win::Send(dialog, WM_INITDIALOG, 0, 0);
  if ((dialog->style & WS_VISIBLE) != 0 && !dialog->ending) ShowWindow(dialog, SW_SHOWNORMAL);
  while (!dialog->ending) win::Dispatch(dialog, win::WaitForMessage());
  // Taken before DestroyDialog frees the window that holds it.
  const int16_t result = dialog->result;
  win::DestroyDialog(dialog);
  return result;
}

// Only marks the dialog. The loop in DialogBox sees the flag once the current message is done, so
// the window is still there for the rest of the procedure. A second call before that replaces the
// result.
BOOL EndDialog(HWND dialog, int16_t result) {
  if (!win::IsWindow(dialog) || dialog->procedure == nullptr) return FALSE;
  dialog->ending = true;
  dialog->result = result;
  return TRUE;
}

void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) {
  if (!win::IsWindow(dialog)) return;
  for (const HWND control : dialog->children) {
    if (control->id != id) continue;
    control->text = text != nullptr ? text : "";
    // A control has no picture of its own; the whole top-level window is painted again.
    win::TopLevelOf(control)->needs_paint = true;
    return;
  }
}
